// The page in Debian's Firefox ESR, started once for all of this file: the typed texts give
// what the window gives (reference.json, as calculation.test.mjs takes it) with the comma
// of the German browser and with the point chosen, pressed in turn by Enter and by "o.k.";
// the decimal sign shown and kept; the same text pressed again, without an edit, given to
// the live region again as a text different from the one before, so that each press is
// heard. A press whose answer never comes fails by puppeteer's protocol timeout (180 s).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectedKnobs, launchFirefox, messages, pageState, readReference, serve, siteDir, withSign,
} from './helpers.mjs';

let server;
let firefox;
let reference;

before(async () => {
  [server, firefox, reference] = await Promise.all([serve(siteDir), launchFirefox(), readReference()]);
});
after(async () => {
  await firefox?.close();
  await server?.close();
});

// The page in a context of its own (its own storage), loaded with its calculation.
async function openPage() {
  const context = await firefox.browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.evaluate(() => window.orvik.calculation);
  return { context, page };
}

// Puts `text` into the temperature field as Playwright's fill() does (the value set, an
// input event; typing each key over WebDriver BiDi takes a tenth of a second) unless it is
// null (the field as it stands, the last answer still there), presses Enter
// in it or clicks "o.k." (where the page has it, found in the same call), and waits until
// the live region has the answer of this press, a new node each time.
async function press(page, text, { byEnter }) {
  const okCentre = await page.evaluate((typed) => {
    window.answerBefore = document.getElementById('announcement').firstChild;
    const field = document.getElementById('temperature');
    field.focus();
    if (typed !== null) {
      field.value = typed;
      field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: typed }));
    }
    const button = document.getElementById('compute');
    button.scrollIntoView({ block: 'nearest' });
    const box = button.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }, text);
  if (byEnter) await page.keyboard.press('Enter');
  else await page.mouse.click(okCentre.x, okCentre.y);
  await page.evaluate(() => new Promise((answered) => {
    const region = document.getElementById('announcement');
    const isNew = () => region.firstChild !== null && region.firstChild !== window.answerBefore;
    if (isNew()) answered();
    new MutationObserver((_, observer) => {
      if (isNew()) { observer.disconnect(); answered(); }
    }).observe(region, { childList: true });
  }));
  return pageState(page);
}

// The decimal sign's label and choice as read, without the soft hyphens where the label may
// break on a narrow screen.
const shownSign = (page) => page.evaluate(() => {
  const choice = document.getElementById('decimal-sign');
  return `${choice.labels[0].textContent} ${choice.selectedOptions[0]?.textContent ?? ''}`.replace(/\u00AD/g, '');
});

// Each typed text of the reference against the window's answer for `language`, whose
// separators are the page's at this point.
async function checkTypedTexts(page, language, sign) {
  const column = reference.languages.findIndex((entry) => entry.language === language);
  assert.ok(column >= 0, language);
  const expectedByText = new Map(reference.cases.map(([text, , results]) => [text, results[column]]));
  let index = 0;
  for (const text of reference.typed.page) {
    const byEnter = index % 2 === 0;
    index += 1;
    const [outcome, resistanceText, lowerKnobs] = expectedByText.get(text);
    const shown = await press(page, text, { byEnter });
    const where = `${language} ${JSON.stringify(text.slice(0, 40))} by ${byEnter ? 'Enter' : '"o.k."'}`;
    if (outcome === 0) {
      assert.equal(shown.message, null, where);
      assert.ok(shown.step2 && shown.step3, where);
      assert.equal(shown.resistance, resistanceText, where);
      for (const picture of shown.knobs) assert.deepEqual(picture, expectedKnobs(lowerKnobs), where);
      assert.equal(shown.announcement, `${resistanceText} Ohm. ${shown.switchWords}`, where);
    } else {
      const notANumber = outcome === 2;
      assert.equal(shown.message, notANumber ? withSign(messages[2], sign) : messages[outcome], where);
      assert.equal(shown.field, notANumber ? text : '', where);
      assert.ok(!shown.step2 && !shown.step3, where);
      assert.equal(shown.announcement, shown.message, where);
    }
  }
}

test('Firefox: typed texts give the window\'s answers with the comma, and with the point once chosen, which is kept', async () => {
  const { context, page } = await openPage();
  assert.equal(await shownSign(page), 'Dezimalzeichen: Komma');
  await checkTypedTexts(page, 'de-DE', 'Komma');
  // The point, with the comma as its group sign: an English browser's separators, as the
  // window has them in English.
  await page.select('#decimal-sign', 'point');
  assert.equal(await shownSign(page), 'Dezimalzeichen: Punkt');
  assert.deepEqual(await page.evaluate(() => window.orvik.separators), { decimal: '.', group: ',' });
  await checkTypedTexts(page, 'en-US', 'Punkt');
  await page.reload();
  await page.evaluate(() => window.orvik.calculation);
  assert.equal(await shownSign(page), 'Dezimalzeichen: Punkt');
  await context.close();
});

test('Firefox: the same text pressed again goes to the live region again, as a text different from the one before', async () => {
  const { context, page } = await openPage();
  const german = reference.languages.findIndex((entry) => entry.language === 'de-DE');
  const [outcome, resistanceText] = reference.cases.find(([text]) => text === '100')[2][german];
  assert.equal(outcome, 0);
  const rawAnnouncement = () => page.evaluate(() => document.getElementById('announcement').textContent);
  const said = [];
  for (const [text, byEnter] of [['100', true], [null, false], [null, true]]) {
    const shown = await press(page, text, { byEnter });
    assert.equal(shown.announcement, `${resistanceText} Ohm. ${shown.switchWords}`);
    said.push(await rawAnnouncement());
  }
  assert.notEqual(said[1], said[0]);
  assert.notEqual(said[2], said[1]);
  await context.close();
});
