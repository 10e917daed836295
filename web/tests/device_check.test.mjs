// The page's device check, in German regional settings: SW1–SW4 set by keyboard and by
// pointer and the span read, every setting's span against the window's calculation (the
// setting it gives each whole temperature of the corpus, and its spans, as
// tools/window_outcomes writes them), and
// measured resistances with their temperatures (IEC 60751's table values), messages and note.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  checkMessages, checkState, convertInPage, messages, readReference, readResistanceReference,
  servedSite, setSwitches, withSign,
} from './helpers.mjs';

const site = servedSite();
let reference;
let resistances;
before(async () => {
  [reference, resistances] = await Promise.all([readReference(), readResistanceReference()]);
});

async function openPage() {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  // Every text that enters the live region, in order.
  await context.addInitScript(() => {
    window.spoken = [];
    new MutationObserver((records) => {
      for (const record of records) {
        if (!record.target.closest?.('[aria-live]')) continue;
        for (const node of record.addedNodes) if (node.textContent !== '') window.spoken.push(node.textContent);
      }
    }).observe(document, { subtree: true, childList: true });
  });
  const page = await context.newPage();
  await page.goto(site.server.url);
  await page.evaluate(() => window.orvik.calculation);
  return page;
}

// Each setting's whole temperatures as the window's calculation gives them: the corpus
// holds every whole temperature of the range written plainly ("-31", "478"), with the
// setting the window computes for it (German column). { lowerKnobs: [first, last] }.
function spansOfTheWindow() {
  const german = reference.languages.findIndex(({ language }) => language === 'de-DE');
  const temperatures = new Map();
  for (const [text, , results] of reference.cases) {
    if (!/^-?\d{1,3}$/.test(text) || results[german][0] !== 0) continue;
    const lowerKnobs = results[german][2];
    if (!temperatures.has(lowerKnobs)) temperatures.set(lowerKnobs, new Set());
    temperatures.get(lowerKnobs).add(Number(text));
  }
  const spans = new Map();
  for (const [lowerKnobs, all] of temperatures) {
    const [first, last] = [Math.min(...all), Math.max(...all)];
    // A span without gaps: each temperature between its ends has this setting.
    assert.equal(all.size, last - first + 1, `setting ${lowerKnobs} has gaps`);
    spans.set(lowerKnobs, [first, last]);
  }
  return spans;
}

const signed = (degrees) => (degrees > 0 ? `+${degrees}` : `${degrees}`);
const spanWords = ([first, last]) => `Schalt-Temperatur von ${signed(first)} °C bis ${signed(last)} °C`;

// The element that has the focus: its name and value for a radio button, else its id.
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  return element.type === 'radio' ? `${element.name} ${element.value}` : element.id;
});

test('SW1–SW4 set by keyboard: Tab to each pair, Space and the arrows choose, the span is shown and said once', async () => {
  const page = await openPage();
  const spans = spansOfTheWindow();
  await page.focus('#decimal-sign');
  const steps = [
    // Tab into a pair with nothing chosen focuses its first button; Space chooses it.
    { keys: ['Tab'], focus: 'sw1 upper', span: null },
    { keys: ['Space'], focus: 'sw1 upper', span: null },
    { keys: ['ArrowRight'], focus: 'sw1 lower', span: null },
    { keys: ['Tab', 'Space'], focus: 'sw2 upper', span: null },
    { keys: ['Tab', 'Space'], focus: 'sw3 upper', span: null },
    // The fourth chosen: SW1 unten, the rest oben.
    { keys: ['Tab', 'Space'], focus: 'sw4 upper', span: spanWords(spans.get(0b0001)) },
    { keys: ['ArrowDown'], focus: 'sw4 lower', span: spanWords(spans.get(0b1001)) },
    // Back to SW1 (Shift+Tab leaves each pair at its chosen button) and up again.
    { keys: ['Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'ArrowUp'], focus: 'sw1 upper', span: spanWords(spans.get(0b1000)) },
  ];
  for (const { keys, focus, span } of steps) {
    await page.evaluate(() => { window.spoken = []; });
    for (const key of keys) await page.keyboard.press(key);
    const where = keys.join(' ');
    assert.equal(await focused(page), focus, where);
    if (span) await page.waitForFunction(() => window.spoken.length > 0);
    // Whatever else would be said comes with the same task's mutations, before this.
    await page.evaluate(() => new Promise(requestAnimationFrame));
    const shown = await checkState(page);
    assert.equal(shown.span, span, where);
    // Without the no-break space after every other text (see hearing.test.mjs).
    assert.deepEqual((await page.evaluate(() => window.spoken)).map((text) => text.replace(/\u00A0$/, '')),
      span ? [span] : [], where);
  }
  await page.context().close();
});

test('all 16 settings give the spans of the window\'s calculation, and all "oben" that none has it', async () => {
  const page = await openPage();
  const spans = spansOfTheWindow();
  assert.equal(spans.size, 15, 'the window gives every setting but all "oben"');
  // The window's own spans (SpanOfSetting as window_outcomes calls it) are the same.
  assert.deepEqual(resistances.spans,
    Array.from({ length: 16 }, (_, lowerKnobs) => (spans.has(lowerKnobs) ? [lowerKnobs, ...spans.get(lowerKnobs)] : [lowerKnobs])));
  // Gray code: one switch changes each time, as a user would turn them.
  for (let step = 0; step < 32; step += 1) {
    const lowerKnobs = (step ^ (step >> 1)) & 0b1111;
    await setSwitches(page, lowerKnobs);
    const expected = lowerKnobs === 0 ? checkMessages.noSpan : spanWords(spans.get(lowerKnobs));
    const shown = await checkState(page);
    assert.deepEqual([shown.span, shown.announcement], [expected, expected], `setting ${lowerKnobs}`);
  }
  await page.context().close();
});

test('a measured resistance gives its temperature, beyond the switch\'s range with the note, or the message', async () => {
  const page = await openPage();
  // Resistances of IEC 60751's table, at and near the ends of the sensor's range.
  const cases = [
    { text: '100', temperature: '0,00 °C' },
    { text: '138,5055', temperature: '100,00 °C' },
    { text: '60,2558', temperature: '-100,00 °C' },
    { text: '18,52', temperature: '-200,00 °C' },
    { text: '247,092', temperature: '400,00 °C' },
    { text: '280,9775', temperature: '500,00 °C', note: true },
    { text: '390,48', temperature: '850,00 °C', note: true },
    { text: '18,51', message: checkMessages[1] },
    { text: '390,49', message: checkMessages[1] },
    { text: '1e999', message: checkMessages[1] },
    { text: '12abc', message: withSign(checkMessages[2], 'Komma') },
    { text: '', message: withSign(checkMessages[2], 'Komma') },
    { text: '1'.repeat(40000), message: messages.tooLong },
  ];
  for (const [index, { text, temperature = null, note = false, message = null }] of cases.entries()) {
    const where = JSON.stringify(text.slice(0, 12));
    // By the button and by Enter, in turn.
    if (index % 2 === 0) {
      await convertInPage(page, text);
    } else {
      await page.fill('#measured', text);
      await page.press('#measured', 'Enter');
    }
    const shown = await checkState(page);
    assert.deepEqual([shown.temperature, shown.note, shown.message],
      [temperature, note ? checkMessages.notSettable : null, message], where);
    assert.equal(shown.announcement, message ?? (note ? `${temperature}. ${checkMessages.notSettable}.` : temperature), where);
    // The text stays, to be corrected.
    assert.equal(shown.field, text, where);
    assert.equal(await focused(page), index % 2 === 0 ? 'convert' : 'measured', where);
  }
  // An edit takes the answer and what was said away.
  await convertInPage(page, '138,5055');
  await page.press('#measured', 'End');
  await page.press('#measured', 'Backspace');
  const edited = await checkState(page);
  assert.deepEqual([edited.temperature, edited.announcement], [null, '']);
  await page.context().close();
});

test('the calculation above and the check below keep their own answers', async () => {
  const page = await openPage();
  await setSwitches(page, 0b0110);
  await page.fill('#temperature', '100');
  await page.press('#temperature', 'Enter');
  await page.waitForSelector('#step3', { state: 'visible' });
  await convertInPage(page, '138,5055');
  const shown = await checkState(page);
  assert.equal(shown.span, spanWords(spansOfTheWindow().get(0b0110)));
  assert.equal(shown.temperature, '100,00 °C');
  assert.equal(await page.textContent('#resistance'), '138,5055');
  // Editing the temperature leaves the check's answers.
  await page.fill('#temperature', '1');
  assert.equal((await checkState(page)).temperature, '100,00 °C');
  await page.context().close();
});

test('the device check has the captions and names of the window "Gerät prüfen"', async () => {
  const page = await openPage();
  const names = await page.evaluate(() => ({
    heading: document.getElementById('check-title').textContent,
    legend: document.querySelector('#setting legend').textContent,
    field: document.getElementById('measured').labels[0].textContent,
    unit: document.querySelector('#resistance-entry .unit').textContent,
    button: document.getElementById('convert').textContent,
    choices: [...document.querySelectorAll('#setting label')].map((label) => label.textContent),
  }));
  assert.deepEqual(names, {
    heading: 'Gerät prüfen',
    legend: 'Stellung von SW1–SW4 am Gerät',
    field: 'Gemessener Widerstand des Pt100',
    unit: 'Ohm',
    button: 'o.k.',
    choices: [1, 2, 3, 4].flatMap((n) => [`SW${n} oben`, `SW${n} unten`]),
  });
  // For screen readers each "o.k." says what it computes, as in the window.
  assert.equal(await page.getByRole('button', { name: 'o.k.: Temperatur des Widerstands berechnen' }).count(), 1);
  assert.equal(await page.getByRole('button', { name: 'o.k.: Schalterstellung berechnen' }).count(), 1);
  await page.context().close();
});
