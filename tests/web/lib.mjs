// Shared by the browser scenarios: Debian's Chromium, headless, driven through
// its DevTools protocol (puppeteer-core), on a fresh profile; the pages'
// diagnostic lines (kelvaro.*) read from the console to wait for states, real
// key and pointer events, and checks that count failures and say what they saw.
//   Environment: KELVARO_WEB_PAGES (the folder of kesu.html and kesu130.html),
//   KELVARO_NODE_MODULES (where puppeteer-core is installed), KELVARO_SHOTS.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

export const pages = process.env.KELVARO_WEB_PAGES || '';
export const shots = process.env.KELVARO_SHOTS || path.join(os.tmpdir(), 'kelvaro-web-shots');
const chromium = '/usr/bin/chromium';

// Exit 77 (skipped) until the pages are built, as the other end-to-end tests do.
export function requirePages(...editions) {
  for (const e of editions) {
    if (!fs.existsSync(path.join(pages, `${e}.html`))) {
      console.log(`SKIP: ${path.join(pages, e + '.html')} has not been built (cmake --build --preset web)`);
      process.exit(77);
    }
  }
  if (!fs.existsSync(chromium)) fatal('chromium is not installed (Debian package chromium)');
  fs.mkdirSync(shots, {recursive: true});
}

let failures = 0;
export function check(what, ok, saw) {
  if (ok) console.log(`ok: ${what}`);
  else {
    console.log(`FAIL: ${what}: saw ${saw}`);
    ++failures;
  }
}
export function fatal(what) {
  console.log(`FAIL: ${what}`);
  process.exit(1);
}
export function finish() {
  console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaro-web-'));
process.on('exit', () => fs.rmSync(work, {recursive: true, force: true}));

export async function launch({lang = 'zh-CN'} = {}) {
  const require = createRequire(path.join(process.env.KELVARO_NODE_MODULES || '.', 'x.js'));
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch (e) {
    fatal(`puppeteer-core is not installed in ${process.env.KELVARO_NODE_MODULES}: ${e.message}`);
  }
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  return puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-gpu', `--lang=${lang}`, `--accept-lang=${lang}`],
  });
}

// The pages over HTTP from 127.0.0.1, as any static server would serve them.
export function serve() {
  const server = http.createServer((request, response) => {
    const file = path.join(pages, path.basename(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () =>
    resolve({base: `http://127.0.0.1:${server.address().port}`, close: () => server.close()})));
}

// Run in the page before its own script: a fixed date from which the clock runs
// on (as faketime's start-at), and a count of the Web Audio sources started.
function prelude(startAt) {
  window.kelvaroSourcesStarted = 0;
  for (const kind of ['AudioBufferSourceNode', 'OscillatorNode']) {
    const proto = window[kind] && window[kind].prototype;
    if (!proto) continue;
    const start = proto.start;
    proto.start = function (...args) {
      ++window.kelvaroSourcesStarted;
      return start.apply(this, args);
    };
  }
  if (startAt) {
    const RealDate = Date, offset = new RealDate(startAt).getTime() - RealDate.now();
    const Shifted = function (...args) {
      return args.length ? new RealDate(...args) : new RealDate(RealDate.now() + offset);
    };
    Shifted.now = () => RealDate.now() + offset;
    Shifted.UTC = RealDate.UTC;
    Shifted.parse = RealDate.parse;
    Shifted.prototype = RealDate.prototype;
    window.Date = Shifted;
  }
}

// One page of the game, with what it logs.
export class Game {
  static async open(browser, edition, {ratio = 1, startAt = null, base = null, logs = 'kelvaro.*=true;kelvaro.tick=false',
                                      page = null} = {}) {
    const g = new Game();
    g.edition = edition;
    g.page = page || await browser.newPage();
    g.lines = [];
    g.page.on('console', m => g.lines.push(m.text()));
    g.page.on('pageerror', e => g.lines.push(`pageerror: ${e.message}`));
    await g.page.setViewport({width: 900, height: 900, deviceScaleFactor: ratio});
    await g.page.evaluateOnNewDocument(prelude, startAt);
    g.client = await g.page.createCDPSession();
    g.url = `${base || 'file://' + pages}/${edition}.html?log=${encodeURIComponent(logs)}`;
    await g.page.goto(g.url);
    await g.waitShown('the window shown with its pictures');
    return g;
  }

  async reload() {
    this.lines.length = 0;
    await this.page.reload();
    await this.waitShown('the window shown after the reload');
  }
  async waitShown(what) {
    try {
      await this.page.waitForFunction(() => window.KW && KW.shownAt() !== null, {timeout: 10000, polling: 20});
    } catch (e) {
      fatal(`${this.edition}: no ${what} within 10 s; the last lines were:\n  ` + this.lines.slice(-12).join('\n  '));
    }
  }

  // The first line from `from` on that matches, as its match; fails with the last lines seen.
  async waitLog(pattern, timeoutMs, what, from = 0) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      for (let i = from; i < this.lines.length; ++i) {
        const m = this.lines[i].match(pattern);
        if (m) return Object.assign(m, {index: i, us: Game.micros(this.lines[i])});
      }
      if (Date.now() > end) fatal(`${this.edition}: no ${what} within ${timeoutMs / 1000} s; the last lines were:\n  ` +
                                  this.lines.slice(-12).join('\n  '));
      await sleep(20);
    }
  }
  static micros(line) {
    const m = line.match(/t_us= (\d+)/);
    return m ? Number(m[1]) : NaN;
  }
  // The falling letter once the event whose log line is `after` has been logged whole: the
  // session logs the hit's count before the new letter, so a frame of a later event is waited
  // for (read sooner, the letter could be the one just hit).
  async letterAfter(after) {
    await this.waitLog(/^kelvaro\.paint: frame /, 3000, 'a frame after the hit', after.index + 1);
    return this.caption('letter');
  }
  // The caption a label shows now, as the page last logged it.
  caption(label) {
    const prefix = `kelvaro.text: text ${label} = `;
    for (let i = this.lines.length - 1; i >= 0; --i)
      if (this.lines[i].startsWith(prefix)) return this.lines[i].slice(prefix.length).replace(/ t_us= \d+$/, '');
    return null;
  }
  // Waits until nothing has been painted for `quietMs`.
  async waitQuiet(quietMs, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    let count = -1, since = Date.now();
    for (;;) {
      const painted = this.lines.filter(l => l.startsWith('kelvaro.paint')).length;
      if (painted !== count) {
        count = painted;
        since = Date.now();
      } else if (Date.now() - since >= quietMs) {
        return;
      }
      if (Date.now() > end) fatal(`${this.edition}: ${what} keeps painting after ${timeoutMs / 1000} s`);
      await sleep(50);
    }
  }

  // --- real input events through the protocol -----------------------------------
  async key(k) {
    const named = {Enter: [13, '\r'], Tab: [9, ''], Escape: [27, ''], ' ': [32, ' ']};
    const [code, text] = named[k] || [k.toUpperCase().charCodeAt(0), k];
    const base = {key: k, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code,
                  code: k.length === 1 && /[a-z]/i.test(k) ? `Key${k.toUpperCase()}` : k === ' ' ? 'Space' : k};
    await this.client.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', text, ...base});
    await this.client.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
  }
  // A key as an input method that takes it for a composition reports it: "Process", with
  // the key's own code.
  async processKey(k) {
    const base = {key: 'Process', code: `Key${k.toUpperCase()}`, windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229};
    await this.client.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...base});
    await this.client.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
  }
  async type(text) {
    for (const c of text) await this.key(c);
  }
  // Pinyin as an input method composes it, then the characters committed.
  async compose(pinyin, committed) {
    for (let i = 1; i <= pinyin.length; ++i) {
      const text = pinyin.slice(0, i);
      await this.client.send('Input.imeSetComposition', {text, selectionStart: i, selectionEnd: i});
    }
    await this.client.send('Input.insertText', {text: committed});
  }
  // Client pixels of the window (CSS pixels of the canvas) to the page's.
  async at(x, y) {
    const r = await this.page.$eval('#window', c => { const b = c.getBoundingClientRect(); return [b.left, b.top]; });
    return [r[0] + x, r[1] + y];
  }
  async mouse(type, x, y) {
    const [px, py] = await this.at(x, y);
    await this.client.send('Input.dispatchMouseEvent', {type, x: px, y: py, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1,
                                                        clickCount: 1});
  }
  async click(x, y) {
    await this.mouse('mousePressed', x, y);
    await this.mouse('mouseReleased', x, y);
  }

  // --- what is on the screen --------------------------------------------------------
  async box() {
    return this.page.evaluate(() => {
      const box = document.getElementById('box');
      const shown = e => !e.hidden && getComputedStyle(e).display !== 'none';
      return {open: box.open, title: document.getElementById('box-title').textContent,
              text: document.getElementById('box-text').textContent,
              buttons: [...box.querySelectorAll('button')].filter(shown).map(b => b.textContent),
              input: shown(document.getElementById('box-input')), focused: document.activeElement.id,
              icon: getComputedStyle(document.getElementById('box-icon')).display !== 'none'};
    });
  }
  async canvasSize() {
    return this.page.$eval('#window', c => ({css: [c.clientWidth, c.clientHeight], device: [c.width, c.height]}));
  }
  // The canvas's device pixels, RGBA, as it holds them.
  async pixels() {
    const data = await this.page.$eval('#window', c => {
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height);
      let s = '';
      for (let i = 0; i < d.data.length; i += 8192) s += String.fromCharCode(...d.data.subarray(i, i + 8192));
      return {w: c.width, h: c.height, b64: btoa(s)};
    });
    return {width: data.w, height: data.h, rgba: Buffer.from(data.b64, 'base64')};
  }
  async shot(name) {
    const element = await this.page.$('#window');
    await element.screenshot({path: path.join(shots, name)});
  }
  storage() {
    return this.page.evaluate(() => JSON.parse(localStorage.getItem('kelvaro.registry') || '{}'));
  }
}

// A stored value as the game reads it: the value name without regard to case.
export function value(store, name) {
  const values = store['HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu'] || {};
  const key = Object.keys(values).find(k => k.toLowerCase() === name.toLowerCase());
  return key === undefined ? null : values[key][1];
}

export const sleep = ms => new Promise(r => setTimeout(r, ms));

// Counts the pixels of a region (device pixels) that satisfy `test(r, g, b)` (0..255).
export function countPixels(image, [x0, y0, w, h], test) {
  let n = 0;
  for (let y = y0; y < y0 + h; ++y)
    for (let x = x0; x < x0 + w; ++x) {
      const i = 4 * (y * image.width + x);
      if (test(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2])) ++n;
    }
  return n;
}

// The pixels of the part two pictures share that differ in colour.
export function differingPixels(a, b) {
  let n = 0;
  const w = Math.min(a.width, b.width), h = Math.min(a.height, b.height);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const i = 4 * (y * a.width + x), j = 4 * (y * b.width + x);
      if (a.rgba[i] !== b.rgba[j] || a.rgba[i + 1] !== b.rgba[j + 1] || a.rgba[i + 2] !== b.rgba[j + 2]) ++n;
    }
  return n;
}

// The region (device pixels) of a picture, as a picture of its own.
export function crop(image, [x0, y0, w, h]) {
  const rgba = Buffer.alloc(4 * w * h);
  for (let y = 0; y < h; ++y) image.rgba.copy(rgba, 4 * y * w, 4 * ((y0 + y) * image.width + x0), 4 * ((y0 + y) * image.width + x0 + w));
  return {width: w, height: h, rgba};
}
