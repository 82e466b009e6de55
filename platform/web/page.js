// The page around the game: decodes the pictures, turns the browser's events
// into the host's neutral ones (platform/web/web_host.cpp), runs the timers on
// the browser's clock, draws for the canvas, opens the boxes and rings the beep.
//
// The game's handlers may wait (a box, a pause, the store's lock) with the
// browser running meanwhile. While one waits, nothing else may enter the game
// but what the desktop hosts let in too: during a box its timers tick and its
// window takes no input (the session drops it); during a pause or the lock
// nothing comes in, and what arrives is held until the handler is done.
var KW = (function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('window');
  const ctx = canvas.getContext('2d', {alpha: false});

  // --- waiting ------------------------------------------------------------------
  let inBox = 0;
  const held = [];  // [kind, call] waiting for the handler that waits
  const waiting = () => Asyncify.currData !== null && Asyncify.currData !== undefined;
  // Whether a call into the game may wait now: not from inside another call
  // that already waits (a tick during a box), which then runs to its end at once.
  const mayWait = () => !(Asyncify.state === Asyncify.State.Normal && waiting());
  function deliver(kind, call) {
    if (!waiting()) return call();
    if (inBox > 0) return call();
    if (kind.startsWith('tick') && held.some(h => h[0] === kind)) return;  // one late tick, not a pile
    held.push([kind, call]);
  }
  function drain() {
    while (held.length && !waiting()) held.shift()[1]();
  }
  // Resumes a waiting handler, then lets in what arrived meanwhile.
  function wake(wakeUp, value) {
    wakeUp(value);
    drain();
  }
  Module.kelvaroWake = wakeUp => wake(wakeUp);

  // --- diagnostics: ?log=kelvaro.*=true;kelvaro.tick=false, as KELVARO_LOG ---------
  const rules = (params.get('log') || '').split(/[;\n]/).map(r => r.split('=').map(s => s.trim()))
    .filter(r => r.length === 2);
  const logEnabled = category => rules.reduce((on, [pattern, value]) =>
    pattern === category || pattern === 'kelvaro.*' || pattern === '*' ? value === 'true' : on, false);
  const log = (category, line) =>
    console.log(`${category}: ${line} t_us= ${Math.round(performance.now() * 1000)}`);

  // --- pictures -------------------------------------------------------------------
  // The page carries them as base64 in blocks the script engine never parses
  // (<script type="application/octet-stream" data-asset="kesu/form.jpg">), and
  // the browser decodes each the first time it is drawn: the first frame waits
  // only for its own few, shown together once all of them are there (the canvas
  // stays hidden until then), and the rest follow in the background.
  const blocks = {};
  for (const block of document.querySelectorAll('script[data-asset]')) blocks[block.dataset.asset] = block;
  const pictures = [];  // id -> {name, bitmap (null until decoded), decoding, corner}
  const ids = {};
  let ratio = window.devicePixelRatio || 1;
  let awaited = 0, revealed = false, shownAt = null;
  function bytes(name) {
    const text = atob(blocks[name].textContent.trim());
    const out = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }
  function entry(name) {
    if (!(name in ids)) {
      ids[name] = pictures.length;
      pictures.push({name, bitmap: null, decoding: null, corner: undefined});
    }
    return pictures[ids[name]];
  }
  function decode(p) {
    if (!p.decoding) {
      const type = p.name.endsWith('.png') ? 'image/png' : 'image/jpeg';
      p.decoding = createImageBitmap(new Blob([bytes(p.name)], {type})).then(b => { p.bitmap = b; });
    }
    return p.decoding;
  }
  // An id to draw with; -1: the page carries no such picture; -2: on its way, the
  // window is drawn anew once every picture asked for has come.
  function picture(name) {
    if (!(name in blocks)) return -1;
    const p = entry(name);
    if (p.bitmap) return ids[name];
    ++awaited;
    const arrived = () => {
      if (--awaited === 0) deliver('redraw', () => _kelvaro_redraw());
    };
    decode(p).then(arrived, e => {
      console.error(`kelvaro: the picture ${name} could not be decoded: ${e}`);
      delete blocks[name];
      arrived();
    });
    return -2;
  }
  // After a frame: the window is shown once it has every picture it asked for.
  function painted() {
    if (revealed || awaited > 0) return;
    revealed = true;
    shownAt = performance.now();
    canvas.style.visibility = 'visible';
    if (logEnabled('kelvaro.paint')) log('kelvaro.paint', 'shown');
    canvas.focus();
    // The other pictures of this ratio, one at a time while the player looks.
    const rest = Object.keys(blocks).filter(n => n.includes('@2x.') === (ratio > 1) && !n.endsWith('.png'));
    const next = () => {
      const name = rest.shift();
      if (name) decode(entry(name)).then(() => setTimeout(next, 0), () => setTimeout(next, 0));
    };
    setTimeout(next, 0);
  }
  function corner(id) {
    const p = pictures[id];
    if (p.corner === undefined) {
      const c = document.createElement('canvas');
      c.width = c.height = 1;
      const g = c.getContext('2d', {willReadFrequently: true});
      g.drawImage(p.bitmap, p.bitmap.width - 1, p.bitmap.height - 1, 1, 1, 0, 0, 1, 1);
      const d = g.getImageData(0, 0, 1, 1).data;
      p.corner = (d[0] << 16) | (d[1] << 8) | d[2];
    }
    return p.corner;
  }
  // The page's icon is the edition's.
  for (const name of Object.keys(blocks)) {
    if (!/\/icon\.png$/.test(name)) continue;
    const link = document.createElement('link');
    link.rel = 'icon';
    link.href = 'data:image/png;base64,' + blocks[name].textContent.trim();
    document.head.appendChild(link);
  }

  // --- drawing --------------------------------------------------------------------
  const css = rgb => '#' + (rgb >>> 0 & 0xFFFFFF).toString(16).padStart(6, '0');
  // The part of a rectangle inside the clip, or null.
  function cut(x, y, w, h, cx, cy, cw, ch) {
    const left = Math.max(x, cx), top = Math.max(y, cy);
    const right = Math.min(x + w, cx + cw), bottom = Math.min(y + h, cy + ch);
    return right > left && bottom > top ? [left, top, right - left, bottom - top] : null;
  }
  function clipped(cx, cy, cw, ch, draw) {
    if (cw <= 0 || ch <= 0) return;
    ctx.save();
    ctx.beginPath();
    ctx.rect(cx, cy, cw, ch);
    ctx.clip();
    draw();
    ctx.restore();
  }
  // The design's faces: 宋体 (and the window's default) as a Song face, the
  // others as the sans and fixed faces the desktop hosts use, each followed by
  // a Chinese face for the characters it lacks.
  const chinese = '"WenQuanYi Micro Hei", "Microsoft YaHei", "PingFang SC", "Noto Sans CJK SC"';
  const stacks = {
    'MS Sans Serif': `"DejaVu Sans", "Microsoft Sans Serif", Arial, ${chinese}, sans-serif`,
    'Fixedsys': `"DejaVu Sans Mono", Consolas, "Courier New", "WenQuanYi Micro Hei Mono", ${chinese}, monospace`,
  };
  const song = '"AR PL UMing CN", "AR PL UMing TW", SimSun, "宋体", "Songti SC", STSong, "Noto Serif CJK SC", ' +
    `"Source Han Serif SC", ${chinese}, serif`;
  const fontOf = (face, px, bold, italic) =>
    `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${px}px ${stacks[face] || song}`;
  const metrics = {};
  function fontMetrics(font) {
    if (!metrics[font]) {
      ctx.save();
      ctx.font = font;
      const m = ctx.measureText('国Mg');
      ctx.restore();
      const ascent = Math.round(m.fontBoundingBoxAscent), descent = Math.round(m.fontBoundingBoxDescent);
      metrics[font] = {ascent, descent, spacing: ascent + descent};
    }
    return metrics[font];
  }
  const wide = c => /[\u2E80-\u9FFF\uF900-\uFAFF\uFF00-\uFFEF\u3000-\u303F]/.test(c);
  // Lines at blanks and between Chinese characters; a word wider than the box stays whole.
  function wrap(text, width) {
    const lines = [];
    for (const paragraph of text.split(/\r\n|\r|\n/)) {
      const pieces = paragraph.match(/[\u2E80-\u9FFF\uF900-\uFAFF\uFF00-\uFFEF\u3000-\u303F]|[^\s\u2E80-\u9FFF\uF900-\uFAFF\uFF00-\uFFEF\u3000-\u303F]+|\s+/g) || [''];
      let line = '';
      for (const piece of pieces) {
        const tried = line + piece;
        if (line.trim() !== '' && !/^\s+$/.test(piece) && ctx.measureText(tried.trimEnd()).width > width) {
          lines.push(line.trimEnd());
          line = piece;
        } else {
          line = tried;
        }
      }
      lines.push(line.trimEnd());
    }
    return lines;
  }
  function text(s, font, x, y, w, h, layout, colour, stroke) {
    const m = fontMetrics(font);
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    const lines = layout === 1 ? wrap(s, w) : [s.split(/\r\n|\r|\n/)[0]];
    let top = y;
    if (layout === 2) {
      ctx.textAlign = 'center';
      x += w / 2;
      top = y + Math.floor((h - m.spacing) / 2);
    } else {
      ctx.textAlign = 'left';
    }
    if (stroke > 0) {
      ctx.lineWidth = stroke;
      ctx.lineJoin = 'round';
      ctx.lineCap = 'round';
      ctx.strokeStyle = colour;
    } else {
      ctx.fillStyle = colour;
    }
    for (const line of lines) {
      if (stroke > 0) ctx.strokeText(line, x, top + m.ascent);
      else ctx.fillText(line, x, top + m.ascent);
      top += m.spacing;
    }
  }

  // --- boxes ----------------------------------------------------------------------
  const box = document.getElementById('box');
  const boxInput = document.getElementById('box-input');
  const ok = document.getElementById('box-ok'), cancel = document.getElementById('box-cancel');
  const lang = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  const chineseWords = /^zh\b/i.test(lang);
  document.documentElement.lang = chineseWords ? 'zh-CN' : 'en';
  ok.textContent = chineseWords ? '确定' : 'OK';
  cancel.textContent = chineseWords ? '取消' : 'Cancel';
  let answer = null;  // the open box's way to finish
  function openBox(kind, textValue, title, style, done) {
    document.getElementById('box-title').textContent = title;
    document.getElementById('box-text').textContent = textValue.replace(/\r\n|\r/g, '\n');
    // An SVG element has no `hidden`: its display is set instead.
    document.getElementById('box-icon').style.display = kind === 'message' && (style === 64 || style === 32) ? '' : 'none';
    document.getElementById('box-glyph').textContent = style === 32 ? '?' : 'i';
    boxInput.hidden = kind !== 'input';
    cancel.hidden = kind !== 'input';
    boxInput.value = '';
    answer = accepted => {
      answer = null;
      box.close();
      unlockAudio();
      canvas.focus();
      done(accepted ? boxInput.value : null);
    };
    box.showModal();
    (kind === 'input' ? boxInput : ok).focus();
  }
  ok.addEventListener('click', () => answer && answer(true));
  cancel.addEventListener('click', () => answer && answer(false));
  // Escape is Cancel (a message box's only button is OK, which Escape also means).
  box.addEventListener('cancel', e => {
    e.preventDefault();
    if (answer) answer(boxInput.hidden);
  });
  box.addEventListener('keydown', e => {
    if (e.key === 'Enter' && !e.isComposing && e.keyCode !== 229 && answer) {
      e.preventDefault();
      answer(document.activeElement !== cancel);
    }
  });

  // --- the beep: the desktop host's tone, one after another, a few at most ---------
  let audio = null, tone = null, nextFree = 0;
  function unlockAudio() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    const rate = audio.sampleRate, toneLength = Math.floor(rate * 0.05), rise = rate * 0.003;
    tone = audio.createBuffer(1, toneLength, rate);
    const data = tone.getChannelData(0);
    for (let i = 0; i < toneLength; ++i) {
      const t = i / rate;
      const envelope = Math.min(1, i / rise) * Math.exp(-t / 0.018) * Math.min(1, (toneLength - i) / rise);
      data[i] = 0.45 / 1.3 * envelope * (Math.sin(2 * Math.PI * 880 * t) + 0.3 * Math.sin(4 * Math.PI * 880 * t));
    }
  }
  function beep() {
    if (!audio || !tone) return;
    const now = audio.currentTime;
    if (nextFree - now > 4 * 0.1) return;  // a burst of misses ends soon after the keys stop
    const source = audio.createBufferSource();
    source.buffer = tone;
    source.connect(audio.destination);
    const at = Math.max(now, nextFree);
    source.start(at);
    nextFree = at + 0.1;
  }

  // --- timers: each tick one interval after the previous one was due --------------
  const timers = [];
  function startTimer(slot, epoch, interval) {
    stopTimer(slot);
    const t = {epoch, interval, due: performance.now() + interval, handle: 0};
    timers[slot] = t;
    const plan = () => {
      t.handle = setTimeout(() => {
        if (timers[slot] !== t) return;
        const now = performance.now();
        t.due += t.interval;
        if (t.due <= now) t.due = now + t.interval;  // fell behind: keep the pace, not the backlog
        plan();
        deliver('tick' + slot, () => _kelvaro_tick(slot, t.epoch));
      }, Math.max(0, t.due - performance.now()));
    };
    plan();
  }
  function stopTimer(slot) {
    const t = timers[slot];
    if (t) clearTimeout(t.handle);
    timers[slot] = null;
  }

  // --- input ----------------------------------------------------------------------
  const Key = {Other: 0, Space: 1, Enter: 2, Tab: 3, BackTab: 4, Escape: 5};
  function keyOf(e) {
    switch (e.key) {
      case ' ': return Key.Space;
      case 'Enter': return Key.Enter;
      case 'Tab': return e.shiftKey ? Key.BackTab : Key.Tab;
      case 'Escape': return Key.Escape;
      default: return Key.Other;
    }
  }
  // What the desktop's keyboards type for the named keys.
  const controlCharacters = {Enter: 13, Tab: 9, Escape: 27, Backspace: 8};
  function characterOf(e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return null;
    if (e.key in controlCharacters) return controlCharacters[e.key];
    // An input method that takes the keys over the canvas anyway (some do, whatever the
    // element) sends "Process" for each: the game wants the key's own letter, not a
    // composition, so that a Pinyin left on still plays.
    if (e.key === 'Process' || e.keyCode === 229) {
      const m = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(e.code || '');
      if (!m) return null;
      const c = m[1] ? (e.shiftKey ? m[1] : m[1].toLowerCase()) : m[2];
      return c.codePointAt(0);
    }
    const points = Array.from(e.key);
    return points.length === 1 ? points[0].codePointAt(0) : null;
  }
  const inBoxElement = e => box.open || box.contains(e.target);
  document.addEventListener('keydown', e => {
    if (inBoxElement(e)) return;
    unlockAudio();
    const code = characterOf(e);
    const key = keyOf(e);
    if (code === null && key === Key.Other) return;
    e.preventDefault();
    deliver('key', () => _kelvaro_key(1, key, e.repeat ? 1 : 0));
    if (code !== null) deliver('key', () => _kelvaro_character(code));
  });
  document.addEventListener('keyup', e => {
    if (inBoxElement(e)) return;
    const key = keyOf(e);
    if (key !== Key.Other) e.preventDefault();
    deliver('key', () => _kelvaro_key(0, key, 0));
  });
  const at = e => {
    const r = canvas.getBoundingClientRect();
    return [Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top)];
  };
  let pressing = false;
  canvas.addEventListener('pointerdown', e => {
    if (e.button !== 0) return;
    unlockAudio();
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    pressing = true;
    const [x, y] = at(e);
    deliver('pointer', () => _kelvaro_pointer(0, x, y));
  });
  canvas.addEventListener('pointermove', e => {
    if (!pressing) return;
    const [x, y] = at(e);
    deliver('pointer', () => _kelvaro_pointer(1, x, y));
  });
  canvas.addEventListener('pointerup', e => {
    if (e.button !== 0 || !pressing) return;
    pressing = false;
    const [x, y] = at(e);
    deliver('pointer', () => _kelvaro_pointer(2, x, y));
  });
  canvas.addEventListener('pointercancel', () => {
    if (!pressing) return;
    pressing = false;
    deliver('pointer', () => _kelvaro_pointer(3, 0, 0));
  });
  window.addEventListener('blur', () => deliver('focus', () => _kelvaro_focus_lost()));

  // Another screen or another zoom: everything anew, with the pictures of that ratio.
  function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      ratio = window.devicePixelRatio || 1;
      deliver('redraw', () => _kelvaro_redraw());
      watchRatio();
    }, {once: true});
  }
  watchRatio();

  return {
    canvas, ctx, pictures, picture, painted, css, cut, clipped, fontOf, fontMetrics, text, logEnabled, log, corner, beep,
    startTimer, stopTimer, openBox, wake, mayWait,
    ratio: () => ratio,
    audioState: () => (audio ? audio.state : 'none'),
    shownAt: () => shownAt,  // ms from navigation to the first frame shown
    enterBox: () => ++inBox,
    leaveBox: () => --inBox,
  };
})();
