// kesu130's weekday look with the page's clock set to a date, on an English
// browser: Wednesday's bamboo background and black Begin caption, Space
// starting a 33 s round, the boxes in English (Escape closes a message box as
// OK does), the third place dark green after game over; Monday's own
// background and white caption, the third place bright green.
//   weekday.mjs RATIO
import {Game, check, countPixels, crop, differingPixels, finish, launch, requirePages, value} from './lib.mjs';

const ratio = Number(process.argv[2] || 1);
requirePages('kesu130');
const scaled = region => region.map(v => Math.round(v * ratio));
const beginCaption = scaled([408, 248, 57, 27]), background = scaled([10, 60, 360, 150]);
const thirdPlace = scaled([328, 173, 137, 17]), rankingAt = [343, 16];
const white = (r, g, b) => Math.min(r, g, b) > 230, black = (r, g, b) => Math.max(r, g, b) < 51;
const darkGreen = (r, g, b) => g - Math.max(r, b) > 20 && g < 140;
const brightGreen = (r, g, b) => g - Math.max(r, b) > 64 && g > 191;
const caption = image => `white ${countPixels(image, beginCaption, white)}, black ${countPixels(image, beginCaption, black)}`;

async function day(date, what) {
  const browser = await launch({lang: 'en-US'});
  const g = await Game.open(browser, 'kesu130', {ratio, startAt: `${date}T10:00:00`});
  return {browser, g, idle: await g.pixels(), what};
}

// --- Wednesday ------------------------------------------------------------------
const wednesday = await day('2026-12-16');
let g = wednesday.g;
await g.shot(`web-kesu130@${ratio}-wednesday.png`);
check('Wednesday: the Begin caption is black', countPixels(wednesday.idle, beginCaption, black) >= 100 * ratio * ratio,
      caption(wednesday.idle));
await g.key(' ');  // the round starts as Space comes up, just after its character
const begun = await g.waitLog(/^kelvaro\.key: key 32 /, 5000, 'Space reaching the window');
await g.waitLog(/^kelvaro\.text: text countdown = 32 /, 5000, 'the countdown running after Space');
const verdict = await g.waitLog(/^kelvaro\.box: box message (.*?) t_us=/, 45000, 'verdict box');
check('Space starts a round whose verdict 郑重宣布 comes 33 s later (within 50 ms)',
      verdict[1] === '郑重宣布' && Math.abs((verdict.us - begun.us) / 1000 - 33000) <= 50,
      `${verdict[1]} after ${(verdict.us - begun.us) / 1000} ms`);
let box = await g.box();
check('an English browser\'s box says OK', box.buttons.join() === 'OK' && box.focused === 'box-ok', JSON.stringify(box));
await g.key('Escape');
await g.waitLog(/^kelvaro\.box: box message Game Over/, 10000, 'Game Over box after Escape on the verdict', verdict.index);
await g.key('Enter');
await g.waitLog(/^kelvaro\.text: text rankName3 = /, 10000, 'the ranking after Game Over', verdict.index);
await g.waitQuiet(600, 10000, 'the ranking');
const wednesdayRanking = await g.pixels();
await g.shot(`web-kesu130@${ratio}-wednesday-ranking.png`);
check('Wednesday after game over: the Begin caption is black again',
      countPixels(wednesdayRanking, beginCaption, black) >= 100 * ratio * ratio, caption(wednesdayRanking));
check('Wednesday: the third place is dark green', countPixels(wednesdayRanking, thirdPlace, darkGreen) >= 30 * ratio * ratio,
      countPixels(wednesdayRanking, thirdPlace, darkGreen));
check('Wednesday: no bright green in the third place', countPixels(wednesdayRanking, thirdPlace, brightGreen) === 0,
      countPixels(wednesdayRanking, thirdPlace, brightGreen));
await wednesday.browser.close();

// --- Monday ------------------------------------------------------------------------
const monday = await day('2026-12-14');
g = monday.g;
await g.shot(`web-kesu130@${ratio}-monday.png`);
check('Monday: the Begin caption is white', countPixels(monday.idle, beginCaption, white) >= 100 * ratio * ratio,
      caption(monday.idle));
const changed = differingPixels(crop(monday.idle, background), crop(wednesday.idle, background));
check('Monday and Wednesday backgrounds differ', changed > 27000 * ratio * ratio, changed);
const from = g.lines.length;
await g.click(...rankingAt);
await g.waitLog(/^kelvaro\.text: text rankName3 = /, 5000, 'the ranking after a click on 排名', from);
await g.waitQuiet(600, 10000, 'the ranking');
const mondayRanking = await g.pixels();
await g.shot(`web-kesu130@${ratio}-monday-ranking.png`);
const bright = countPixels(mondayRanking, thirdPlace, brightGreen);
check('Monday: the third place is bright green', bright >= 30 * ratio * ratio, bright);
// Chromium draws the Song face's embedded bitmaps at 12 px, one-pixel strokes whose
// shadow covers nearly as much as they do: the text must still outweigh it.
check('Monday: dark green only as the bright text\'s shadow', countPixels(mondayRanking, thirdPlace, darkGreen) < bright,
      `dark ${countPixels(mondayRanking, thirdPlace, darkGreen)}, bright ${bright}`);
const store = await g.storage();
check('the first start wrote the defaults under their value names',
      ['kesu7', 'kesu8', 'kesu9', 'ver3', 'name7', 'name8', 'name9'].map(n => value(store, n)).join('|') ===
      '100|60|30|1.3|最终幻想    |飞花飘叶    |等待着   ', JSON.stringify(store));
await monday.browser.close();
finish();
