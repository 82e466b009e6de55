// A whole game of one edition in the browser, from the page's file, on a fresh
// profile: Begin, a first round of well over 60 hits typed as the alphabet over
// and over with real key events, the top verdict 第一白痴 on time, a first place
// under a name typed partly as Pinyin through the input method, the ending
// clicked through, the ranking on the way back and in the storage, and shown
// again after the page is reloaded.
//   whole_game.mjs kesu|kesu130 RATIO
import {Game, check, countPixels, differingPixels, fatal, finish, launch, requirePages, value} from './lib.mjs';

const [edition, ratioArgument] = process.argv.slice(2);
const ratio = Number(ratioArgument || 1);
requirePages(edition);
const editions = {
  kesu: {roundMs: 30000, endingClicks: 5, tall: [474, 762], endingAt: [420, 450], names: ['kesu4', 'kesu5', 'name4', 'name5'],
         second: ['100', '沙滩排球    ']},
  kesu130: {roundMs: 33000, endingClicks: 4, tall: null, endingAt: [200, 250], names: ['kesu7', 'kesu8', 'name7', 'name8'],
            second: ['100', '最终幻想    ']},
};
const e = editions[edition] || fatal(`no edition ${edition}`);
const beginAt = [436, 260], rankingAt = [343, 16];
const firstName = [328, 66, 137, 17];  // rankName1 at rest, client pixels
const player = 'Ada李白';
const tag = `${edition}@${ratio}`;

const browser = await launch();
try {
  const g = await Game.open(browser, edition, {ratio});
  const idle = await g.pixels();
  const caption = await g.page.title();

  // --- the round ---------------------------------------------------------------
  await g.click(...beginAt);
  const begun = await g.waitLog(/^kelvaro\.click: click/, 5000, 'click on Begin');
  const keysBefore = g.lines.filter(l => l.startsWith('kelvaro.key: key')).length;
  let typed = 0;
  for (let i = 0; i < 80; ++i, typed += 26) await g.type('abcdefghijklmnopqrstuvwxyz');
  await g.shot(`web-${tag}-round.png`);
  const verdict = await g.waitLog(/^kelvaro\.box: box message (.*?) t_us=/, e.roundMs + 10000, 'verdict box');
  check('the verdict is 第一白痴', verdict[1] === '第一白痴', verdict[1]);
  const roundMs = (verdict.us - begun.us) / 1000;
  check(`the round lasts ${e.roundMs / 1000} s within 50 ms`, Math.abs(roundMs - e.roundMs) <= 50, `${roundMs} ms`);
  const keys = g.lines.slice(0, verdict.index).filter(l => l.startsWith('kelvaro.key: key')).length - keysBefore;
  check('every typed key reached the game', keys === typed, `${keys} of ${typed}`);
  let box = await g.box();
  check('the verdict box is open with its title, an icon and 确定',
        box.open && box.title === '第一白痴' && box.icon && box.buttons.join() === '确定' && box.focused === 'box-ok',
        JSON.stringify(box));
  await g.page.screenshot({path: `${process.env.KELVARO_SHOTS || '/tmp'}/web-${tag}-verdict.png`});
  await g.key('Enter');

  // --- the name, Latin keys and Pinyin composed by the input method ---------------
  await g.waitLog(/^kelvaro\.box: box input 最佳排名/, 10000, 'name box 最佳排名', verdict.index);
  box = await g.box();
  check('the name box takes the keyboard, with 确定 and 取消 and no icon', box.input && !box.icon &&
        box.focused === 'box-input' && box.buttons.join() === '确定,取消', JSON.stringify(box));
  await g.type('Ada');
  await g.compose('libai', '李白');
  const typedName = await g.page.$eval('#box-input', i => i.value);
  check('the name box holds the composed name', typedName === player, typedName);
  await g.page.screenshot({path: `${process.env.KELVARO_SHOTS || '/tmp'}/web-${tag}-name.png`});
  await g.key('Enter');

  // --- the ending -----------------------------------------------------------------
  if (e.tall) {
    const end = Date.now() + 10000;
    let size;
    const tall = s => s.css.every((v, i) => Math.abs(v - e.tall[i]) <= 1);
    while (Date.now() < end && !tall(size = await g.canvasSize())) await new Promise(r => setTimeout(r, 50));
    check('the ending window grows tall', tall(size), JSON.stringify(size));
    check('its device pixels follow the ratio', size.device.every((v, i) => Math.abs(v - e.tall[i] * ratio) <= 1),
          JSON.stringify(size));
    check('the ending window has no caption', (await g.page.title()) === '', await g.page.title());
  }
  let before = await g.pixels();
  for (let n = 1; n <= e.endingClicks; ++n) {
    await g.waitQuiet(600, 40000, `ending page ${n}`);
    if (n > 1) {
      const now = await g.pixels();
      const changed = differingPixels(now, before);
      check(`ending click ${n - 1} turns the page (pixels changed)`, changed > 50000 * ratio * ratio, changed);
      before = now;
    }
    await g.shot(`web-${tag}-ending-${n}.png`);
    await g.click(...e.endingAt);
  }
  await g.waitLog(/^kelvaro\.text: text rankName1 = .*Ada李白/, 20000, 'first place for the typed name');
  await g.waitQuiet(600, 20000, 'the ranking');
  const size = await g.canvasSize();
  check('the window is back to its idle size', size.css.join('x') === '474x316', JSON.stringify(size));
  check('the window has its caption again', (await g.page.title()) === caption, await g.page.title());
  await g.shot(`web-${tag}-ranking.png`);
  const red = (r, gg, b) => r > 180 && gg < 80 && b < 80;
  const region = firstName.map(v => Math.round(v * ratio));
  const redNow = countPixels(await g.pixels(), region, red);
  check('the idle window showed no first place in red', countPixels(idle, region, red) === 0, countPixels(idle, region, red));
  check('the ranking shows the first place in red', redNow >= 100 * ratio * ratio, redNow);

  // --- the storage ------------------------------------------------------------------
  const store = await g.storage();
  const [score1, score2, name1, name2] = e.names.map(n => value(store, n));
  check('the first place is four times the hits, at least 60 of them', Number(score1) % 4 === 0 &&
        Number(score1) / 4 >= 60 && Number(score1) / 4 <= typed, score1);
  check('the first name is the typed name and as many blanks', name1 === player + ' '.repeat(5), JSON.stringify(name1));
  check('the old first place moves down', score2 === e.second[0] && name2 === e.second[1], `${score2} ${name2}`);

  // --- after a reload -----------------------------------------------------------------
  await g.reload();
  const clicked = g.lines.length;
  await g.click(...rankingAt);
  const shown = await g.waitLog(/^kelvaro\.text: text rankName1 = (?!rankName1 )(.*?) t_us=/, 5000,
                                'the ranking after the reload', clicked);
  check('after a reload the ranking shows the typed name first', shown[1].includes(player), shown[1]);
} finally {
  await browser.close();
}
finish();

