// The page's three steps as the window has them, in German regional settings.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { basename } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gunzipSync } from 'node:zlib';
import {
  computeInPage, expectedKnobs, messages, pageInputs, pageState, range, readPageNotes, servedSite, singleFile,
  siteModule, withSign,
} from './helpers.mjs';

let page;

const site = servedSite();
beforeEach(async () => {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  page = await context.newPage();
  await page.goto(site.server.url);
});

// SW1 lower, SW2 to SW4 upper.
const knobsAt100 = expectedKnobs(0b0001);

test('at start only step 1 shows, with the focus in the empty field', async () => {
  const shown = await pageState(page);
  assert.deepEqual([shown.message, shown.step2, shown.step3, shown.field], [null, false, false, '']);
  // Autofocus comes just after the page's load event.
  await page.waitForFunction(() => document.activeElement.id === 'temperature', null, { timeout: 2000 });
  assert.equal(await page.textContent('#step1 h2'), '1. Eingabe Schalt-Temperatur');
});

test('the first temperature above the range shows the range message and empties the field; a click into it hides the message', async () => {
  await computeInPage(page, range.firstAbove);
  let shown = await pageState(page);
  assert.equal(shown.message, messages[1]);
  assert.equal(shown.field, '');
  assert.ok(!shown.step2 && !shown.step3);
  assert.equal(shown.announcement, messages[1]);
  await page.click('#temperature');
  shown = await pageState(page);
  assert.equal(shown.message, null);
});

test('100 shows the switches and the resistance', async () => {
  await computeInPage(page, '100');
  const shown = await pageState(page);
  assert.ok(shown.step2 && shown.step3);
  assert.equal(shown.resistance, '138,5055');
  assert.equal(shown.switchWords, 'SW1 unten, SW2 oben, SW3 oben, SW4 oben.');
  assert.equal(await page.textContent('#choice-words'),
    'SW5 nach Wahl: oben Öffner, unten Schließer. SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese.');
  for (const picture of shown.knobs) assert.deepEqual(picture, knobsAt100);
  assert.equal(shown.announcement, '138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.');
});

test('a text that is no number asks for a number, naming the decimal sign read, and stays', async () => {
  await computeInPage(page, '12abc');
  const shown = await pageState(page);
  assert.equal(shown.message, withSign(messages[2], 'Komma'));
  assert.equal(shown.field, '12abc');
});

test('a text longer than the window\'s field holds is refused whole and the field emptied', async () => {
  // The field holds 32767 UTF-16 code units; the reading itself has no limit.
  const capacity = 32767;
  const cases = [
    { text: '1'.repeat(1 << 20), message: messages.tooLong },
    { text: `100${' '.repeat(40000)}`, message: messages.tooLong },
    { text: `-${'0'.repeat(40000)}5`, message: messages.tooLong },
    { text: `100${' '.repeat(capacity - 3)}`, resistance: '138,5055' },
    { text: `100${' '.repeat(capacity - 2)}`, message: messages.tooLong },
    // UTF-16 code units, neither characters nor UTF-8 bytes: 16384 faces are 32768 units,
    // 16383 fit (and are no number).
    { text: '\u{1F600}'.repeat(16384), message: messages.tooLong },
    { text: '\u{1F600}'.repeat(16383), message: withSign(messages[2], 'Komma'), kept: true },
  ];
  for (const { text, message, resistance, kept = false } of cases) {
    const where = `${JSON.stringify(text.slice(0, 8))}… (${text.length})`;
    await computeInPage(page, text);
    const shown = await pageState(page);
    if (message) {
      assert.deepEqual([shown.message, shown.field, shown.step2, shown.announcement],
        [message, kept ? text : '', false, message], where);
    } else {
      assert.deepEqual([shown.message, shown.resistance], [null, resistance], where);
    }
  }
});

// A paste into either field, by Ctrl+V from the clipboard, that would make its text longer
// than the window's field holds: refused as it comes, the text kept, a message shown and
// said; up to the field's capacity (UTF-16 code units, after what is selected is taken
// away and the line breaks a text field drops) it goes in.
test('a paste that would make a field\'s text too long is refused as it comes, the field keeping its text', async () => {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  const capacity = 32767;
  const cases = [
    { field: 'temperature', before: '', pasted: '1'.repeat(capacity), refused: false },
    { field: 'temperature', before: '1', pasted: '1'.repeat(capacity), refused: true },
    { field: 'temperature', before: '12', selectAll: true, pasted: '1'.repeat(capacity), refused: false },
    { field: 'temperature', before: '1', pasted: `${'1'.repeat(capacity - 1)}\n`, refused: false },
    { field: 'temperature', before: '12', pasted: '\u{1F600}'.repeat(16383), refused: true },
    { field: 'temperature', before: '100', pasted: '1'.repeat(1 << 20), refused: true },
    { field: 'measured', before: '138', pasted: ',5055', refused: false },
    { field: 'measured', before: '138,5055', pasted: ' '.repeat(capacity), refused: true },
  ];
  const messageOf = { temperature: '#message', measured: '#temperature-message' };
  for (const { field, before, selectAll = false, pasted, refused } of cases) {
    const where = `${field}: ${JSON.stringify(before)} + ${JSON.stringify(pasted.slice(0, 4))}… (${pasted.length})`;
    await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
    await page.fill(`#${field}`, before);
    if (selectAll) await page.press(`#${field}`, 'ControlOrMeta+A');
    await page.press(`#${field}`, 'ControlOrMeta+V');
    const value = await page.inputValue(`#${field}`);
    const message = await page.evaluate((selector) => {
      const element = document.querySelector(selector);
      return element.hidden ? null : element.textContent;
    }, messageOf[field]);
    const said = (await pageState(page)).announcement;
    if (refused) {
      assert.deepEqual([value, message, said], [before, messages.pasteTooLong, messages.pasteTooLong], where);
    } else {
      // Compared, not printed: the texts are long.
      const expected = `${selectAll ? '' : before}${pasted.replace('\n', '')}`;
      assert.deepEqual([value === expected, value.length, message], [true, expected.length, null], where);
    }
  }
});

test('nothing stale: a click into the field or typing hides the result, the text stays', async () => {
  await computeInPage(page, '100');
  await page.click('#temperature');
  let shown = await pageState(page);
  assert.deepEqual([shown.step2, shown.step3, shown.field, shown.announcement], [false, false, '100', '']);

  await page.click('#compute');
  await page.focus('#temperature');
  await page.keyboard.press('Backspace');
  shown = await pageState(page);
  assert.deepEqual([shown.step2, shown.step3, shown.field, shown.announcement], [false, false, '10', '']);
});

test('after an error, Tab to the field, typing and "o.k." show the result', async () => {
  await computeInPage(page, range.firstAbove);
  await page.focus('#compute');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'temperature');
  await page.keyboard.type('100');
  await page.click('#compute');
  const shown = await pageState(page);
  assert.ok(shown.step2 && shown.step3);
  assert.equal(shown.resistance, '138,5055');
});

test('Enter in the field computes, as the phone keyboard\'s key does', async () => {
  await page.focus('#temperature');
  await page.keyboard.type(range.highest);
  await page.keyboard.press('Enter');
  const shown = await pageState(page);
  assert.equal(shown.resistance, '273,6218');
  for (const picture of shown.knobs) assert.deepEqual(picture, expectedKnobs(0b1111));
});

test('the sign button makes a temperature negative and back, keeping the focus in the field', async () => {
  await page.focus('#temperature');
  await page.keyboard.type('50');
  await page.click('#sign');
  assert.equal(await page.inputValue('#temperature'), '-50');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'temperature');
  await page.click('#compute');
  let shown = await pageState(page);
  assert.equal(shown.resistance, '80,30628');
  await page.click('#sign');
  shown = await pageState(page);
  assert.equal(shown.field, '50');
  assert.ok(!shown.step2, 'a changed sign is a new temperature');
});

test('two settings one after the other: the knobs show only the latest', async () => {
  await computeInPage(page, range.lowest);
  await computeInPage(page, range.highest);
  let shown = await pageState(page);
  for (const picture of shown.knobs) assert.deepEqual(picture, expectedKnobs(0b1111));
  await computeInPage(page, range.lowest);
  shown = await pageState(page);
  for (const picture of shown.knobs) assert.deepEqual(picture, expectedKnobs(0b1000));
});

test('"o.k." twice with the same text: the same picture and value, announced anew', async () => {
  await computeInPage(page, '100');
  const first = await pageState(page);
  await page.evaluate(() => { window.firstAnnouncement = document.getElementById('announcement').firstChild; });
  await page.click('#compute');
  assert.deepEqual(await pageState(page), first);
  // Screen readers speak a live region's new nodes; an unchanged text would stay silent.
  assert.ok(await page.evaluate(() => {
    const now = document.getElementById('announcement').firstChild;
    return now !== null && now !== window.firstAnnouncement;
  }));
});

test('group signs typed for one another: both apostrophes in Swiss German, blanks in French', async () => {
  const cases = [
    { locale: 'de-CH', text: '1\u2019000e-1', resistance: '138.5055' },
    { locale: 'de-CH', text: "1'000e-1", resistance: '138.5055' },
    { locale: 'fr-FR', text: '1 000e-1', resistance: '138,5055' },
    { locale: 'fr-FR', text: '1\u00A0000e-1', resistance: '138,5055' },
    { locale: 'fr-FR', text: '1\u202F000e-1', resistance: '138,5055' },
  ];
  for (const { locale, text, resistance } of cases) {
    const context = await site.browser.newContext({ locale });
    const here = await context.newPage();
    await here.goto(site.server.url);
    await computeInPage(here, text);
    const shown = await pageState(here);
    assert.deepEqual([shown.message, shown.resistance], [null, resistance], `${locale} ${JSON.stringify(text)}`);
    await context.close();
  }
});

test('without its module the page says that the calculation is not available', async () => {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  await context.route('**/orvik-calc.*.wasm-gzip', (route) => route.fulfill({ status: 404, body: '' }));
  const broken = await context.newPage();
  await broken.goto(site.server.url);
  await computeInPage(broken, '100');
  const shown = await pageState(broken);
  assert.match(shown.message, /^Die Rechnung ist nicht verfügbar: .*404/);
  assert.ok(!shown.step2 && !shown.step3);
  await context.close();
});

// The modules travel gzip-compressed, whatever the server does (make_page.mjs): the calculation's
// as served is gzip (its magic 1f 8b), smaller than the module and decompressing to it.
test('the hosted module is served gzip-compressed: smaller than the module, and the module decompressed', async () => {
  const [served, raw] = await Promise.all([readFile(siteModule()), readFile(pageInputs().module)]);
  assert.deepEqual([...served.subarray(0, 2)], [0x1f, 0x8b]);
  assert.ok(served.length < raw.length, `${served.length} bytes served for a module of ${raw.length}`);
  assert.ok(gunzipSync(served).equals(raw));
});

// A server or proxy that takes the gzip for a transfer encoding hands the page (and its
// worker) the module decompressed: the page computes with it, and the worker keeps it.
test('the page computes, and keeps offline, with its module sent decompressed', async () => {
  const raw = await readFile(pageInputs().module);
  const moduleAddress = `${site.server.url}${basename(siteModule())}`;
  await page.context().route(moduleAddress, (route) => route.fulfill({ body: raw, contentType: 'application/wasm' }));
  await page.reload();
  await computeInPage(page, '100');
  const shown = await pageState(page);
  assert.deepEqual([shown.message, shown.resistance], [null, '138,5055']);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const kept = await page.evaluate(async (address) => [...new Uint8Array(
    await (await caches.match(address)).arrayBuffer(), 0, 4)], moduleAddress);
  assert.deepEqual(kept, [0x00, 0x61, 0x73, 0x6d]);
});

// The page's HTML says it itself where the browser cannot run it; the script, started,
// takes that line away. The same in the single file.
test('a browser that cannot run the page says so in a line of the page: scripts off, no WebAssembly or no DecompressionStream', async () => {
  const notes = await readPageNotes();
  const single = pathToFileURL(singleFile).href;
  const cases = [
    { how: 'scripts off', options: { javaScriptEnabled: false }, shown: [notes.scriptOff] },
    { how: 'scripts off, the single file', address: single, options: { javaScriptEnabled: false }, shown: [notes.scriptOff] },
    { how: 'no WebAssembly', without: 'WebAssembly', shown: [notes.browserUnsupported] },
    { how: 'no WebAssembly, the single file', address: single, without: 'WebAssembly', shown: [notes.browserUnsupported] },
    { how: 'no DecompressionStream', without: 'DecompressionStream', shown: [notes.browserUnsupported] },
    { how: 'all there', shown: [] },
    { how: 'all there, the single file', address: single, shown: [] },
  ];
  for (const { how, address = site.server.url, options = {}, without, shown } of cases) {
    const context = await site.browser.newContext({ locale: 'de-DE', ...options });
    try {
      if (without) await context.addInitScript((name) => { delete globalThis[name]; }, without);
      const opened = await context.newPage();
      await opened.goto(address);
      // The script, where it runs, has started.
      if (options.javaScriptEnabled !== false) await opened.waitForFunction(() => window.orvik !== undefined);
      const messagesShown = await opened.locator('.message').evaluateAll((elements) => elements
        .filter((element) => element.getClientRects().length > 0)
        .map((element) => element.textContent.replace(/\u00AD/g, '')));
      assert.deepEqual(messagesShown, shown, how);
    } finally {
      await context.close();
    }
  }
});

test('typed on while the module still loads: no answer for the old text', async () => {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  let release;
  const held = new Promise((done) => { release = done; });
  await context.route('**/orvik-calc.*.wasm-gzip', async (route) => {
    await held;
    await route.continue();
  });
  const slow = await context.newPage();
  await slow.goto(site.server.url);
  await computeInPage(slow, '100');
  await slow.fill('#temperature', '1000');
  release();
  await slow.evaluate(() => window.orvik.calculation);
  let shown = await pageState(slow);
  assert.deepEqual([shown.message, shown.step2, shown.field], [null, false, '1000']);
  await slow.click('#compute');
  shown = await pageState(slow);
  assert.equal(shown.message, messages[1]);
  await context.close();
});
