// Two tabs of kesu from one web server (127.0.0.1) end their games at the same
// moment: each round scores a different total over a ranking of 3, 2 and 1, both
// name boxes are answered at once, and both places are kept, in order, with the
// old first place third. The store's scopes take turns under a Web Lock and
// each reads the ranking afresh inside its own. kesu130 from the same server
// then keeps its ranking in the same storage, beside kesu's.
import {Game, check, finish, launch, requirePages, serve, value} from './lib.mjs';

requirePages('kesu');
const beginAt = [436, 260];
const server = await serve();
const browser = await launch();
try {
  const a = await Game.open(browser, 'kesu', {base: server.base});
  await a.page.evaluate(() => {
    const key = 'HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu';
    const store = JSON.parse(localStorage.getItem('kelvaro.registry'));
    Object.assign(store[key], {kesu4: [1, '3'], kesu5: [1, '2'], kesu6: [1, '1'],
                               Name4: [1, '甲 '], Name5: [1, '乙 '], Name6: [1, '丙 ']});
    localStorage.setItem('kelvaro.registry', JSON.stringify(store));
  });
  await a.reload();
  const b = await Game.open(browser, 'kesu', {base: server.base});

  // Each tab types exactly its number of hits: the letter shown, then waits for the count.
  async function play(g, hits, name) {
    await g.click(...beginAt);
    await g.waitLog(/^kelvaro\.text: text letter = /, 5000, 'the first letter');
    let letter = g.caption('letter');
    for (let i = 1; i <= hits; ++i) {
      await g.key(letter);
      const hit = await g.waitLog(new RegExp(`^kelvaro\\.text: text hitsValue = ${i} `), 3000, `hit ${i}`);
      letter = await g.letterAfter(hit);
    }
    await g.waitLog(/^kelvaro\.box: box message /, 40000, 'the verdict');
    await g.key('Enter');
    await g.waitLog(/^kelvaro\.box: box message Game Over/, 10000, 'Game Over');
    await g.key('Enter');
    await g.waitLog(/^kelvaro\.box: box input /, 10000, 'the name box');
    await g.type(name);
  }
  await Promise.all([play(a, 12, 'ann'), play(b, 20, 'bob')]);
  // Both names are in their boxes: both are answered at once.
  const answered = [a.lines.length, b.lines.length];
  await Promise.all([a.key('Enter'), b.key('Enter')]);
  await Promise.all([a, b].map((g, i) => g.waitLog(/^kelvaro\.text: text rankName3 = /, 10000, 'the ranking', answered[i])));
  const store = await a.storage();
  const ranking = ['kesu4', 'name4', 'kesu5', 'name5', 'kesu6', 'name6'].map(n => value(store, n)).join('|');
  check('both places are kept, in order, the old first place third', ranking === '20|bob   |12|ann   |3|甲 ', ranking);
  // Each tab shows the ranking its own scope wrote; the later one has both places.
  const shown = [a, b].map(g => [1, 2, 3].map(i => g.caption(`rankName${i}`)).join(' / '));
  check('each tab shows its own place, and one of them both', /ann/.test(shown[0]) && /bob/.test(shown[1]) &&
        shown.some(s => /ann/.test(s) && /bob/.test(s)), shown.join(' | '));

  const standard = await Game.open(browser, 'kesu130', {base: server.base});
  const both = await standard.storage();
  check('kesu130 from the same server writes its first start beside kesu\'s ranking',
        value(both, 'kesu7') === '100' && value(both, 'ver3') === '1.3' && value(both, 'name4') === 'bob   ',
        JSON.stringify(both));
} finally {
  await browser.close();
  server.close();
}
finish();
