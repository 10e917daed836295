// The hosted page as a returning visitor meets it, served as static hosts serve files
// (Last-Modified, often Cache-Control: max-age): a new release reaches the visitor by the
// second visit after it, through the browser's HTTP cache, and works offline from then on;
// the page touches no other cache of its origin; a first visit fetches each file once.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import assert from 'node:assert/strict';
import {
  computeInPage, launchBrowser, pageInputs, pageState, phone, readPageNotes, serve, siteDir,
} from './helpers.mjs';

const makePage = new URL('../make_page.mjs', import.meta.url).pathname;
const temporary = await mkdtemp(join(tmpdir(), 'orvik-page-update-'));
let browser;

before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await rm(temporary, { recursive: true, force: true });
});

// A WebAssembly custom section (id 0) named `name` holding `text`: appended to a module,
// it gives a valid module with other bytes. Sizes under 128 take one byte each.
function customSection(name, text) {
  const content = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(text)]);
  assert.ok(content.length < 128);
  return Buffer.concat([Buffer.from([0, content.length]), content]);
}

// A release after this build's, as make_page.mjs makes it from the build's inputs with
// another version and another module.
async function makeRelease(version) {
  const inputs = pageInputs();
  const dir = join(temporary, version);
  const module = join(temporary, `${version}.wasm`);
  await writeFile(module, Buffer.concat([await readFile(inputs.module), customSection('release', version)]));
  await promisify(execFile)(process.execPath, [makePage, '--module', module, '--sheet-module', inputs.sheetModule,
    '--layout', inputs.layout,
    '--icons', ...inputs.icons, '--maskable-icons', ...inputs.maskableIcons, '--version', version,
    '--site', dir, '--single-file', join(temporary, `${version}.html`)]);
  return { dir, version };
}

const built = pageInputs().version;
const release = await makeRelease(`${built}-next`);
const lastYear = new Date('2025-12-01T10:00:00Z');
const yesterday = new Date(Date.now() - 24 * 3600 * 1000);

const shownVersion = async (page) => (await page.textContent('.version')).trim();
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
const cacheNames = (page) => page.evaluate(() => caches.keys());
const moduleRequested = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .map((entry) => new URL(entry.name).pathname).find((path) => path.endsWith('.wasm-gzip')));

for (const caching of [{ cacheControl: 'max-age=600' }, { cacheControl: undefined }]) {
  const served = caching.cacheControl ? `Cache-Control: ${caching.cacheControl}` : 'only Last-Modified';
  test(`a release reaches a returning visitor by the second visit, then offline (${served})`, async () => {
    const server = await serve(siteDir, { ...caching, modified: lastYear });
    const context = await browser.newContext({ locale: 'de-DE' });
    try {
      // Another app on the same origin, and this page hosted in another folder there.
      const elsewhere = await context.newPage();
      await elsewhere.goto(`${server.url}other/`);
      await elsewhere.evaluate(async (otherFolder) => {
        for (const name of ['other-app-v3', `orvik-config ${otherFolder} 0123456789abcdef`]) {
          await (await caches.open(name)).put('/other/data', new Response(name));
        }
      }, `${server.url}other/`);
      const others = await cacheNames(elsewhere);

      // A visitor who computes something; the worker comes after the first answer.
      const first = await context.newPage();
      await first.goto(server.url);
      await computeInPage(first, '100');
      await controlled(first);
      assert.equal(await shownVersion(first), `Version ${built}`);
      const ownOld = (await cacheNames(first)).filter((name) => !others.includes(name));
      assert.equal(ownOld.length, 1, 'one cache of its own');
      await first.close();

      server.publish(release.dir, yesterday);
      const second = await context.newPage();
      await second.goto(server.url);
      await computeInPage(second, '100');
      // The new version has taken over while the page is open: it says so.
      await second.waitForSelector('#update', { state: 'visible' });
      assert.match(await second.textContent('#update'), /neue Version/);
      await server.close();

      const third = await context.newPage();
      await third.goto(server.url);
      assert.equal(await shownVersion(third), `Version ${release.version}`);
      await computeInPage(third, '100');
      assert.equal((await pageState(third)).resistance, '138,5055');
      assert.equal(await moduleRequested(third), `/${await moduleName(release.dir)}`);

      // The button loads the new version into the page that was open, offline too.
      await Promise.all([second.waitForEvent('load'), second.click('#reload')]);
      assert.equal(await shownVersion(second), `Version ${release.version}`);

      const now = await cacheNames(third);
      assert.deepEqual(now.filter((name) => others.includes(name)).sort(), [...others].sort(),
        'the other caches are all there');
      const ownNow = now.filter((name) => !others.includes(name));
      assert.equal(ownNow.length, 1);
      assert.notEqual(ownNow[0], ownOld[0], 'the old version\'s cache is gone');
    } finally {
      await context.close();
      await server.close();
    }
  });
}

test('a first visit, taken over by its worker, tells of no new version', async () => {
  const server = await serve(siteDir);
  const context = await browser.newContext({ locale: 'de-DE' });
  try {
    // Heard after the page's own listener, which the page adds as it starts.
    await context.addInitScript(() => {
      window.takenOver = new Promise((done) => {
        addEventListener('load', () => navigator.serviceWorker.addEventListener('controllerchange', done));
      });
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await computeInPage(page, '100');
    await page.evaluate(() => window.takenOver);
    assert.notEqual(await page.evaluate(() => navigator.serviceWorker.controller), null);
    assert.equal(await page.isVisible('#reload'), false);
  } finally {
    await context.close();
    await server.close();
  }
});

const notes = await readPageNotes();

// Whether the element `selector` finds can be seen: all of its height in the visual
// viewport, and it the topmost thing at its middle; asked again at each frame until it is,
// for up to 300 frames, as the page moves the notice after the viewport's own events.
function seen(page, selector) {
  return page.evaluate(async (wanted) => {
    const state = () => {
      const element = document.querySelector(wanted);
      const box = element.getBoundingClientRect();
      const view = window.visualViewport;
      if (box.top < view.offsetTop - 0.5 || box.bottom > view.offsetTop + view.height + 0.5) {
        return `${box.top}…${box.bottom} outside ${view.offsetTop}…${view.offsetTop + view.height}`;
      }
      const hit = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
      return element.contains(hit) ? 'seen' : `under ${hit?.id || hit?.tagName}`;
    };
    let now = state();
    for (let frame = 0; now !== 'seen' && frame < 300; frame += 1) {
      await new Promise((drawn) => { requestAnimationFrame(drawn); });
      now = state();
    }
    return now;
  }, selector);
}

test('a page left open is told of a new version when it comes back into view, said politely and in sight after "o.k.", the keyboard up or not', async () => {
  const server = await serve(siteDir, { cacheControl: 'max-age=600', modified: lastYear });
  const context = await browser.newContext({ ...phone, locale: 'de-DE' });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(server.url);
    // The page's live regions: one, polite and empty at start, the notice said there.
    const liveRegions = () => page.evaluate(() => [...document.querySelectorAll('[aria-live], [role="status"]')]
      .map((region) => ({
        live: region.getAttribute('aria-live') ?? (region.getAttribute('role') === 'status' ? 'polite' : null),
        text: region.textContent.replace(/\u00A0$/, ''),
      })));
    assert.deepEqual(await liveRegions(), [{ live: 'polite', text: '' }]);
    // A first visit, left open; then a release, and the visitor comes back to the tab.
    await computeInPage(page, '100');
    await controlled(page);
    server.publish(release.dir, yesterday);
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await page.waitForSelector('#reload', { state: 'visible' });
    assert.deepEqual(await liveRegions(), [{ live: 'polite', text: notes.newVersion }]);
    assert.equal((await page.innerText('#update')).replace(/\s+/g, ' '), `${notes.newVersion} ${notes.reload}`);

    // 360 × 740, with the on-screen keyboard (the window 400 high, or the visual viewport
    // zoomed to that height over the page's top), at 100 % and 200 % text.
    const keyboardUp = 740 / 400;
    const cases = [
      { height: 740, zoom: 1, textSize: 1 },
      { height: 400, zoom: 1, textSize: 1 },
      { height: 740, zoom: keyboardUp, textSize: 1 },
      { height: 400, zoom: 1, textSize: 2 },
      { height: 740, zoom: keyboardUp, textSize: 2 },
    ];
    for (const { height, zoom, textSize } of cases) {
      const where = `360 × ${height}, zoom ${zoom}, ${textSize * 100} % text`;
      await page.setViewportSize({ width: 360, height });
      const size = 16 * textSize;
      await cdp.send('Page.setFontSizes', { fontSizes: { standard: size, fixed: size } });
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.click('#temperature');
      await page.fill('#temperature', '100');
      await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: zoom });
      await page.keyboard.press('Enter');
      await page.waitForSelector('#resistance-line', { state: 'visible' });
      assert.equal(await seen(page, '#update'), 'seen', `the notice, ${where}`);
      assert.equal(await seen(page, '#resistance-line'), 'seen', `the result, ${where}`);
      await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
    }
  } finally {
    await context.close();
    await server.close();
  }
});

async function moduleName(dir) {
  return /orvik-calc\.[0-9a-f]+\.wasm-gzip/.exec(await readFile(join(dir, 'index.html'), 'utf8'))[0];
}

test('a first visit fetches each file once, the worker none before the first answer, and caches the HTML and module the page loaded', async () => {
  for (const caching of [{ cacheControl: 'max-age=600' }, { cacheControl: undefined }]) {
    const server = await serve(siteDir, caching);
    const context = await browser.newContext({ locale: 'de-DE' });
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      // Before the first answer only what it needs: the page, its module (and the icon the
      // browser shows); the worker not yet.
      await page.evaluate(() => Promise.all([window.orvik.calculation,
        new Promise((done) => (document.readyState === 'complete' ? done() : addEventListener('load', done)))]));
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const module = `/${await moduleName(siteDir)}`;
      assert.deepEqual(server.requests.filter((path) => !['/', module, '/icon-192.png'].includes(path)), [],
        'fetched before the first answer');
      await computeInPage(page, '100');
      await controlled(page);
      const counts = new Map();
      for (const path of server.requests) counts.set(path, (counts.get(path) ?? 0) + 1);
      const twice = [...counts].filter(([, count]) => count > 1);
      assert.deepEqual(twice, [], `${caching.cacheControl}: ${server.requests.join(' ')}`);
      // And the worker has every file, the page under both its addresses.
      const cached = await page.evaluate(async () => {
        const cache = await caches.open((await caches.keys())[0]);
        return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
      });
      const served = [...counts.keys()].filter((path) => path !== '/sw.js');
      assert.deepEqual(cached, [...served, '/index.html'].sort());
    } finally {
      await context.close();
      await server.close();
    }
  }
});
