// The page as drawn: its main part at 360 px (a phone) and at 1280 px, at start, after the
// first temperature above the range, after "100" and after the range's lowest and highest
// temperature, against the reference pictures tests/pictures/page-WIDTH-STATE.png (beside
// the window's), within what font rendering may vary by; and in each answer every knob that
// the window's setting fills is what lies on top at its centre, not the device's body or
// another shape. Chromium draws with fonts of the test's own: the window's picture test's font
// configuration (tests/pictures/fonts.conf.in, Debian's Liberation folder only), so that
// the pictures hold on any Debian 12 machine. With ORVIK_RENEW_PICTURES naming a folder
// (scripts/renew-pictures), the pictures are written there instead of compared. On a
// difference the picture as drawn and one of the differences (in magenta) are written to
// a temp folder, and named.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  computeInPage, expectedKnobs, launchBrowser, messages, phone, range, readReference, serve, siteDir,
} from './helpers.mjs';

const referenceDir = fileURLToPath(new URL('../../tests/pictures/', import.meta.url));
const renewDir = process.env.ORVIK_RENEW_PICTURES;

// The largest difference of a channel at a pixel that passes, and how many pixels may
// differ by more. Renders in separate browser starts on one machine differed in no pixel
// at all; 2 leaves room for the rounding of a glyph's antialiased edges, which Skia may
// blend by other instructions on another processor. Anything drawn otherwise differs by
// more: a grey 3 lighter by 3, a label moved by a pixel by up to 191.
const tolerance = { channel: 2, pixels: 0 };

const widths = [
  { name: 'phone', options: phone },
  { name: 'desktop', options: { viewport: { width: 1280, height: 800 } } },
];
// Each state as typed into the page (none at start), in this order on one page.
const states = [
  { name: 'at-start', typed: null },
  { name: 'above-range', typed: range.firstAbove },
  { name: 'after-100', typed: '100' },
  { name: 'lowest', typed: range.lowest },
  { name: 'highest', typed: range.highest },
];

let browser;
let server;
let comparer;
let reference;
let fontDir;
let differencesDir;

before(async () => {
  fontDir = await mkdtemp(join(tmpdir(), 'orvik-page-fonts-'));
  const fontConfig = join(fontDir, 'fonts.conf');
  const template = await readFile(join(referenceDir, 'fonts.conf.in'), 'utf8');
  await writeFile(fontConfig, template.replace('@ORVIK_FONT_CACHE@', join(fontDir, 'cache')));
  // No setting of the caller's that changes which fonts are found or how they are drawn, and
  // Chromium's own words (the file button's) in its one built-in language, US English.
  const env = { ...process.env, FONTCONFIG_FILE: fontConfig, LANG: 'C.UTF-8' };
  for (const name of ['FONTCONFIG_PATH', 'FONTCONFIG_SYSROOT', 'FREETYPE_PROPERTIES', 'LANGUAGE', 'LC_ALL', 'LC_MESSAGES']) {
    delete env[name];
  }
  [server, browser, reference] = await Promise.all([serve(siteDir), launchBrowser({ env }), readReference()]);
  comparer = await browser.newPage();
});

after(async () => {
  await browser?.close();
  await server?.close();
  await rm(fontDir, { recursive: true, force: true });
});

// The window's answer to `typed` in German settings: [outcome, resistance text, lower knobs].
function windowAnswer(typed) {
  const found = reference.cases.find(([text]) => text === typed);
  assert.ok(found, `the window's outcomes have ${typed}`);
  return found[2][reference.languages.findIndex(({ language }) => language === 'de-DE')];
}

// `expected` and `actual` (PNG bytes) compared pixel by pixel, in Chromium, which decodes
// them: their sizes, how many pixels differ beyond the tolerance, the largest channel
// difference, and a picture of the differences (PNG bytes): the actual one paled, each
// differing pixel magenta.
async function comparePictures(expected, actual) {
  const result = await comparer.evaluate(async ({ pictures, channel }) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return { canvas, context, data: context.getImageData(0, 0, bitmap.width, bitmap.height) };
    };
    const [want, got] = await Promise.all(pictures.map(decode));
    const sizes = [want, got].map(({ data }) => `${data.width} × ${data.height}`);
    const width = Math.min(want.data.width, got.data.width);
    const height = Math.min(want.data.height, got.data.height);
    const marked = new ImageData(got.data.width, got.data.height);
    for (let i = 0; i < got.data.data.length; i += 1) {
      marked.data[i] = i % 4 === 3 ? 255 : 191 + (got.data.data[i] >> 2);
    }
    let differing = 0;
    let largest = 0;
    for (let y = 0; y < height; y += 1) {
      for (let x = 0; x < width; x += 1) {
        const a = (y * want.data.width + x) * 4;
        const b = (y * got.data.width + x) * 4;
        let most = 0;
        for (let c = 0; c < 4; c += 1) most = Math.max(most, Math.abs(want.data.data[a + c] - got.data.data[b + c]));
        largest = Math.max(largest, most);
        if (most > channel) {
          differing += 1;
          marked.data.set([255, 0, 255, 255], b);
        }
      }
    }
    got.context.putImageData(marked, 0, 0);
    const png = new Uint8Array(await (await got.canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
    let text = '';
    for (let i = 0; i < png.length; i += 0x8000) text += String.fromCharCode(...png.subarray(i, i + 0x8000));
    return { sizes, differing, largest, difference: btoa(text) };
  }, { pictures: [expected, actual].map((bytes) => bytes.toString('base64')), channel: tolerance.channel });
  return { ...result, difference: Buffer.from(result.difference, 'base64') };
}

// Writes the reference `name` anew, or compares `actual` with it, writing the picture as
// drawn and the differences to a temp folder where they differ beyond the tolerance: what
// is wrong, or null.
async function checkPicture(t, name, actual) {
  if (renewDir) {
    await writeFile(join(renewDir, name), actual);
    t.diagnostic(`wrote ${join(renewDir, name)}`);
    return null;
  }
  const expected = await readFile(join(referenceDir, name));
  const { sizes, differing, largest, difference } = await comparePictures(expected, actual);
  t.diagnostic(`${name}: ${differing} pixels differ beyond ${tolerance.channel}, the largest difference ${largest}`);
  if (sizes[0] === sizes[1] && differing <= tolerance.pixels) return null;
  differencesDir ??= await mkdtemp(join(tmpdir(), 'orvik-page-pictures-'));
  const drawn = join(differencesDir, name);
  const marked = join(differencesDir, name.replace(/\.png$/, '-differences.png'));
  await Promise.all([writeFile(drawn, actual), writeFile(marked, difference)]);
  return `${name}: drawn ${sizes[1]} against ${sizes[0]}, ${differing} pixels differ by more than `
    + `${tolerance.channel} (${tolerance.pixels} may); the page as drawn: ${drawn}, the differences: ${marked}`;
}

// Where the shown picture's knobs that `lowerKnobs` fills are not on top at their centres:
// "SW1 unten: rect" for each such knob, with what is on top there instead.
function knobsCovered(page, lowerKnobs) {
  return page.evaluate((filled) => {
    const picture = [...document.querySelectorAll('.switch-picture')].find((svg) => svg.getClientRects().length > 0);
    picture.scrollIntoView({ block: 'center', behavior: 'instant' });
    const covered = [];
    filled.forEach((rows, i) => rows.forEach((isFilled, row) => {
      if (!isFilled) return;
      const knob = picture.querySelector(`[data-switch="${i + 1}"][data-row="${row === 0 ? 'upper' : 'lower'}"]`);
      const box = knob.getBoundingClientRect();
      const onTop = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      if (onTop !== knob) covered.push(`SW${i + 1} ${row === 0 ? 'oben' : 'unten'}: ${onTop?.tagName}`);
    }));
    return covered;
  }, expectedKnobs(lowerKnobs));
}

// The page's main part in the page's own coordinates: whole (`whole`), else the three steps
// only, down to the device check, which no temperature changes.
function shownPart(page, whole) {
  return page.evaluate((all) => {
    const main = document.querySelector('main').getBoundingClientRect();
    const bottom = all ? main.bottom : document.getElementById('check').getBoundingClientRect().top;
    return { x: main.left + window.scrollX, y: main.top + window.scrollY, width: main.width, height: bottom - main.top };
  }, whole);
}

for (const width of widths) {
  test(`the page at ${width.name} width as drawn in each state`, async (t) => {
    const context = await browser.newContext({ ...width.options, locale: 'de-DE' });
    const page = await context.newPage();
    await page.goto(server.url);
    // Started: the calculation there, the decimal sign shown, the focus in the field.
    await page.evaluate(() => window.orvik.calculation);
    await page.waitForFunction(() => document.getElementById('decimal-sign').value !== ''
      && document.activeElement.id === 'temperature' && document.fonts.status === 'loaded');
    // Every state's, so that one failure does not hide the others.
    const wrong = [];
    for (const state of states) {
      if (state.typed !== null) {
        const [outcome, resistanceText, lowerKnobs] = windowAnswer(state.typed);
        await computeInPage(page, state.typed);
        if (outcome === 0) {
          await page.waitForFunction((text) => !document.getElementById('step3').hidden
            && document.getElementById('resistance').textContent === text, resistanceText);
          const covered = await knobsCovered(page, lowerKnobs);
          if (covered.length > 0) wrong.push(`${state.name}: a filled knob not on top: ${covered.join(', ')}`);
        } else {
          await page.waitForFunction((text) => document.getElementById('message').textContent.replace(/\u00AD/g, '') === text,
            messages[outcome]);
        }
      }
      const actual = await page.screenshot({
        fullPage: true, clip: await shownPart(page, state.typed === null), animations: 'disabled', caret: 'hide',
      });
      wrong.push(await checkPicture(t, `page-${width.name}-${state.name}.png`, actual));
    }
    await context.close();
    assert.deepEqual(wrong.filter((problem) => problem !== null), []);
  });
}
