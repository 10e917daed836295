// The decimal sign the page reads and writes numbers with: shown under the temperature
// field, the browser's by default, chosen with one control and kept on the device; a text
// that is no number stays in the field, and the message names the sign read.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  checkMessages, checkState, computeInPage, convertInPage, messages, pageState, servedSite, withSign,
} from './helpers.mjs';

const site = servedSite();

async function openPage(locale) {
  const context = await site.browser.newContext({ locale });
  const page = await context.newPage();
  await page.goto(site.server.url);
  await page.evaluate(() => window.orvik.calculation);
  return { context, page };
}

// The sign as the page shows it: the label and the chosen option's words.
const shownSign = (page) => page.evaluate(() => {
  const choice = document.getElementById('decimal-sign');
  // As read, without the soft hyphens at which the page lets long words break.
  return `${choice.labels[0].textContent.replace(/\u00AD/g, '')} ${choice.selectedOptions[0]?.textContent ?? ''}`;
});

// IEC 60751: 108,57 Ω at 22 °C, to which 21,5 °C rounds as the window reads it.
const at22 = /^108[.,]57\d*$/;

test('an English browser reads a point: "21,5" is refused naming the point and stays', async () => {
  const { context, page } = await openPage('en-US');
  assert.equal(await shownSign(page), 'Dezimalzeichen: Punkt');
  await computeInPage(page, '21,5');
  const shown = await pageState(page);
  assert.deepEqual([shown.message, shown.field, shown.step2, shown.announcement],
    [withSign(messages[2], 'Punkt'), '21,5', false, withSign(messages[2], 'Punkt')]);
  await convertInPage(page, '138,5055');
  assert.deepEqual([(await checkState(page)).message, (await checkState(page)).field],
    [withSign(checkMessages[2], 'Punkt'), '138,5055']);
  await computeInPage(page, '21.5');
  const read = await pageState(page);
  assert.equal(read.message, null);
  assert.match(read.resistance, at22);
  assert.ok(read.resistance.includes('.'), read.resistance);
  await context.close();
});

test('switched to the comma, "21,5" gives 22 °C\'s answer written with a comma, and the choice outlives a reload', async () => {
  const { context, page } = await openPage('en-US');
  await computeInPage(page, '100');
  assert.ok((await pageState(page)).step2);
  await page.selectOption('#decimal-sign', 'comma');
  // The answer written with the old sign is gone.
  assert.deepEqual([(await pageState(page)).step2, (await pageState(page)).announcement], [false, '']);
  assert.equal(await shownSign(page), 'Dezimalzeichen: Komma');
  assert.deepEqual(await page.evaluate(() => window.orvik.separators), { decimal: ',', group: '.' });

  await computeInPage(page, '22');
  const whole = await pageState(page);
  await computeInPage(page, '21,5');
  const half = await pageState(page);
  assert.equal(half.message, null);
  assert.match(half.resistance, at22);
  assert.ok(half.resistance.includes(','), half.resistance);
  assert.deepEqual(half, { ...whole, field: '21,5' });
  await convertInPage(page, '138,5055');
  assert.equal((await checkState(page)).temperature, '100,00 °C');

  await page.reload();
  await page.evaluate(() => window.orvik.calculation);
  assert.equal(await shownSign(page), 'Dezimalzeichen: Komma');
  await computeInPage(page, '21,5');
  assert.match((await pageState(page)).resistance, /^108,57/);
  await computeInPage(page, '21.5');
  assert.equal((await pageState(page)).message, withSign(messages[2], 'Komma'));
  await context.close();
});

test('a German browser reads the comma by default, with its own separators, and can switch to the point', async () => {
  const { context, page } = await openPage('de-DE');
  assert.equal(await shownSign(page), 'Dezimalzeichen: Komma');
  assert.deepEqual(await page.evaluate(() => window.orvik.separators), { decimal: ',', group: '.' });
  await computeInPage(page, '100');
  assert.equal((await pageState(page)).resistance, '138,5055');
  await page.selectOption('#decimal-sign', 'point');
  assert.deepEqual(await page.evaluate(() => window.orvik.separators), { decimal: '.', group: ',' });
  await computeInPage(page, '100');
  assert.equal((await pageState(page)).resistance, '138.5055');
  await computeInPage(page, '21,5');
  assert.equal((await pageState(page)).message, withSign(messages[2], 'Punkt'));
  await context.close();
});

test('a Swiss browser keeps its own group sign with its own decimal point', async () => {
  const { context, page } = await openPage('de-CH');
  assert.equal(await shownSign(page), 'Dezimalzeichen: Punkt');
  assert.deepEqual(await page.evaluate(() => window.orvik.separators), { decimal: '.', group: "'" });
  await page.selectOption('#decimal-sign', 'comma');
  assert.deepEqual(await page.evaluate(() => window.orvik.separators), { decimal: ',', group: '.' });
  await context.close();
});
