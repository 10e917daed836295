// The answer kept: the screen stays on while a result is shown, the page's address carries
// the temperature typed (reload, Back, a link opened fresh show the same answer), and
// "Teilen" hands the answer and the address on, through the share sheet or the clipboard.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import {
  computeInPage, messages, pageState, range, servedSite, singleFile, withSign,
} from './helpers.mjs';

const site = servedSite();

// 100 °C and +25 °C as IEC 60751 gives them (138,5055 Ohm, 109,7347 Ohm), with the switches
// the window sets for 100 °C.
const at100 = { resistance: '138,5055', field: '100' };
const sentenceAt100 = '100 °C: 138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.';
const copied = 'Link und Ergebnis sind in die Zwischenablage kopiert';

async function newPage(initScript, argument) {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  if (initScript) await context.addInitScript(initScript, argument);
  return context.newPage();
}

// The answer's part of what the page shows.
async function answerShown(page) {
  const shown = await pageState(page);
  return { message: shown.message, step3: shown.step3, resistance: shown.step3 ? shown.resistance : null,
    field: shown.field };
}

// Tells the page it was hidden or shown again, as a phone's browser does when another app
// comes to the front (headless Chromium keeps its pages visible).
function setVisibility(page, state) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

// A wake lock that records each request and release in window.wakeLog; `refuse` makes
// each request fail, as a browser in power saving does.
function stubWakeLock(refuse) {
  window.wakeLog = [];
  const request = async (type) => {
    window.wakeLog.push(`request ${type}`);
    if (refuse) throw new DOMException('refused', 'NotAllowedError');
    const lock = new EventTarget();
    lock.release = async () => {
      window.wakeLog.push('release');
      lock.dispatchEvent(new Event('release'));
    };
    return lock;
  };
  Object.defineProperty(navigator, 'wakeLock', { value: { request }, configurable: true });
}

const logIs = (page, expected) => page.waitForFunction((wanted) => JSON.stringify(window.wakeLog) === wanted,
  JSON.stringify(expected));

test('the screen lock: taken with a result, let go when it goes or the page is hidden, taken again on return', async () => {
  const page = await newPage(stubWakeLock, false);
  await page.goto(site.server.url);
  // Hidden and shown again without a result: no lock.
  await setVisibility(page, 'hidden');
  await setVisibility(page, 'visible');
  await computeInPage(page, '100');
  await logIs(page, ['request screen']);
  await setVisibility(page, 'hidden');
  await logIs(page, ['request screen', 'release']);
  await setVisibility(page, 'visible');
  await logIs(page, ['request screen', 'release', 'request screen']);
  // An edit of the field takes the result away, and the lock with it; hidden and shown
  // again then takes none.
  await page.type('#temperature', '0');
  await logIs(page, ['request screen', 'release', 'request screen', 'release']);
  await setVisibility(page, 'hidden');
  await setVisibility(page, 'visible');
  await computeInPage(page, '25');
  await logIs(page, ['request screen', 'release', 'request screen', 'release', 'request screen']);
  // A message instead of a result lets go too.
  await computeInPage(page, 'abc');
  await logIs(page, ['request screen', 'release', 'request screen', 'release', 'request screen', 'release']);
  assert.equal((await pageState(page)).message, withSign(messages[2], 'Komma'));
  await page.context().close();
});

test('without a wake lock, or with one refused, the result shows all the same', async () => {
  for (const [browser, stub] of [
    ['none', () => Object.defineProperty(navigator, 'wakeLock', { value: undefined, configurable: true })],
    ['refusing', stubWakeLock],
  ]) {
    const page = await newPage(stub, true);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(site.server.url);
    await computeInPage(page, '100');
    await page.waitForFunction(() => !document.getElementById('step3').hidden);
    assert.deepEqual(await answerShown(page), { message: null, step3: true, ...at100 }, browser);
    if (browser === 'refusing') await logIs(page, ['request screen']);
    assert.deepEqual(errors, [], browser);
    await page.context().close();
  }
});

test('the address: each "o.k." with a result replaces it, reload and Back show the answer, a message clears it', async () => {
  const page = await newPage();
  await page.goto(site.server.url);
  const entries = await page.evaluate(() => window.history.length);
  await computeInPage(page, '25');
  await computeInPage(page, '+10');
  await computeInPage(page, '100');
  await page.waitForFunction(() => window.location.hash === '#t=100');
  assert.equal(await page.evaluate(() => window.history.length), entries, 'each "o.k." added to the history');

  await page.reload();
  await page.waitForFunction(() => !document.getElementById('step3').hidden);
  assert.deepEqual(await answerShown(page), { message: null, step3: true, ...at100 });

  await page.goto(`${site.server.url}manifest.webmanifest`);
  await page.goBack();
  await page.waitForFunction(() => !document.getElementById('step3').hidden);
  assert.deepEqual(await answerShown(page), { message: null, step3: true, ...at100 });
  assert.equal(new URL(page.url()).hash, '#t=100');

  // Changed in the address bar: the new answer.
  await page.evaluate(() => { window.location.hash = '#t=%2B25'; });
  await page.waitForFunction(() => document.getElementById('resistance').textContent === '109,7347');
  assert.equal((await answerShown(page)).field, '+25');

  await computeInPage(page, range.firstAbove);
  await page.waitForFunction(() => window.location.hash === '');
  await page.reload();
  await page.evaluate(() => window.orvik.calculation);
  assert.deepEqual(await answerShown(page), { message: null, step3: false, resistance: null, field: '' });
  await page.context().close();
});

test('a link opened fresh shows its answer; hostile addresses give the message or nothing', async () => {
  const nothing = { message: null, step3: false, resistance: null, field: '' };
  const cases = [
    ['#t=100', { message: null, step3: true, ...at100 }],
    ['#t=-100', { message: null, step3: true, resistance: '60,25584', field: '-100' }],
    // A text that is no number stays in the field, to be corrected, as typed text does.
    ['#t=%00', { ...nothing, message: withSign(messages[2], 'Komma'), field: '\u0000' }],
    ['#t=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E',
      { ...nothing, message: withSign(messages[2], 'Komma'), field: '<img src=x onerror=alert(1)>' }],
    // Digits that would be out of the range if they were read at all.
    [`#t=${'1'.repeat(40000)}`, { ...nothing, message: messages.tooLong }],
    ['#t=%E0%A4%A', nothing],
    ['#t=1%', nothing],
    ['#x=100', nothing],
  ];
  for (const [fragment, expected] of cases) {
    const page = await newPage();
    const dialogs = [];
    page.on('dialog', (dialog) => { dialogs.push(dialog.message()); dialog.dismiss(); });
    await page.goto(`${site.server.url}${fragment}`);
    await page.evaluate(() => window.orvik.calculation);
    if (expected.step3 || expected.message) {
      await page.waitForFunction(() => !document.getElementById('step3').hidden
        || !document.getElementById('message').hidden);
    }
    assert.deepEqual(await answerShown(page), expected, fragment.slice(0, 40));
    assert.deepEqual(dialogs, [], fragment.slice(0, 40));
    await page.context().close();
  }
});

// Each text the live region is given, in order (without the no-break space after every
// other text, for Orca: see hearing.test.mjs).
function recordAnnouncements() {
  window.announced = [];
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((changes) => {
      for (const change of changes) change.addedNodes.forEach((node) => window.announced.push(node.textContent));
    }).observe(document.getElementById('announcement'), { childList: true, subtree: true });
  });
}

test('"Teilen" hands title, answer and address to the share sheet', async () => {
  const page = await newPage(() => {
    window.sharedData = [];
    Object.defineProperty(navigator, 'share', {
      value: async (data) => { window.sharedData.push(data); },
      configurable: true,
    });
    Object.defineProperty(navigator, 'canShare', { value: () => true, configurable: true });
  });
  await page.goto(site.server.url);
  await computeInPage(page, '100');
  await page.click('#share');
  await page.waitForFunction(() => window.sharedData.length === 1);
  assert.deepEqual(await page.evaluate(() => window.sharedData),
    [{ title: await page.title(), text: sentenceAt100, url: `${site.server.url}#t=100` }]);
  assert.notEqual(await page.title(), '');
  await page.context().close();
});

test('without a share sheet "Teilen" copies answer and address, and says so once', async () => {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.server.url });
  await context.addInitScript(() => {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
  });
  await context.addInitScript(recordAnnouncements);
  const page = await context.newPage();
  await page.goto(site.server.url);
  await computeInPage(page, '100');
  await page.click('#share');
  await page.waitForFunction((text) => document.getElementById('announcement').textContent === text, copied);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${sentenceAt100}\n${site.server.url}#t=100`);
  // Shown with the soft hyphens at which the page lets long words break.
  assert.equal((await page.textContent('#shared')).replace(/\u00AD/g, ''), copied);
  const announced = (await page.evaluate(() => window.announced)).map((text) => text.replace(/\u00A0$/, ''));
  assert.deepEqual(announced, [sentenceAt100.replace(/^100 °C: /, ''), copied]);
  await context.close();
});

test('with neither a share sheet nor a clipboard there is no "Teilen"', async () => {
  const page = await newPage(() => {
    delete Navigator.prototype.share;
    delete Navigator.prototype.clipboard;
  });
  await page.goto(site.server.url);
  await computeInPage(page, '100');
  await page.waitForFunction(() => !document.getElementById('step3').hidden);
  assert.equal(await page.isVisible('#share'), false);
  await page.context().close();
});

test('the single file keeps its answer in the address on file:// too', async () => {
  const page = await newPage();
  const address = pathToFileURL(singleFile).href;
  await page.goto(address);
  await computeInPage(page, '100');
  await page.waitForFunction(() => window.location.hash === '#t=100');
  await page.reload();
  await page.waitForFunction(() => !document.getElementById('step3').hidden);
  assert.deepEqual(await answerShown(page), { message: null, step3: true, ...at100 });
  const fresh = await newPage();
  await fresh.goto(`${address}#t=%2B25`);
  await fresh.waitForFunction(() => !document.getElementById('step3').hidden);
  assert.equal((await answerShown(fresh)).resistance, '109,7347');
  await page.context().close();
  await fresh.context().close();
});
