// The page's calculation against the window's: each language's typed texts typed into the
// page, and the whole corpus computed inside the page, with the separators the page takes
// from the browser's language, bit for bit against what the window's calculation gives
// with Qt's separators for that language (tools/window_outcomes wrote reference.json at
// build time); the same for the device check's resistance field over the corpus read as
// resistances (window_outcomes --resistances, resistances.json). No expected outcome comes
// from the page's own code.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  checkMessages, checkState, computeInPage, convertInPage, expectedKnobs, messages, pageState,
  readReference, readResistanceReference, servedSite, withSign,
} from './helpers.mjs';

const site = servedSite();
let reference;
let resistances;

before(async () => {
  [reference, resistances] = await Promise.all([readReference(), readResistanceReference()]);
});

// The page in the browser language `language`, loaded.
async function pageIn(language) {
  const context = await site.browser.newContext({ locale: language });
  const page = await context.newPage();
  await page.goto(site.server.url);
  return { context, page };
}

// What Chromium's Intl gives for each language (CLDR's data; for Swiss German U+0027,
// where Qt's and Windows' data have U+2019).
const browserSeparators = {
  'de-DE': { decimal: ',', group: '.' },
  'en-US': { decimal: '.', group: ',' },
  'fr-FR': { decimal: ',', group: '\u202F' },
  'de-CH': { decimal: '.', group: "'" },
  'pl-PL': { decimal: ',', group: '\u00A0' },
  'it-IT': { decimal: ',', group: '.' },
};

test('the page reads the separators of the browser language', async () => {
  for (const { language } of reference.languages) {
    const { context, page } = await pageIn(language);
    assert.deepEqual(await page.evaluate(() => window.orvik.separators), browserSeparators[language], language);
    await context.close();
  }
});

test('typed texts give what the window gives, in every language', async () => {
  const expectedByText = new Map(reference.cases.map(([text, , results]) => [text, results]));
  // One page per language, side by side.
  await Promise.all(reference.languages.map(async ({ language }, languageIndex) => {
    const { context, page } = await pageIn(language);
    for (const text of reference.typed.page) {
      const [outcome, resistanceText, lowerKnobs] = expectedByText.get(text)[languageIndex];
      await computeInPage(page, text);
      const shown = await pageState(page);
      const where = `${language} ${JSON.stringify(text)}`;
      if (outcome === 0) {
        assert.equal(shown.message, null, where);
        assert.ok(shown.step2 && shown.step3, where);
        assert.equal(shown.resistance, resistanceText, where);
        for (const picture of shown.knobs) assert.deepEqual(picture, expectedKnobs(lowerKnobs), where);
        assert.equal(shown.announcement, `${resistanceText} Ohm. ${shown.switchWords}`, where);
      } else {
        // A text that is no number stays, and the message names the sign read.
        const notANumber = outcome === 2;
        const sign = browserSeparators[language].decimal === ',' ? 'Komma' : 'Punkt';
        assert.equal(shown.message, notANumber ? withSign(messages[2], sign) : messages[outcome], where);
        assert.equal(shown.field, notANumber ? text : '', where);
        assert.ok(!shown.step2 && !shown.step3, where);
      }
    }
    await context.close();
  }));
});

// The corpus goes into a page as one JSON text: Playwright passes a string at once, where
// it would walk an array of arrays element by element (some 9 s a page).
test('the whole corpus gives the window\'s outcomes bit for bit inside the page', async (t) => {
  const { cases } = reference;
  const casesJson = JSON.stringify(cases);
  const counts = await Promise.all(reference.languages.map(async ({ language }, column) => {
    const { context, page } = await pageIn(language);
    const { compared, mismatches } = await page.evaluate(async ({ json, column: index }) => {
      const all = JSON.parse(json);
      const calculation = await window.orvik.calculation;
      const bits = new DataView(new ArrayBuffer(8));
      const doubleBits = (value) => {
        bits.setFloat64(0, value);
        return bits.getBigUint64(0).toString(16).padStart(16, '0');
      };
      const floatBits = (value) => {
        bits.setFloat32(0, value);
        return bits.getUint32(0);
      };
      let count = 0;
      const wrong = [];
      for (const [text, leading, results] of all) {
        const leadingHere = doubleBits(calculation.readLeadingNumber(text));
        if (leadingHere !== leading) wrong.push({ text: text.slice(0, 60), leading, leadingHere });
        // The page's own separators, as it computes what is typed.
        const result = calculation.compute(text, window.orvik.separators);
        const here = result.outcome === 'setting'
          ? [0, result.resistanceText,
            result.lowerKnobs.reduce((mask, lower, bit) => mask | (lower ? 1 << bit : 0), 0),
            floatBits(result.resistance)]
          : [result.outcome === 'outOfRange' ? 1 : 2];
        if (JSON.stringify(here) !== JSON.stringify(results[index])) {
          wrong.push({ text: text.slice(0, 60), window: results[index], here });
        }
        count += 1;
      }
      return { compared: count, mismatches: wrong.slice(0, 10) };
    }, { json: casesJson, column });
    assert.deepEqual(mismatches, [], language);
    await context.close();
    return compared;
  }));
  t.diagnostic(`${cases.length} texts × ${reference.languages.length} languages`);
  assert.deepEqual(counts, reference.languages.map(() => cases.length));
});

test('typed resistances give the window\'s temperatures and messages, in every language', async () => {
  const expectedByText = new Map(resistances.cases.map(([text, , results]) => [text, results]));
  await Promise.all(resistances.languages.map(async ({ language }, languageIndex) => {
    const { context, page } = await pageIn(language);
    for (const text of resistances.typed.resistances) {
      const [outcome, temperatureText, settable] = expectedByText.get(text)[languageIndex];
      await convertInPage(page, text);
      const shown = await checkState(page);
      const where = `${language} ${JSON.stringify(text)}`;
      if (outcome === 0) {
        assert.deepEqual([shown.temperature, shown.note, shown.message],
          [`${temperatureText} °C`, settable ? null : checkMessages.notSettable, null], where);
      } else {
        const sign = browserSeparators[language].decimal === ',' ? 'Komma' : 'Punkt';
        assert.deepEqual([shown.temperature, shown.message],
          [null, outcome === 2 ? withSign(checkMessages[2], sign) : checkMessages[outcome]], where);
      }
    }
    await context.close();
  }));
});

test('the whole corpus read as resistances gives the window\'s outcomes inside the page', async (t) => {
  const { cases } = resistances;
  const casesJson = JSON.stringify(cases);
  const counts = await Promise.all(resistances.languages.map(async ({ language }, column) => {
    const { context, page } = await pageIn(language);
    const { compared, mismatches } = await page.evaluate(async ({ json, column: index }) => {
      const all = JSON.parse(json);
      const calculation = await window.orvik.calculation;
      const wrong = [];
      for (const [text, , results] of all) {
        const result = calculation.temperatureOfResistance(text, window.orvik.separators);
        const here = result.outcome === 'temperature'
          ? [0, result.temperatureText, result.inSwitchRange ? 1 : 0]
          : [result.outcome === 'outOfRange' ? 1 : 2];
        if (JSON.stringify(here) !== JSON.stringify(results[index])) {
          wrong.push({ text: text.slice(0, 60), window: results[index], here });
        }
      }
      return { compared: all.length, mismatches: wrong.slice(0, 10) };
    }, { json: casesJson, column });
    assert.deepEqual(mismatches, [], language);
    await context.close();
    return compared;
  }));
  t.diagnostic(`${cases.length} texts × ${resistances.languages.length} languages`);
  assert.deepEqual(counts, resistances.languages.map(() => cases.length));
});
