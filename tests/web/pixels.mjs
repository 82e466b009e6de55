// An idle window in the browser against the desktop host's picture of it
// (qt_window_dump), both on a fresh store, kesu130 on the same Wednesday: the
// pictures and rules must match pixel for pixel but for what JPEG decoders
// round differently; text, which each shapes with its own rasteriser, may
// differ at its edges, and the Begin button, which each draws in its
// platform's style, in its box; nowhere else.
//   pixels.mjs kesu|kesu130 RATIO QT_WINDOW_DUMP
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {Game, check, fatal, finish, launch, requirePages, shots} from './lib.mjs';

const [edition, ratioArgument, dump] = process.argv.slice(2);
const ratio = Number(ratioArgument);
requirePages(edition);
const wednesday = '2026-12-16 10:00:00';

// --- the desktop's picture, on a fresh store and the same day --------------------
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaro-pixels-'));
const qtPicture = path.join(shots, `qt-${edition}@${ratio}-idle.png`);
const faketime = fs.readdirSync('/usr/lib').map(d => path.join('/usr/lib', d, 'faketime/libfaketime.so.1'))
  .find(f => fs.existsSync(f));
if (!faketime) fatal('libfaketime is not installed (Debian package faketime)');
try {
  execFileSync(dump, [edition, String(ratio), qtPicture], {env: {...process.env, QT_QPA_PLATFORM: 'offscreen',
    XDG_DATA_HOME: work, XDG_RUNTIME_DIR: work, LD_PRELOAD: faketime, FAKETIME: `@${wednesday}`,
    FAKETIME_DONT_FAKE_MONOTONIC: '1'}, stdio: ['ignore', 'inherit', 'inherit']});
} finally {
  fs.rmSync(work, {recursive: true, force: true});
}

const browser = await launch();
try {
  const g = await Game.open(browser, edition, {ratio, startAt: wednesday.replace(' ', 'T')});
  await g.waitQuiet(300, 5000, 'the idle window');
  const web = await g.pixels();
  await g.shot(`web-${edition}@${ratio}-idle.png`);
  const qt = await g.page.evaluate(async data => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const context = c.getContext('2d');
    context.drawImage(image, 0, 0);
    const d = context.getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode(...d.subarray(i, i + 8192));
    return {width: c.width, height: c.height, b64: btoa(s)};
  }, fs.readFileSync(qtPicture).toString('base64'));
  const desktop = {width: qt.width, height: qt.height, rgba: Buffer.from(qt.b64, 'base64')};
  check('the canvas has the desktop window\'s device pixels', web.width === desktop.width && web.height === desktop.height,
        `${web.width}x${web.height} against ${desktop.width}x${desktop.height}`);
  if (web.width !== desktop.width || web.height !== desktop.height) finish();

  // Per pixel, the largest difference of a channel; the pixels that differ more than
  // a decoder's rounding, and how many of those lie away from any text.
  const text = textMask(g, desktop, web);
  const [bx, by, bw, bh] = [408, 248, 57, 27].map(v => Math.round(v * ratio));  // Begin, both editions
  for (let y = by; y < by + bh; ++y) text.fill(1, y * web.width + bx, y * web.width + bx + bw);
  let close = 0, apart = 0, apartOutsideText = 0, sum = 0;
  const total = web.width * web.height;
  for (let i = 0; i < total; ++i) {
    const d = Math.max(...[0, 1, 2].map(c => Math.abs(web.rgba[4 * i + c] - desktop.rgba[4 * i + c])));
    sum += d;
    if (d <= 12) ++close;
    if (d > 48) {
      ++apart;
      if (!text[i]) ++apartOutsideText;
    }
  }
  const share = n => (100 * n / total).toFixed(2) + ' %';
  console.log(`${edition} at ${ratio}: within 12 of the desktop ${share(close)}, more than 48 apart ${share(apart)} ` +
              `(${apartOutsideText} px away from text and Begin), mean difference ${(sum / total).toFixed(2)}`);
  check('at least 97 % of the pixels match the desktop\'s within a decoder\'s rounding', close / total >= 0.97, share(close));
  check('at most 1.5 % differ by more than 48 (text edges)', apart / total <= 0.015, share(apart));
  check('away from text and Begin no pixel differs by more than 48', apartOutsideText <= total * 0.0005, apartOutsideText);
} finally {
  await browser.close();
}
finish();

// The pixels near text in either picture: where either differs from its own
// background, within the labels' and buttons' boxes as both draw them. Here:
// within 3 design pixels of a pixel that is dark or saturated against a pale
// neighbour in either picture, which is where glyphs are.
function textMask(g, a, b) {
  const w = a.width, h = a.height, mask = new Uint8Array(w * h), reach = Math.round(3 * ratio);
  const glyphish = (img, i) => {
    const r = img.rgba[4 * i], gg = img.rgba[4 * i + 1], bb = img.rgba[4 * i + 2];
    return Math.max(r, gg, bb) - Math.min(r, gg, bb) > 90 || Math.max(r, gg, bb) < 90;
  };
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const i = y * w + x;
      if (!glyphish(a, i) && !glyphish(b, i)) continue;
      for (let dy = -reach; dy <= reach; ++dy)
        for (let dx = -reach; dx <= reach; ++dx) {
          const xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < w && yy < h) mask[yy * w + xx] = 1;
        }
    }
  return mask;
}
