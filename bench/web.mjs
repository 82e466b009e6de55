// The web pages' row of the benchmark, in Debian's Chromium, headless:
//   - the first frame from navigation (performance.now() when the page shows the window with its
//     pictures), each run in a fresh browser and profile, from the file;
//   - CPU during a round (no keys, no diagnostics), 20 s from two seconds after Begin (the letter
//     seen to move before and after): the page's renderer process,
//     and every Chromium process together (browser, GPU/compositor, utility), % of a core, from
//     /proc/PID/schedstat as the desktop row takes it;
//   - what a player downloads: each page's bytes, and gzipped (level 9) as a web server sends them.
//   KELVARO_WEB_PAGES=build/web/bin KELVARO_NODE_MODULES=build/node/node_modules node bench/web.mjs [RUNS] [OUT.json]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {Game, differingPixels, fatal, launch, requirePages, sleep} from '../tests/web/lib.mjs';

const runs = Number(process.argv[2] || 5);
const out = process.argv[3] || '';
const editions = ['kesu', 'kesu130'];
requirePages(...editions);

function cpuNs(pid) {
  try {
    return fs.readdirSync(`/proc/${pid}/task`).reduce((sum, t) =>
      sum + Number(fs.readFileSync(`/proc/${pid}/task/${t}/schedstat`, 'utf8').split(' ')[0]), 0);
  } catch {
    return 0;
  }
}
// The browser's process and all below it, each with its --type.
function processes(root) {
  const children = {};
  for (const d of fs.readdirSync('/proc').filter(d => /^\d+$/.test(d))) {
    try {
      const ppid = Number(fs.readFileSync(`/proc/${d}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      (children[ppid] = children[ppid] || []).push(Number(d));
    } catch {}
  }
  const all = [];
  const walk = pid => {
    let type = 'browser';
    try {
      const m = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').match(/--type=([a-z-]+)/);
      if (m) type = m[1];
    } catch {}
    all.push({pid, type});
    (children[pid] || []).forEach(walk);
  };
  walk(root);
  return all;
}
// The falling letter moves within a few of its ticks: the round runs.
async function moving(g) {
  const before = await g.pixels();
  await sleep(200);
  if (differingPixels(before, await g.pixels()) === 0) fatal(`${g.edition}: the round does not move`);
}
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = xs => `${Math.min(...xs).toFixed(1)}–${Math.max(...xs).toFixed(1)}`;

const result = {runs, firstFrameMs: {}, roundCpuPercent: {}, bytes: {}};
for (const edition of editions) {
  const frames = [], renderer = [], everything = [];
  for (let run = 0; run < runs; ++run) {
    const browser = await launch();
    try {
      const g = await Game.open(browser, edition, {logs: ''});
      frames.push(await g.page.evaluate(() => KW.shownAt()));
      await g.click(436, 260);
      await sleep(2000);
      await moving(g);
      const all = processes(browser.process().pid);
      const page = all.filter(p => p.type === 'renderer');
      const before = all.map(p => cpuNs(p.pid)), start = process.hrtime.bigint();
      await sleep(20000);
      const seconds = Number(process.hrtime.bigint() - start) / 1e9;
      const after = all.map(p => cpuNs(p.pid));
      const share = picked => 100 * all.reduce((s, p, i) => s + (picked.includes(p) ? after[i] - before[i] : 0), 0) /
                              1e9 / seconds;
      await moving(g);
      renderer.push(share(page));
      everything.push(share(all));
    } finally {
      await browser.close();
    }
  }
  const html = fs.readFileSync(path.join(process.env.KELVARO_WEB_PAGES, `${edition}.html`));
  result.firstFrameMs[edition] = {median: median(frames), all: frames};
  result.roundCpuPercent[edition] = {renderer: median(renderer), renderers: renderer, chromium: median(everything),
                                     chromiums: everything};
  result.bytes[edition] = {html: html.length, gzip: zlib.gzipSync(html, {level: 9}).length};
  console.log(`${edition}: first frame ${median(frames).toFixed(0)} ms (${range(frames)}); round CPU, renderer ` +
              `${median(renderer).toFixed(2)} % (${range(renderer)}), all of Chromium ${median(everything).toFixed(2)} % ` +
              `(${range(everything)}); ${(html.length / 1e6).toFixed(2)} MB, gzip ` +
              `${(result.bytes[edition].gzip / 1e6).toFixed(2)} MB`);
}
if (out) fs.writeFileSync(out, JSON.stringify(result, null, 1) + '\n');
process.exit(0);
