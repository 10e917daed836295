// At 360 CSS pixels, a phone held upright, also with the text at 200 %: nothing wider
// than the screen, nothing cut off or lying over something else, every control at least
// 48 pixels each way; the answer to a press in sight above the on-screen keyboard; and
// the page passes axe-core's accessibility rules with its result in the live region. The
// same for the device check and each of its answers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import {
  checkMessages, computeInPage, convertInPage, messages, phone, range, readPageNotes, servedSite,
  setSwitches,
} from './helpers.mjs';

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const site = servedSite();

// `textSize`: the browser's text size setting, as a factor (its default font size, 16 px,
// times that).
async function phonePage({ textSize = 1 } = {}) {
  const context = await site.browser.newContext({ ...phone, locale: 'de-DE' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (textSize !== 1) {
    const size = Math.round(16 * textSize);
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: size, fixed: size } });
  }
  await page.goto(site.server.url);
  await page.evaluate(() => window.orvik.calculation);
  return { page, cdp };
}

// What is wrong with the layout: a page wider than the screen, a leaf of the layout outside
// it, cutting its content or lying over another, a control smaller than a fingertip, a
// part of the picture outside the picture.
function layoutProblems(page) {
  return page.evaluate(() => {
    const problems = [];
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) {
      problems.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    }
    const shown = (element) => element.getClientRects().length > 0;
    const leaves = [...document.querySelectorAll(
      'h1, h2, label, legend, button, input, .unit, .message, .answer, .note, .switch-picture, #switch-words, #choice-words, .resistance, #step3 p:last-child, footer p')]
      .filter(shown);
    const boxes = leaves.map((element) => ({ element, box: element.getBoundingClientRect() }));
    for (const { element, box } of boxes) {
      const name = element.id || (element.name ? `${element.name} ${element.value}` : element.tagName);
      if (box.left < 0 || box.right > width) problems.push(`${name} reaches ${box.left}…${box.right}`);
      if (element.scrollWidth > element.clientWidth + 1 && element.tagName !== 'svg') {
        problems.push(`${name} cuts its content (${element.scrollWidth} > ${element.clientWidth})`);
      }
      // A radio button is touched through its caption, which holds it.
      const target = element.type === 'radio' ? element.closest('label').getBoundingClientRect() : box;
      if (element.matches('button, input')) {
        if (target.width < 48 || target.height < 48) problems.push(`${name} is ${target.width} × ${target.height}`);
      }
    }
    for (const [i, a] of boxes.entries()) {
      for (const b of boxes.slice(i + 1)) {
        const overlap = Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left) > 0.5
          && Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top) > 0.5;
        if (overlap && !a.element.contains(b.element) && !b.element.contains(a.element)) {
          problems.push(`${a.element.id || a.element.tagName} overlaps ${b.element.id || b.element.tagName}`);
        }
      }
    }
    // The picture's texts and shapes lie inside what it shows.
    for (const picture of document.querySelectorAll('.switch-picture')) {
      if (!shown(picture)) continue;
      const frame = picture.getBoundingClientRect();
      for (const part of picture.querySelectorAll('text, ellipse, rect, line')) {
        const box = part.getBoundingClientRect();
        if (box.left < frame.left - 0.5 || box.right > frame.right + 0.5
          || box.top < frame.top - 0.5 || box.bottom > frame.bottom + 0.5) {
          problems.push(`the picture's ${part.tagName} "${part.textContent}" is cut off`);
        }
      }
    }
    return problems;
  });
}

// The device check with each of its answers shown in turn, checked for layout problems.
async function checkDevice(page) {
  await setSwitches(page, 0b1111);
  assert.equal(await placeInSight(page, '#span'), 'visible', 'the span after the fourth switch');
  assert.deepEqual(await layoutProblems(page), [], 'with a span');
  await setSwitches(page, 0);
  assert.deepEqual(await layoutProblems(page), [], 'with the setting that has no span');
  await convertInPage(page, '280,9775');
  assert.ok(await page.isVisible('#temperature-note'));
  assert.deepEqual(await layoutProblems(page), [], 'with a temperature and its note');
  await convertInPage(page, '12abc');
  assert.ok(await page.isVisible('#temperature-message'));
  assert.deepEqual(await layoutProblems(page), [], 'with the check\'s message');
}

test('at 360 px the start, the message and the result fit, without overlaps', async () => {
  const { page } = await phonePage();
  assert.deepEqual(await layoutProblems(page), [], 'at start');
  await computeInPage(page, range.firstAbove);
  assert.deepEqual(await layoutProblems(page), [], 'with the message');
  await computeInPage(page, '100');
  assert.deepEqual(await layoutProblems(page), [], 'with the result');
  await checkDevice(page);
  const shownPicture = () => page.evaluate(() => [...document.querySelectorAll('.switch-picture')]
    .filter((picture) => picture.getClientRects().length > 0).map((picture) => picture.classList[1]));
  assert.deepEqual(await shownPicture(), ['block']);
  // A desktop browser gets the whole picture, the device too, just as well laid out.
  await page.setViewportSize({ width: 1024, height: 768 });
  assert.deepEqual(await shownPicture(), ['whole']);
  assert.deepEqual(await layoutProblems(page), [], 'on a desktop');
});

test('at 360 px and 200 % text size the same, the long words wrapped', async () => {
  const { page } = await phonePage({ textSize: 2 });
  const rootSize = await page.evaluate(() => getComputedStyle(document.documentElement).fontSize);
  assert.equal(rootSize, '32px', 'the text size is in force');
  assert.deepEqual(await layoutProblems(page), [], 'at start');
  await computeInPage(page, range.firstAbove);
  assert.deepEqual(await layoutProblems(page), [], 'with the message');
  await computeInPage(page, '100');
  assert.deepEqual(await layoutProblems(page), [], 'with the result');
  await checkDevice(page);
  // The notice of a new version, as the page shows it when one has taken over, at the
  // page's top: scrolled, the bar lies over the page by design.
  await page.evaluate((note) => {
    window.scrollTo(0, 0);
    document.getElementById('update').classList.add('shown');
    document.getElementById('update-note').textContent = note;
    document.getElementById('reload').hidden = false;
  }, (await readPageNotes()).newVersion);
  assert.deepEqual(await layoutProblems(page), [], 'with the notice of a new version');
});

// The words broken in their middle, not at a hyphen, a soft hyphen or a dash: for each
// word of each text shown (the picture's, which do not wrap, aside), where a character
// starts a line other than the one before, the one before must be one of those.
function wordsBrokenInTheMiddle(page) {
  return page.evaluate(() => {
    const found = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const textRange = document.createRange();
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (element.closest('svg, .visually-hidden') || element.getClientRects().length === 0) continue;
      for (const { 0: word, index } of node.data.matchAll(/\S+/g)) {
        let lineTop = null;
        for (let i = 0; i < word.length; i += 1) {
          textRange.setStart(node, index + i);
          textRange.setEnd(node, index + i + 1);
          // The last box: a character after a soft hyphen has the hyphen's box too, before
          // its own on the next line.
          const box = [...textRange.getClientRects()].at(-1);
          if (!box) continue;
          if (lineTop !== null && box.top > lineTop + 1 && !/[-\u00AD\u2010\u2013]/.test(word[i - 1])) {
            found.push(`${word.replace(/\u00AD/g, '·')} before ${i}`);
          }
          lineTop = box.top;
        }
      }
    }
    return found;
  });
}

test('at 320 px and 200 % text no word is broken in its middle, only at its hyphens', async () => {
  const { page } = await phonePage({ textSize: 2 });
  await page.setViewportSize({ width: 320, height: 740 });
  const check = async (what) => assert.deepEqual(await wordsBrokenInTheMiddle(page), [], what);
  await check('at start');
  await computeInPage(page, '500');
  await check('with the message');
  await computeInPage(page, 'abc');
  await check('with the message for no number');
  await computeInPage(page, '100');
  await check('with the result');
  await setSwitches(page, 0b0001);
  await check('with a span');
  await setSwitches(page, 0);
  await check('with the setting that has no span');
  await convertInPage(page, '280,9775');
  await check('with a temperature and its note');
  await convertInPage(page, '500');
  await check('with the check\'s message');
  await page.evaluate((note) => {
    window.scrollTo(0, 0);
    document.getElementById('update').classList.add('shown');
    document.getElementById('update-note').textContent = note;
    document.getElementById('reload').hidden = false;
  }, (await readPageNotes()).newVersion);
  await check('with the notice of a new version');
});

// Where the element `selector` finds is against the visual viewport: 'visible' when all
// of its height lies in it.
function placeInSight(page, selector) {
  return page.evaluate((wanted) => {
    const box = document.querySelector(wanted).getBoundingClientRect();
    const view = window.visualViewport;
    if (box.top < view.offsetTop - 0.5) return `above by ${view.offsetTop - box.top}`;
    const below = box.bottom - (view.offsetTop + view.height);
    return below > 0.5 ? `below by ${below}` : 'visible';
  }, selector);
}

test('after Enter or "o.k." the result or message is in sight above the keyboard, the focus unmoved', async () => {
  // The on-screen keyboard leaves the top 400 of 740 pixels: the visual viewport, zoomed to
  // that height, over the top of the page.
  const keyboardUp = 740 / 400;
  const cases = [
    { textSize: 1, zoom: keyboardUp, text: '100', press: 'Enter', shown: '#resistance-line' },
    { textSize: 2, zoom: keyboardUp, text: '100', press: 'Enter', shown: '#resistance-line' },
    { textSize: 2, zoom: 1, text: '100', press: 'o.k.', shown: '#resistance-line' },
    { textSize: 2, zoom: keyboardUp, text: range.firstAbove, press: 'Enter', shown: '#message' },
    // The device check's field, further down the page.
    { field: 'measured', textSize: 2, zoom: keyboardUp, text: '138,5055', press: 'Enter', shown: '#temperature-answer' },
    { field: 'measured', textSize: 1, zoom: keyboardUp, text: '280,9775', press: 'Enter', shown: '#temperature-note' },
    { field: 'measured', textSize: 2, zoom: keyboardUp, text: 'abc', press: 'Enter', shown: '#temperature-message' },
  ];
  for (const { field = 'temperature', textSize, zoom, text, press, shown } of cases) {
    const where = `${field} ${text} ${press} at ${textSize * 100} % text, zoom ${zoom}`;
    const { page, cdp } = await phonePage({ textSize });
    await page.focus(`#${field}`);
    await page.keyboard.type(text);
    if (zoom !== 1) await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: zoom });
    const focusBefore = press === 'Enter' ? field : 'compute';
    if (press === 'Enter') await page.keyboard.press('Enter');
    else await page.click('#compute');
    await page.waitForSelector(shown, { state: 'visible' });
    assert.equal(await placeInSight(page, shown), 'visible', where);
    assert.equal(await page.evaluate(() => document.activeElement.id), focusBefore, where);
    await page.context().close();
  }
});

test('the field offers a keyboard for numbers and a sign button', async () => {
  const { page } = await phonePage();
  // inputmode="decimal" brings up a number pad, which on many phones has no minus key.
  assert.equal(await page.getAttribute('#temperature', 'inputmode'), 'decimal');
  await page.tap('#temperature');
  await page.keyboard.type('120');
  await page.tap('#sign');
  assert.equal(await page.inputValue('#temperature'), '-120');
});

async function axeViolations(page) {
  // Evaluated, not added as a script element, which the page's policy would refuse.
  await page.evaluate(await readFile(axeSource, 'utf8'));
  const results = await page.evaluate(() => window.axe.run(document));
  return results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
}

test('axe-core finds no violation, and the live region holds what was computed', async () => {
  const { page } = await phonePage();
  assert.deepEqual(await axeViolations(page), [], 'at start');
  await computeInPage(page, range.firstAbove);
  // The live region's text without the no-break space after every other one (see
  // hearing.test.mjs).
  const status = async () => (await page.textContent('[role="status"]')).replace(/\u00A0$/, '');
  assert.equal(await status(), messages[1]);
  assert.deepEqual(await axeViolations(page), [], 'with the message');
  await computeInPage(page, '100');
  assert.equal(await status(),
    '138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.');
  assert.deepEqual(await axeViolations(page), [], 'with the result');
  await setSwitches(page, 0b0001);
  assert.equal(await status(), 'Schalt-Temperatur von +83 °C bis +128 °C');
  assert.deepEqual(await axeViolations(page), [], 'with a span');
  await convertInPage(page, '280,9775');
  assert.equal(await status(), `500,00 °C. ${checkMessages.notSettable}.`);
  assert.deepEqual(await axeViolations(page), [], 'with a temperature and its note');
  await convertInPage(page, '500');
  assert.equal(await status(), checkMessages[1]);
  assert.deepEqual(await axeViolations(page), [], 'with the check\'s message');
  await page.setViewportSize({ width: 1024, height: 768 });
  assert.deepEqual(await axeViolations(page), [], 'on a desktop');
});
