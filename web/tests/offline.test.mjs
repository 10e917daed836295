// Offline and from one file: once opened, the hosted page works with its server gone; the
// single file works from file:// with nothing fetched from anywhere; both with the device
// check and the list of measuring points too, whose module neither loads before the list
// is used.
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import {
  checkState, computeInPage, convertInPage, launchBrowser, pageState, serve, setSwitches, singleFile, siteDir,
} from './helpers.mjs';

// The device check's answers for SW1 unten and the rest oben, and for 138,5055 Ohm, with
// the decimal sign of `decimal`.
async function checkDevice(page, decimal = ',') {
  await setSwitches(page, 0b0001);
  await convertInPage(page, `138${decimal}5055`);
  const shown = await checkState(page);
  return [shown.span, shown.temperature];
}
const checked = (decimal = ',') => ['Schalt-Temperatur von +83 °C bis +128 °C', `100${decimal}00 °C`];

// The list's rows for one point at 100 °C, pasted and computed: IEC 60751's 138.5055 Ohm,
// and SW1 unten, the rest oben, the setting whose span the device check gives above.
async function listInPage(page) {
  await page.fill('#list-text', 'Messstelle;Temperatur\nTT 1;100\n');
  await page.click('#list-compute');
  await page.waitForSelector('#list-rows tr');
  return page.$$eval('#list-rows tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
}
const listed = (decimal = ',') => [['TT 1', '100', `138${decimal}5055`, 'unten', 'oben', 'oben', 'oben', '']];

// The page's own requests for the list's module so far (not its worker's).
const sheetModuleLoads = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .filter((entry) => /\/orvik-sheet\.[0-9a-f]+\.wasm-gzip$/.test(entry.name)).length);

test('installable: the manifest has its id and names icons of 192 and 512 pixels, which the files are', async () => {
  const manifest = JSON.parse(await readFile(join(siteDir, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.id, '/orvik-config');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  const icons = [];
  for (const icon of manifest.icons) {
    const png = await readFile(join(siteDir, icon.src));
    // A PNG's header chunk gives width and height right after its signature.
    assert.equal(png.toString('latin1', 12, 16), 'IHDR', icon.src);
    assert.equal(icon.sizes, `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.src);
    icons.push(`${icon.sizes} ${icon.purpose}`);
  }
  // The maskable one for launchers that cut icons to a shape of their own.
  assert.deepEqual(icons.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
  const page = await readFile(join(siteDir, 'index.html'), 'utf8');
  assert.match(page, /<link rel="manifest" href="manifest.webmanifest">/);
});

test('load, stop the server, reload, compute, and the list\'s module only once the list is used', async () => {
  const server = await serve(siteDir);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ locale: 'de-DE' });
    const page = await context.newPage();
    await page.goto(server.url);
    // After the first answer the worker caches every file, then takes the page over.
    await computeInPage(page, '100');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.equal(await sheetModuleLoads(page), 0, 'the page loaded the list module before the list was used');
    // Asked for once, by the worker caching it.
    assert.equal(server.requests.filter((path) => path.startsWith('/orvik-sheet.')).length, 1, server.requests.join(' '));
    await server.close();
    const gone = await page.evaluate((url) => fetch(`${url}nothing-cached`).then(() => 'answered', () => 'failed'),
      server.url);
    assert.equal(gone, 'failed', 'the server still answers');

    await page.reload();
    await computeInPage(page, '25');
    let shown = await pageState(page);
    assert.equal(shown.resistance, '109,7347');
    assert.deepEqual(await checkDevice(page), checked(), 'the device check offline');
    assert.equal(await sheetModuleLoads(page), 0);
    assert.deepEqual(await listInPage(page), listed(), 'the list offline');
    assert.equal(await sheetModuleLoads(page), 1);

    // A new tab, as after the phone's browser was closed.
    const again = await context.newPage();
    await again.goto(server.url);
    await computeInPage(again, '-100');
    shown = await pageState(again);
    assert.equal(shown.resistance, '60,25584');
    assert.deepEqual(await checkDevice(again), checked(), 'the device check offline in a new tab');
  } finally {
    await browser.close();
    await server.close();
  }
});

test('the page opened with a query, as from the QR code, works offline', async () => {
  const server = await serve(siteDir);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ locale: 'de-DE' });
    const page = await context.newPage();
    await page.goto(`${server.url}index.html?from=qr`);
    await computeInPage(page, '100');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await server.close();

    for (const address of ['index.html?from=qr', '?from=qr', 'index.html?from=qr&again=1']) {
      const again = await context.newPage();
      await again.goto(`${server.url}${address}`);
      await computeInPage(again, '25');
      assert.equal((await pageState(again)).resistance, '109,7347', address);
      await again.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
});

test('the worker takes no file whose bytes differ from its hash, and the page still works', async () => {
  // The hosted folder with one byte more in an icon the worker caches and the page does
  // not need for an answer: a host or proxy that changed a file.
  const altered = await mkdtemp(join(tmpdir(), 'orvik-page-altered-'));
  const server = await serve(altered);
  const browser = await launchBrowser();
  try {
    await cp(siteDir, altered, { recursive: true });
    const icon = join(altered, 'icon-512.png');
    await writeFile(icon, Buffer.concat([await readFile(icon), Buffer.from([0])]));
    const page = await (await browser.newContext({ locale: 'de-DE' })).newPage();
    // The new worker either installs and activates or, refused, becomes redundant. It is
    // watched from the moment the page registers it: a refused first worker takes its
    // registration along, so it could not be found afterwards.
    await page.addInitScript(() => {
      window.workerOutcome = new Promise((settled) => {
        const workers = navigator.serviceWorker;
        const register = workers.register.bind(workers);
        workers.register = async (...how) => {
          const registration = await register(...how);
          const worker = registration.installing ?? registration.waiting ?? registration.active;
          const settle = () => {
            if (['activated', 'redundant'].includes(worker.state)) settled(worker.state);
          };
          worker.addEventListener('statechange', settle);
          settle();
          return registration;
        };
      });
    });
    await page.goto(server.url);
    await computeInPage(page, '100');
    assert.equal((await pageState(page)).resistance, '138,5055');
    assert.equal(await page.evaluate(() => window.workerOutcome), 'redundant');
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
  } finally {
    await browser.close();
    await server.close();
    await rm(altered, { recursive: true, force: true });
  }
});

test('a visitor who leaves without pressing anything still has the page offline', async () => {
  const server = await serve(siteDir);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ locale: 'de-DE' });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.evaluate(() => window.orvik.calculation);
    // Headless Chromium keeps its pages visible: the page is told it was left, as a
    // phone's browser tells it when another app comes to the front.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await server.close();
    await page.reload();
    await computeInPage(page, '25');
    assert.equal((await pageState(page)).resistance, '109,7347');
  } finally {
    await browser.close();
    await server.close();
  }
});

test('the single file works from file:// and fetches nothing, with and without the browser\'s base64 decoder', async () => {
  const browser = await launchBrowser();
  try {
    for (const decoder of ['Uint8Array.fromBase64', 'a data address']) {
      const context = await browser.newContext({ locale: 'en-US' });
      // Browsers before 2025 have no Uint8Array.fromBase64: the page fetches its data address.
      if (decoder !== 'Uint8Array.fromBase64') await context.addInitScript(() => { delete Uint8Array.fromBase64; });
      await context.addInitScript(() => {
        const fetchAsGiven = window.fetch;
        window.fetchedByPage = [];
        window.fetch = (address, ...rest) => {
          window.fetchedByPage.push(String(address).slice(0, 31));
          return fetchAsGiven(address, ...rest);
        };
      });
      const page = await context.newPage();
      const fetched = [];
      page.on('request', (request) => fetched.push(request.url()));
      const address = pathToFileURL(singleFile).href;
      await page.goto(address);
      await computeInPage(page, '100');
      const shown = await pageState(page);
      assert.equal(shown.resistance, '138.5055', decoder);
      assert.ok(shown.step2 && shown.step3, decoder);
      assert.deepEqual(await checkDevice(page, '.'), checked('.'), decoder);
      // The list's module only once the list is used.
      const dataFetch = 'data:application/gzip;base64,H4';
      const fetches = (modules) => (decoder === 'Uint8Array.fromBase64' ? [] : Array(modules).fill(dataFetch));
      assert.deepEqual(await page.evaluate(() => window.fetchedByPage), fetches(1), decoder);
      assert.deepEqual(await listInPage(page), listed('.'), decoder);
      assert.deepEqual(fetched.filter((url) => url !== address && !url.startsWith('data:')), [], decoder);
      assert.deepEqual(await page.evaluate(() => window.fetchedByPage), fetches(2), decoder);
      await context.close();
    }
  } finally {
    await browser.close();
  }
});
