// What the page's tests share: where the build is, a small web server for the hosted
// folder, and Debian's Chromium driven by playwright-core.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const buildDir = resolve(process.env.ORVIK_WEB_BUILD
  ?? fileURLToPath(new URL('../../build/web', import.meta.url)));
export const siteDir = join(buildDir, 'site');
export const singleFile = join(buildDir, 'orvik-config.html');
export const testDataDir = join(buildDir, 'test');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves `dir` on 127.0.0.1 at a free port; close() stops it and drops open connections.
export async function serve(dir) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(dir, path.endsWith('/') ? `${path}index.html` : path));
    try {
      if (!file.startsWith(dir)) throw new Error('outside');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  };
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.ORVIK_CHROMIUM ?? '/usr/bin/chromium',
    // Chromium's sandbox needs user namespaces, which containers and root often lack.
    args: ['--no-sandbox'],
  });
}

// A phone held upright.
// The hosted folder served and Chromium started once for the tests of one file:
// `site.server` and `site.browser` are there from the file's first test on.
export function servedSite() {
  const site = { server: undefined, browser: undefined };
  before(async () => {
    [site.server, site.browser] = await Promise.all([serve(siteDir), launchBrowser()]);
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}

export const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export async function readReference() {
  return JSON.parse(await readFile(join(testDataDir, 'reference.json'), 'utf8'));
}

export const messages = {
  1: 'Der Schaltbereich kann nur zwischen -200°C und +478°C liegen',
  2: 'Bitte die Schalt-Temperatur als Zahl eingeben',
};

// Types `text` into the temperature field as a user would and presses "o.k.".
export async function computeInPage(page, text) {
  await page.click('#temperature');
  await page.fill('#temperature', text);
  await page.click('#compute');
}

// What the page shows: the message, the steps, the value, which knobs are filled (per
// picture, SW1 first, [upper, lower] each, from the painted fill), the field, the live region.
export function pageState(page) {
  return page.evaluate(() => {
    const byId = (id) => document.getElementById(id);
    const knobs = [...document.querySelectorAll('.switch-picture')].map((picture) => {
      const switches = [];
      for (const knob of picture.querySelectorAll('[data-switch]')) {
        const row = knob.dataset.row === 'upper' ? 0 : 1;
        switches[knob.dataset.switch - 1] ??= [null, null];
        switches[knob.dataset.switch - 1][row] = getComputedStyle(knob).fill !== 'none';
      }
      return switches;
    });
    return {
      message: byId('message').hidden ? null : byId('message').textContent,
      step2: !byId('step2').hidden,
      step3: !byId('step3').hidden,
      resistance: byId('resistance').textContent,
      switchWords: byId('switch-words').textContent,
      knobs,
      field: byId('temperature').value,
      announcement: byId('announcement').textContent,
    };
  });
}

// The knobs a setting fills: SW1 to SW4 one each from `lowerKnobs` (bit 0: SW1), SW5 and
// SW6 both.
export function expectedKnobs(lowerKnobs, decided = 4, switches = 6) {
  return Array.from({ length: switches }, (_, i) => {
    if (i >= decided) return [true, true];
    const lower = (lowerKnobs & (1 << i)) !== 0;
    return [!lower, lower];
  });
}
