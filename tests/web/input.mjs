// kesu's input in the browser: a press on Begin slid off before its release
// starts nothing, though Begin keeps the focus the press gave it, so that
// Space then starts a round; each miss beeps through Web
// Audio (the first key unlocks it, as browsers require); a hit does not, also
// when an input method left on takes the key for a composition.
// Escape on the name box keeps the new place under an empty name. Storage that
// refuses every write (a full quota) leaves the game playable and is reported
// once in the console.
import {Game, check, finish, launch, requirePages, sleep, value} from './lib.mjs';

requirePages('kesu');
const beginAt = [436, 260], away = [200, 150], misses = 6;
const browser = await launch();
try {
  // A ranking of nothing, so that this short game places first and asks for a name.
  const seeded = await browser.newPage();
  await seeded.evaluateOnNewDocument(() => {
    if (localStorage.getItem('kelvaro.registry')) return;
    const values = {Ver2: '1.33', kesu4: '0', kesu5: '0', kesu6: '0', Name4: 'A', Name5: 'B', Name6: 'C'};
    const key = {};
    for (const [name, text] of Object.entries(values)) key[name] = [1, text];
    localStorage.setItem('kelvaro.registry', JSON.stringify({'HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu': key}));
  });
  const g = await Game.open(browser, 'kesu', {page: seeded});

  // --- a press slid off Begin --------------------------------------------------------
  const pressed = g.lines.length;
  await g.mouse('mousePressed', ...beginAt);
  await g.waitLog(/^kelvaro\.paint: frame/, 3000, 'Begin drawn held down', pressed);
  await g.mouse('mouseMoved', ...away);
  await g.mouse('mouseReleased', ...away);
  // The pointer's clicks are logged as they happen; the slid press made none.
  const clicks = g.lines.filter(l => l.startsWith('kelvaro.click'));
  check('the press slid off Begin clicked nothing', clicks.length === 0, JSON.stringify(clicks));
  const from = g.lines.length;
  await g.key(' ');
  await g.waitLog(/^kelvaro\.text: text countdown = 29 /, 5000, 'a round started by Space');
  check('Space on Begin, which the press left focused, starts the round',
        !g.lines.slice(0, from).some(l => l.startsWith('kelvaro.text: text countdown = 29')), 'a round before Space');

  // --- misses beep, a hit does not -------------------------------------------------------
  const started = () => g.page.evaluate(() => window.kelvaroSourcesStarted);
  for (let i = 0; i < misses; ++i) {
    await g.key('1');  // never the falling letter
    await sleep(150);  // a player's pace: each tone has ended before the next miss
  }
  const afterMisses = await started();
  check(`${misses} misses start ${misses} tones`, afterMisses === misses, afterMisses);
  const letter = g.caption('letter');
  await g.key(letter);
  const hit = await g.waitLog(/^kelvaro\.text: text hitsValue = 1 /, 3000, `a hit on the letter ${letter}`);
  check('a hit starts no tone', (await started()) === misses, await started());
  // An input method that composes over the canvas anyway: its key still hits.
  const next = await g.letterAfter(hit);
  await g.processKey(next);
  await g.waitLog(/^kelvaro\.text: text hitsValue = 2 /, 3000, `a hit on ${next} typed through an input method`);
  check('a key an input method took for a composition still reaches the game', (await started()) === misses,
        await started());
  const audio = await g.page.evaluate(() => KW.audioState());
  check('the page\'s audio runs after the first key', audio === 'running', audio);

  // --- Escape on the name box: the place kept under an empty name --------------------
  const verdict = await g.waitLog(/^kelvaro\.box: box message /, 40000, 'the verdict as the round runs out');
  await g.key('Enter');
  const over = await g.waitLog(/^kelvaro\.box: box message /, 10000, 'the game over box', verdict.index + 1);
  await g.key('Enter');
  await g.waitLog(/^kelvaro\.box: box input 最佳排名/, 10000, 'the name box', over.index + 1);
  await g.type('abc');
  await g.key('Escape');
  await g.waitLog(/^kelvaro\.text: text rankName3 = /, 10000, 'the ranking after the name box', over.index + 1);
  const kept = await g.storage();
  check('Escape on the name box keeps the first place (2 hits) under an empty name',
        value(kept, 'kesu4') === '2' && value(kept, 'name4') === '' && value(kept, 'kesu5') === '0',
        JSON.stringify(kept));

  // --- storage that cannot be written -------------------------------------------------
  const full = await browser.newPage();
  await full.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = () => { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  });
  const f = await Game.open(browser, 'kesu', {page: full});
  await f.click(...beginAt);
  await f.waitLog(/^kelvaro\.text: text countdown = 29 /, 5000, 'a round on storage that cannot be written');
  const reports = f.lines.filter(l => l.startsWith('kelvaro: settings store'));
  check('storage that cannot be written is reported once, and the game plays on',
        reports.length === 1 && /cannot be written.*QuotaExceededError/.test(reports[0]), JSON.stringify(reports));
} finally {
  await browser.close();
}
finish();
