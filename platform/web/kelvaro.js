// The calls of platform/web/bridge.h, answered by the page (platform/web/page.js).
mergeInto(LibraryManager.library, {
  kw_window: function (deviceWidth, deviceHeight, caption) {
    const c = KW.canvas;
    if (c.width !== deviceWidth || c.height !== deviceHeight) {
      c.width = deviceWidth;
      c.height = deviceHeight;
    }
    // The CSS size is the device pixels' own (the design's size in twips, which
    // may fall between two device pixels), so the canvas is shown unscaled.
    const ratio = KW.ratio(), cssWidth = (deviceWidth / ratio) + 'px', cssHeight = (deviceHeight / ratio) + 'px';
    if (c.style.width !== cssWidth) c.style.width = cssWidth;
    if (c.style.height !== cssHeight) c.style.height = cssHeight;
    const title = UTF8ToString(caption);
    if (document.title !== title) document.title = title;
  },
  kw_ratio: function () { return KW.ratio(); },
  kw_screen_width: function () { return (window.screen && screen.width) || window.innerWidth; },

  // Rectangles and unscaled pictures are cut to the clip by hand: a clip path
  // makes the canvas work through every pixel of what it cuts away.
  kw_fill: function (x, y, w, h, rgb, cx, cy, cw, ch) {
    const r = KW.cut(x, y, w, h, cx, cy, cw, ch);
    if (!r) return;
    KW.ctx.fillStyle = KW.css(rgb);
    KW.ctx.fillRect(r[0], r[1], r[2], r[3]);
  },
  kw_picture: function (asset) { return KW.picture(UTF8ToString(asset)); },
  kw_painted: function () { KW.painted(); },
  kw_picture_width: function (id) { return KW.pictures[id].bitmap.width; },
  kw_picture_height: function (id) { return KW.pictures[id].bitmap.height; },
  kw_picture_corner: function (id) { return KW.corner(id); },
  kw_draw_picture: function (id, x, y, w, h, cx, cy, cw, ch) {
    const bitmap = KW.pictures[id].bitmap;
    if (bitmap.width === w && bitmap.height === h) {
      const r = KW.cut(x, y, w, h, cx, cy, cw, ch);
      if (r) KW.ctx.drawImage(bitmap, r[0] - x, r[1] - y, r[2], r[3], r[0], r[1], r[2], r[3]);
      return;
    }
    KW.clipped(cx, cy, cw, ch, () => {
      KW.ctx.imageSmoothingQuality = 'high';
      KW.ctx.drawImage(bitmap, x, y, w, h);
    });
  },
  kw_line_spacing: function (face, px, bold, italic) {
    return KW.fontMetrics(KW.fontOf(UTF8ToString(face), px, bold, italic)).spacing;
  },
  kw_text: function (text, face, px, bold, italic, x, y, w, h, layout, rgb, alpha, stroke, cx, cy, cw, ch) {
    const font = KW.fontOf(UTF8ToString(face), px, bold, italic);
    const s = UTF8ToString(text);
    KW.clipped(cx, cy, cw, ch, () => {
      KW.ctx.globalAlpha = alpha / 255;
      KW.text(s, font, x, y, w, h, layout, KW.css(rgb), stroke);
    });
  },
  // One pen wide, both ends included: the pixels' centres are on the line.
  kw_line: function (x1, y1, x2, y2, rgb, pen, cx, cy, cw, ch) {
    KW.clipped(cx, cy, cw, ch, () => {
      const g = KW.ctx, half = pen / 2;
      g.fillStyle = KW.css(rgb);
      if (y1 === y2) g.fillRect(Math.min(x1, x2), y1 - Math.floor(half), Math.abs(x2 - x1) + pen, pen);
      else if (x1 === x2) g.fillRect(x1 - Math.floor(half), Math.min(y1, y2), pen, Math.abs(y2 - y1) + pen);
      else {
        g.strokeStyle = KW.css(rgb);
        g.lineWidth = pen;
        g.beginPath();
        g.moveTo(x1 + 0.5, y1 + 0.5);
        g.lineTo(x2 + 0.5, y2 + 0.5);
        g.stroke();
      }
    });
  },
  // A push button as the desktop's Fusion style draws one: a light face that
  // darkens when held, a rounded grey frame, a blue frame when focused.
  kw_bevel: function (x, y, w, h, enabled, pressed, focused, ratio, cx, cy, cw, ch) {
    KW.clipped(cx, cy, cw, ch, () => {
      const g = KW.ctx, r = 2 * ratio, px = Math.max(1, Math.round(ratio));
      const path = (inset, radius) => {
        g.beginPath();
        g.roundRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius);
      };
      const face = g.createLinearGradient(0, y, 0, y + h);
      if (pressed) {
        face.addColorStop(0, '#dadada');
        face.addColorStop(1, '#e4e4e4');
      } else {
        face.addColorStop(0, '#f6f6f6');
        face.addColorStop(1, '#e6e6e6');
      }
      path(px / 2, r);
      g.fillStyle = face;
      g.fill();
      g.lineWidth = px;
      g.strokeStyle = focused && enabled ? '#3072bc' : enabled ? '#a7a7a7' : '#c6c6c6';
      g.stroke();
    });
  },
  kw_focus_cue: function (x, y, w, h, ratio, cx, cy, cw, ch) {
    KW.clipped(cx, cy, cw, ch, () => {
      const g = KW.ctx, px = Math.max(1, Math.round(ratio)), inset = 3 * ratio;
      g.strokeStyle = 'rgba(48, 114, 188, 0.45)';
      g.lineWidth = px;
      g.beginPath();
      g.roundRect(x + inset + px / 2, y + inset + px / 2, w - 2 * inset - px, h - 2 * inset - px, ratio);
      g.stroke();
    });
  },

  kw_message_box__deps: ['$Asyncify'],
  kw_message_box: function (text, title, style) {
    const t = UTF8ToString(text), caption = UTF8ToString(title);
    if (!KW.mayWait()) {
      window.alert(caption + '\n\n' + t);
      return;
    }
    Asyncify.handleSleep(wakeUp => {
      KW.enterBox();
      KW.openBox('message', t, caption, style, () => {
        KW.leaveBox();
        KW.wake(wakeUp);
      });
    });
  },
  kw_input_box__deps: ['$Asyncify'],
  kw_input_box: function (prompt, title) {
    const p = UTF8ToString(prompt), caption = UTF8ToString(title);
    const copy = s => {
      if (s === null) return 0;
      const size = lengthBytesUTF8(s) + 1, ptr = _malloc(size);
      stringToUTF8(s, ptr, size);
      return ptr;
    };
    if (!KW.mayWait()) return copy(window.prompt(p, ''));
    return Asyncify.handleSleep(wakeUp => {
      KW.enterBox();
      KW.openBox('input', p, caption, 0, typed => {
        KW.leaveBox();
        KW.wake(wakeUp, copy(typed));
      });
    });
  },
  kw_pause__deps: ['$Asyncify'],
  kw_pause: function (ms) {
    if (!KW.mayWait()) {
      const end = performance.now() + ms;
      while (performance.now() < end) {}
      return;
    }
    Asyncify.handleSleep(wakeUp => setTimeout(() => KW.wake(wakeUp), ms));
  },
  kw_beep: function () { KW.beep(); },
  kw_weekday: function () { return new Date().getDay() + 1; },

  kw_timer_start: function (slot, epoch, interval) { KW.startTimer(slot, epoch, interval); },
  kw_timer_stop: function (slot) { KW.stopTimer(slot); },

  kw_log_enabled: function (category) { return KW.logEnabled(UTF8ToString(category)) ? 1 : 0; },
  kw_log: function (category, line) { KW.log(UTF8ToString(category), UTF8ToString(line)); },
});
