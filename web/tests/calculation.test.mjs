// The page's calculation against the native build: a table of texts typed into the page in
// four browser languages, and the large generated set compared inside the page, bit for
// bit, with the outputs web_reference_outputs wrote at build time.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  computeInPage, expectedKnobs, messages, pageState, readReference, servedSite,
} from './helpers.mjs';

const site = servedSite();
let reference;

before(async () => {
  reference = await readReference();
});

test('the page reads the separators of the browser language', async () => {
  for (const { language, decimal, group } of reference.languages) {
    const context = await site.browser.newContext({ locale: language });
    const page = await context.newPage();
    await page.goto(site.server.url);
    assert.deepEqual(await page.evaluate(() => window.orvik.separators), { decimal, group }, language);
    await context.close();
  }
});

test('typed texts give what the native library gives, in every language', async () => {
  const expectedByText = new Map(reference.cases.map(([text, , results]) => [text, results]));
  // One page per language, side by side.
  await Promise.all(reference.languages.map(async ({ language }, languageIndex) => {
    const context = await site.browser.newContext({ locale: language });
    const page = await context.newPage();
    await page.goto(site.server.url);
    for (const text of reference.table) {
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
        assert.equal(shown.message, messages[outcome], where);
        assert.equal(shown.field, '', where);
        assert.ok(!shown.step2 && !shown.step3, where);
      }
    }
    await context.close();
  }));
});

test('the generated set gives the native results bit for bit inside the page', async (t) => {
  const page = await site.browser.newPage();
  await page.goto(site.server.url);
  const { compared, mismatches } = await page.evaluate(async ({ cases, languages }) => {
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
    for (const [text, leading, results] of cases) {
      const leadingHere = doubleBits(calculation.readLeadingNumber(text));
      if (leadingHere !== leading) wrong.push({ text, leading, leadingHere });
      languages.forEach((separators, i) => {
        const result = calculation.compute(text, separators);
        const here = result.outcome === 'setting'
          ? [0, result.resistanceText,
            result.lowerKnobs.reduce((mask, lower, bit) => mask | (lower ? 1 << bit : 0), 0),
            floatBits(result.resistance)]
          : [result.outcome === 'outOfRange' ? 1 : 2];
        if (JSON.stringify(here) !== JSON.stringify(results[i])) {
          wrong.push({ text, language: separators.language, native: results[i], here });
        }
        count += 1;
      });
    }
    return { compared: count, mismatches: wrong.slice(0, 10) };
  }, reference);
  t.diagnostic(`${reference.cases.length} texts × ${reference.languages.length} separator sets: ${compared} results compared`);
  assert.deepEqual(mismatches, []);
  assert.equal(compared, reference.cases.length * reference.languages.length);
  await page.close();
});
