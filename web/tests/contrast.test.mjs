// When the reader asks for more contrast, or the system forces its colours, the switch
// picture's knobs and their outlines stand out from their ground at 3:1 at least (WCAG
// 1.4.11) and every text of the page at 7:1 (WCAG 1.4.6), on a phone and on a wide screen
// (each has its own picture), with a result shown. Ratios by the WCAG formula from the
// colours the browser computes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { computeInPage, phone, servedSite } from './helpers.mjs';

const site = servedSite();

const graphicsContrast = 3; // WCAG 1.4.11, non-text contrast
const textContrast = 7; // WCAG 1.4.6, enhanced contrast

// WCAG's relative luminance of an sRGB colour [r, g, b], and the contrast ratio of two.
function luminance(rgb) {
  const [r, g, b] = rgb.map((channel) => {
    const value = channel / 255;
    return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function contrastRatio(first, second) {
  const [darker, lighter] = [luminance(first), luminance(second)].sort((a, b) => a - b);
  return (lighter + 0.05) / (darker + 0.05);
}

test('the contrast ratio gives the standard\'s values for known pairs', () => {
  assert.equal(contrastRatio([255, 255, 255], [0, 0, 0]), 21);
  assert.equal(contrastRatio([118, 118, 118], [118, 118, 118]), 1);
  // #767676 is the lightest grey that reaches 4.5:1 on white.
  assert.ok(Math.abs(contrastRatio([118, 118, 118], [255, 255, 255]) - 4.54) < 0.005);
});

// The pairs of colours to compare on the page as shown: each knob's fill (when filled) and
// outline against what lies behind it, each SVG text against what lies behind it, each
// HTML text against the first background behind it.
function colourPairs(page) {
  return page.evaluate(() => {
    const parse = (css) => {
      const match = /^rgba?\((\d+), (\d+), (\d+)(?:, ([\d.]+))?\)$/.exec(css);
      if (!match) return null;
      if (match[4] !== undefined && Number(match[4]) === 0) return null;
      return [Number(match[1]), Number(match[2]), Number(match[3])];
    };
    const shown = (element) => element.getClientRects().length > 0
      && getComputedStyle(element).visibility !== 'hidden';
    const centre = (element) => {
      const box = element.getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    };
    // The first painted shape below `element` at its centre.
    const svgGround = (element) => {
      const stack = document.elementsFromPoint(...centre(element));
      const below = stack.slice(stack.indexOf(element) + 1);
      const shape = below.find((other) => ['rect', 'ellipse'].includes(other.localName)
        && parse(getComputedStyle(other).fill) && !other.classList.contains('hollow'));
      return shape ? parse(getComputedStyle(shape).fill) : null;
    };
    const pairs = { graphics: [], texts: [] };
    const pictures = [...document.querySelectorAll('.switch-picture')].filter(shown);
    for (const picture of pictures) {
      for (const knob of picture.querySelectorAll('.knob')) {
        const name = `knob SW${knob.dataset.switch} ${knob.dataset.row}`;
        const ground = svgGround(knob);
        pairs.graphics.push({ what: `${name} outline`, colour: parse(getComputedStyle(knob).stroke), ground });
        if (!knob.classList.contains('hollow')) {
          pairs.graphics.push({ what: `${name} fill`, colour: parse(getComputedStyle(knob).fill), ground });
        }
      }
      for (const text of picture.querySelectorAll('text')) {
        if (text.textContent.trim() === '') continue;
        pairs.texts.push({ what: `picture "${text.textContent}"`, colour: parse(getComputedStyle(text).fill),
          ground: svgGround(text) });
      }
    }
    const htmlGround = (element) => {
      for (let at = element; at; at = at.parentElement) {
        const colour = parse(getComputedStyle(at).backgroundColor);
        if (colour) return colour;
      }
      return [255, 255, 255];
    };
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (node.textContent.trim() === '' || element.closest('svg, script, .visually-hidden') || !shown(element)) continue;
      pairs.texts.push({ what: `"${node.textContent.trim().slice(0, 30)}"`, colour: parse(getComputedStyle(element).color),
        ground: htmlGround(element) });
    }
    return pairs;
  });
}

const requests = [
  { name: 'more contrast', media: { contrast: 'more' } },
  { name: 'forced colours', media: { forcedColors: 'active' } },
];
const screens = [
  { name: 'a phone', options: phone },
  { name: 'a wide screen', options: { viewport: { width: 1024, height: 900 } } },
];

for (const request of requests) {
  for (const screen of screens) {
    test(`${request.name} on ${screen.name}: knobs and outlines 3:1, texts 7:1`, async () => {
      const context = await site.browser.newContext({ ...screen.options, locale: 'de-DE' });
      try {
        const page = await context.newPage();
        await page.emulateMedia(request.media);
        await page.goto(site.server.url);
        await page.evaluate(() => window.orvik.calculation);
        // SW1 down only: filled and empty knobs in both rows.
        await computeInPage(page, '100');
        await page.waitForSelector('#step2:not([hidden])');
        const { graphics, texts } = await colourPairs(page);
        // SW1–SW4 one knob filled each; SW5 and SW6, the user's choice, both.
        assert.equal(graphics.length, 6 * 2 + 4 + 4, 'every knob with its outline, eight filled');
        assert.ok(texts.some(({ what }) => what.startsWith('picture')), 'the picture\'s texts');
        for (const { what, colour, ground } of graphics) {
          assert.ok(colour && ground, `${what}: ${colour} on ${ground}`);
          assert.ok(contrastRatio(colour, ground) >= graphicsContrast,
            `${what}: ${colour} on ${ground} is ${contrastRatio(colour, ground).toFixed(2)}:1`);
        }
        for (const { what, colour, ground } of texts) {
          assert.ok(colour && ground, `${what}: ${colour} on ${ground}`);
          assert.ok(contrastRatio(colour, ground) >= textContrast,
            `${what}: ${colour} on ${ground} is ${contrastRatio(colour, ground).toFixed(2)}:1`);
        }
      } finally {
        await context.close();
      }
    });
  }
}
