// What the page's tests share: where the build is, a small web server for the hosted
// folder, Debian's Chromium driven by playwright-core and Debian's Firefox ESR driven by
// puppeteer-core.
import { createServer } from 'node:http';
import { readdirSync, readFileSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

export const buildDir = resolve(process.env.ORVIK_WEB_BUILD
  ?? fileURLToPath(new URL('../../build/web', import.meta.url)));
export const siteDir = join(buildDir, 'site');
export const singleFile = join(buildDir, 'orvik-config.html');
export const testDataDir = join(buildDir, 'test');

// What make_page.mjs was given for this build (test/page-inputs.json), its paths, which
// the build writes relative to its folder, made whole under buildDir.
export function pageInputs() {
  const inputs = JSON.parse(readFileSync(join(testDataDir, 'page-inputs.json'), 'utf8'));
  const whole = (path) => resolve(buildDir, path);
  return {
    ...inputs,
    module: whole(inputs.module),
    sheetModule: whole(inputs.sheetModule),
    layout: whole(inputs.layout),
    icons: inputs.icons.map(whole),
    maskableIcons: inputs.maskableIcons.map(whole),
  };
}

// The hosted folder's module as served, gzip-compressed, whose name carries its hash.
export function siteModule() {
  return join(siteDir, readdirSync(siteDir).find((name) => /^orvik-calc\.[0-9a-f]+\.wasm-gzip$/.test(name)));
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves `dir` on 127.0.0.1 at a free port, as a static host does: with Last-Modified
// (`modified`) and, if given, Cache-Control; a request whose If-Modified-Since is not older
// gets 304. `publish(dir, modified)` puts another folder in its place, as a new release;
// `requests` lists the paths asked for, in order; close() stops the server and drops open
// connections.
export async function serve(dir, { cacheControl, modified = new Date('2026-01-05T08:00:00Z') } = {}) {
  const served = { dir, modified };
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    requests.push(path);
    const file = normalize(join(served.dir, path.endsWith('/') ? `${path}index.html` : path));
    try {
      if (!file.startsWith(served.dir)) throw new Error('outside');
      const body = await readFile(file);
      const headers = {
        'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
        'Last-Modified': served.modified.toUTCString(),
        ...(cacheControl ? { 'Cache-Control': cacheControl } : {}),
      };
      const since = Date.parse(request.headers['if-modified-since'] ?? '');
      if (since >= Math.floor(served.modified.getTime() / 1000) * 1000) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      // With a body, so that the browser shows it as a page of this origin.
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('not found\n');
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    publish(newDir, newModified) {
      served.dir = newDir;
      served.modified = newModified;
    },
    close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  };
}

// Debian's Chromium with its own fresh profile. Its sandbox needs user namespaces, which
// root may not use; playwright-core passes --no-sandbox when `chromiumSandbox` is off.
// `options`: more of playwright's launch options (`env`, the browser's environment).
export function launchBrowser(options = {}) {
  return chromium.launch({
    executablePath: process.env.ORVIK_CHROMIUM ?? '/usr/bin/chromium',
    chromiumSandbox: process.getuid() !== 0,
    ...options,
  });
}

// Debian's Firefox ESR, driven over WebDriver BiDi, with a fresh profile in a folder of its
// own (`profileDir`, made when not given) that close() removes with it; its browser
// language German. Playwright drives only its own builds of Firefox; puppeteer-core speaks
// WebDriver BiDi, which Firefox ESR has.
export async function launchFirefox({ headless = true, profileDir, env = process.env, args = [] } = {}) {
  const profile = profileDir ?? await mkdtemp(join(tmpdir(), 'orvik-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.ORVIK_FIREFOX ?? '/usr/bin/firefox-esr',
    headless,
    userDataDir: profile,
    env,
    args,
    extraPrefsFirefox: { 'intl.accept_languages': 'de-DE', 'intl.locale.requested': 'de-DE' },
  });
  return {
    browser,
    async close() {
      await browser.close();
      if (!profileDir) await rm(profile, { recursive: true, force: true });
    },
  };
}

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

// A phone held upright.
export const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export async function readReference() {
  return JSON.parse(await readFile(join(testDataDir, 'reference.json'), 'utf8'));
}

// The same for the device check (window_outcomes --resistances): the corpus read as
// resistances, [TEXT, null, [RESULT per language]] with RESULT [0, temperature text, 1 where
// the switch can be set to it else 0], [1] or [2]; "spans": [LOWER, FIRST, LAST] or [LOWER]
// for each setting.
export async function readResistanceReference() {
  return JSON.parse(await readFile(join(testDataDir, 'resistances.json'), 'utf8'));
}

// The words the tests of every front-end expect (tests/expected_texts.json).
export const expectedTexts = JSON.parse(readFileSync(
  fileURLToPath(new URL('../../tests/expected_texts.json', import.meta.url)), 'utf8'));

// The page's own words, layout.json's "pageNotes": the notice of a new version, the lines
// for a browser that cannot run the page, the message for a refused paste.
export async function readPageNotes() {
  return JSON.parse(await readFile(pageInputs().layout, 'utf8')).texts.pageNotes;
}

// The messages as the window shows them, by the module's outcome number, and for a text
// longer than its field holds.
export const messages = {
  1: expectedTexts.outOfRange,
  2: expectedTexts.notANumber,
  tooLong: expectedTexts.tooLong,
  // The page's own, for a paste refused as it comes.
  pasteTooLong: expectedTexts.pasteTooLong,
};

// The device check's messages as the window shows them, by the module's outcome number,
// what it says of a setting no temperature has, and the note for a temperature the switch
// cannot be set to.
export const checkMessages = {
  1: expectedTexts.resistanceOutOfRange,
  2: expectedTexts.resistanceNotANumber,
  noSpan: expectedTexts.noSpan,
  notSettable: expectedTexts.notSettable,
};

// The switch's range in whole degrees as the build's layout.json gives it (from the
// calculation's own ends), and the first temperatures beyond it, as typed.
const { temperatureRange } = JSON.parse(readFileSync(pageInputs().layout, 'utf8'));
export const range = {
  lowest: String(temperatureRange.lowest),
  highest: String(temperatureRange.highest),
  firstAbove: String(temperatureRange.highest + 1),
  firstBelow: String(temperatureRange.lowest - 1),
};

// A message for a text that is no number as the page shows it, naming the decimal sign it
// reads, "Komma" or "Punkt".
export const withSign = (message, sign) => `${message} (Dezimalzeichen: ${sign})`;

// Types `text` into the temperature field as a user would and presses "o.k.".
export async function computeInPage(page, text) {
  await page.click('#temperature');
  await page.fill('#temperature', text);
  await page.click('#compute');
}

// What the page shows: the message, the steps, the value, which knobs are filled (per
// picture, SW1 first, [upper, lower] each, from the painted fill), the field, the live region
// (without the no-break space after every other text, for Orca: see hearing.test.mjs).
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
    // As read, without the soft hyphens at which the page lets long words break.
    const read = (element) => element.textContent.replace(/\u00AD/g, '');
    return {
      message: byId('message').hidden ? null : read(byId('message')),
      step2: !byId('step2').hidden,
      step3: !byId('step3').hidden,
      resistance: byId('resistance').textContent,
      switchWords: byId('switch-words').textContent,
      knobs,
      field: byId('temperature').value,
      announcement: byId('announcement').textContent.replace(/\u00A0$/, ''),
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

// Clicks SW1 to SW4 to "oben" or "unten" as `lowerKnobs` says (bit 0: SW1, set for "unten").
export async function setSwitches(page, lowerKnobs, switches = 4) {
  for (let i = 0; i < switches; i += 1) {
    await page.check(`#setting input[name="sw${i + 1}"][value="${(lowerKnobs & (1 << i)) !== 0 ? 'lower' : 'upper'}"]`);
  }
}

// Types `text` into the resistance field and presses the button beside it.
export async function convertInPage(page, text) {
  await page.click('#measured');
  await page.fill('#measured', text);
  await page.click('#convert');
}

// What the device check shows: the span, the temperature, its note, the message (each null
// when hidden), the field, the live region (as pageState gives it).
export function checkState(page) {
  return page.evaluate(() => {
    const shownText = (id) => {
      const element = document.getElementById(id);
      // As read, without the soft hyphens at which the page lets long words break.
      return element.hidden || element.getClientRects().length === 0 ? null : element.textContent.replace(/\u00AD/g, '');
    };
    return {
      span: shownText('span'),
      temperature: shownText('temperature-answer'),
      note: shownText('temperature-note'),
      message: shownText('temperature-message'),
      field: document.getElementById('measured').value,
      announcement: document.getElementById('announcement').textContent.replace(/\u00A0$/, ''),
    };
  });
}
