// What a screen reader is given to say, as Chromium exposes the page: one live region,
// which the calculation and the device check share; each press of "o.k." or Enter, each
// change of a switch and each press for a resistance puts its answer or message into it
// once, and nothing else changes that would be said again (the field's description stays
// as it is). Orca drops a text equal to the one it was given before: every other text ends
// in a no-break space, so that two in a row differ, also for the same answer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  checkMessages, expectedTexts, messages, range, servedSite, withSign,
} from './helpers.mjs';

const site = servedSite();

async function openPage() {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  // Every text that enters a live region, in order, whichever region it is.
  await context.addInitScript(() => {
    window.spoken = [];
    const live = '[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"], [role="log"], output';
    new MutationObserver((records) => {
      for (const record of records) {
        const region = (record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement)
          ?.closest(live);
        if (!region) continue;
        const added = record.type === 'characterData' ? [record.target] : [...record.addedNodes];
        for (const node of added) if (node.textContent !== '') window.spoken.push(node.textContent);
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const page = await context.newPage();
  await page.goto(site.server.url);
  await page.evaluate(() => window.orvik.calculation);
  return { page, ax: await context.newCDPSession(page) };
}

// The live regions in Chromium's accessibility tree, and the field's description there.
async function accessibility(ax) {
  const { nodes } = await ax.send('Accessibility.getFullAXTree');
  const live = nodes.filter((node) => node.properties?.some(
    ({ name, value }) => name === 'live' && value.value !== 'off'));
  const field = nodes.find((node) => node.role?.value === 'textbox');
  return { liveRegions: live.length, fieldDescription: field.description?.value ?? '' };
}

const result100 = '138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.';

// The texts the region got, without the mark, are `said`.
const unmarked = (spoken) => spoken.map((text) => text.replace(/\u00A0$/, ''));

// Each text the region got, over all presses, differs from the one before.
function checkEachDiffers(allSpoken, how) {
  allSpoken.forEach((text, i) => {
    if (i > 0) assert.notEqual(text, allSpoken[i - 1], `${how}: the same text as before`);
  });
}

test('one live region; each press says its result or message once, by "o.k." and by Enter', async () => {
  const { page, ax } = await openPage();
  const atStart = await accessibility(ax);
  assert.equal(atStart.liveRegions, 1, 'at start');
  assert.equal(atStart.fieldDescription, expectedTexts.temperatureRange);
  const presses = [
    { text: range.firstAbove, key: false, said: messages[1] },
    { text: '100', key: true, said: result100 },
    { text: '100', key: false, said: result100 },
    // The same text pressed again, as it stands: said again.
    { text: '100', key: true, said: result100, again: true },
    { text: '100', key: false, said: result100, again: true },
    { text: '12abc', key: true, said: withSign(messages[2], 'Komma') },
    { text: range.lowest, key: false, said: '18,52008 Ohm. SW1 oben, SW2 oben, SW3 oben, SW4 unten.' },
  ];
  // All that was said, in order, over the presses.
  const allSpoken = [];
  for (const { text, key, said, again = false } of presses) {
    const how = `${text} ${key ? 'Enter' : 'o.k.'}${again ? ' again' : ''}`;
    if (!again) await page.fill('#temperature', text);
    await page.evaluate(() => { window.spoken = []; });
    if (key) await page.press('#temperature', 'Enter');
    else await page.click('#compute');
    await page.waitForFunction(() => window.spoken.length > 0);
    // Whatever else would be said comes with the same task's mutations, before this.
    await page.evaluate(() => new Promise(requestAnimationFrame));
    const spoken = await page.evaluate(() => window.spoken);
    assert.deepEqual(unmarked(spoken), [said], how);
    allSpoken.push(...spoken);
    checkEachDiffers(allSpoken, how);
    const now = await accessibility(ax);
    assert.equal(now.liveRegions, 1, how);
    assert.equal(now.fieldDescription, atStart.fieldDescription, how);
  }
});

test('the device check says each span, temperature and message once, in the same one live region', async () => {
  const { page, ax } = await openPage();
  const actions = [
    { how: 'SW1 unten', act: () => page.check('input[name="sw1"][value="lower"]'), said: null },
    { how: 'SW2 oben', act: () => page.check('input[name="sw2"][value="upper"]'), said: null },
    { how: 'SW3 oben', act: () => page.check('input[name="sw3"][value="upper"]'), said: null },
    { how: 'SW4 oben', act: () => page.check('input[name="sw4"][value="upper"]'), said: 'Schalt-Temperatur von +83 °C bis +128 °C' },
    { how: 'SW1 oben', act: () => page.check('input[name="sw1"][value="upper"]'), said: checkMessages.noSpan },
    { how: '138,5055 Enter', act: () => page.fill('#measured', '138,5055').then(() => page.press('#measured', 'Enter')), said: '100,00 °C' },
    { how: '138,5055 again', act: () => page.click('#convert'), said: '100,00 °C' },
    { how: '280,9775', act: () => page.fill('#measured', '280,9775').then(() => page.click('#convert')),
      said: `500,00 °C. ${checkMessages.notSettable}.` },
    { how: 'abc', act: () => page.fill('#measured', 'abc').then(() => page.click('#convert')), said: withSign(checkMessages[2], 'Komma') },
    { how: '500', act: () => page.fill('#measured', '500').then(() => page.click('#convert')), said: checkMessages[1] },
  ];
  const allSpoken = [];
  for (const { how, act, said } of actions) {
    await page.evaluate(() => { window.spoken = []; });
    await act();
    if (said) await page.waitForFunction(() => window.spoken.length > 0);
    await page.evaluate(() => new Promise(requestAnimationFrame));
    const spoken = await page.evaluate(() => window.spoken);
    assert.deepEqual(unmarked(spoken), said ? [said] : [], how);
    allSpoken.push(...spoken);
    checkEachDiffers(allSpoken, how);
    assert.equal((await accessibility(ax)).liveRegions, 1, how);
  }
});

// The switch picture is an image named by step 2's heading and the switches in words; the
// texts in its DIP switch and legend (ON, the numbers, SW5's and SW6's choices) are what
// the words below it say, and are not read again. The device's own texts in the whole
// picture, said nowhere else, stay. On a phone (the DIP switch alone) and a desktop.
test('the switch picture\'s texts that the words below say are hidden from screen readers', async () => {
  const { page, ax } = await openPage();
  await page.fill('#temperature', '100');
  await page.click('#compute');
  await page.waitForSelector('#step2', { state: 'visible' });
  const blockTexts = await page.$$eval('.switch-picture.block text', (texts) => texts.map((text) => text.textContent));
  const ownTexts = await page.$$eval('.switch-picture.whole text',
    (texts, said) => texts.map((text) => text.textContent).filter((text) => !said.includes(text)), blockTexts);
  assert.ok(blockTexts.includes('ON') && blockTexts.includes('6'), blockTexts.join('|'));
  assert.ok(ownTexts.length > 0);
  for (const { width, height, picture } of [{ width: 360, height: 740, picture: 'block' }, { width: 1024, height: 768, picture: 'whole' }]) {
    await page.setViewportSize({ width, height });
    const { nodes } = await ax.send('Accessibility.getFullAXTree');
    const exposed = nodes.filter((node) => !node.ignored);
    const texts = new Set(exposed.filter((node) => node.role?.value === 'StaticText').map((node) => node.name?.value));
    assert.deepEqual(blockTexts.filter((text) => texts.has(text)), [], `${picture}: read again`);
    const images = exposed.filter((node) => node.role?.value === 'image').map((node) => node.name?.value);
    assert.deepEqual(images, ['2. Schalter einstellen SW1 unten, SW2 oben, SW3 oben, SW4 oben.'], picture);
    if (picture === 'whole') assert.deepEqual(ownTexts.filter((text) => !texts.has(text)), [], 'the device\'s own texts');
  }
});
