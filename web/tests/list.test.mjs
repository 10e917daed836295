// The page's list of measuring points, in German regional settings: a pasted list's rows
// in order with their messages, a Windows-1252 file's umlauts, the table of every whole
// temperature against the window's calculation (tools/window_outcomes), the CSV download
// against orvik-calc --csv's documented output and IEC 60751's table values (and, where a
// Linux build's orvik-calc is there, byte for byte against it), keyboard and screen
// readers, paper, 10,000 rows, and the refusals of a list too large or no text.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import {
  expectedTexts, messages, range, readReference, servedSite, singleFile,
} from './helpers.mjs';

const site = servedSite();
let reference;
before(async () => { reference = await readReference(); });

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The words the list shows, as the window's words have them.
const columns = ['Messstelle', 'Temperatur', 'Widerstand in Ohm', 'SW1', 'SW2', 'SW3', 'SW4', 'Meldung'];
const tooLarge = 'Die Liste ist zu groß: höchstens 2 MB';
const notText = 'Die Datei ist keine Textdatei; bitte als CSV oder Text speichern';

// A Linux build's orvik-calc, where one is there (ORVIK_CALC, else the dev or release build).
const orvikCalc = [process.env.ORVIK_CALC,
  ...['dev', 'release'].map((preset) => fileURLToPath(new URL(`../../build/${preset}/src/cli/orvik-calc`, import.meta.url)))]
  .find((path) => path && existsSync(path));

async function openPage(options = {}) {
  const context = await site.browser.newContext({ locale: 'de-DE', ...options });
  const page = await context.newPage();
  await page.goto(site.server.url);
  await page.evaluate(() => window.orvik.calculation);
  return page;
}

// The table's rows, each its cells' texts.
const shownRows = (page) => page.$$eval('#list-rows tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

// A row as the window's calculation gives it for a whole temperature `text` (German
// column of reference.json), under `name`.
function windowRow(name, text) {
  const german = reference.languages.findIndex(({ language }) => language === 'de-DE');
  const [outcome, resistanceText, lowerKnobs] = reference.cases.find(([input]) => input === text)[2][german];
  if (outcome !== 0) return [name, text, '', '', '', '', '', messages[outcome]];
  return [name, text, resistanceText,
    ...[0, 1, 2, 3].map((i) => ((lowerKnobs & (1 << i)) !== 0 ? 'unten' : 'oben')), ''];
}

// The download that `press` starts, as bytes.
async function downloaded(page, press) {
  const [download] = await Promise.all([page.waitForEvent('download'), press()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

const bom = Buffer.from([0xEF, 0xBB, 0xBF]);

test('a pasted list: its rows in order, none left out, the messages kept in their rows', async () => {
  const page = await openPage();
  const list = ['Messstelle\tTemperatur', 'TT 101\t100\tKessel oben', `Abgas\t${range.firstAbove}`, '',
    'Rohr 7\tabc', '\t-35', 'Kühlung;0', `"TT 102; Vorlauf";${range.lowest}`, range.highest,
    `Außen\t${range.firstBelow}`].join('\r\n');
  await page.fill('#list-text', list);
  await page.click('#list-compute');
  await page.waitForSelector('#list-result:not([hidden])');
  assert.deepEqual(await shownRows(page), [
    windowRow('TT 101', '100'), windowRow('Abgas', range.firstAbove), windowRow('Rohr 7', 'abc'),
    windowRow('', '-35'), windowRow('Kühlung', '0'), windowRow('TT 102; Vorlauf', range.lowest),
    windowRow('', range.highest), windowRow('Außen', range.firstBelow),
  ]);
  // The messages and positions as the window's words have them, not only as reference.json.
  const rows = await shownRows(page);
  assert.deepEqual(rows[0].slice(2), ['138,5055', 'unten', 'oben', 'oben', 'oben', '']);
  assert.equal(rows[1][7], messages[1]);
  assert.equal(rows[2][7], messages[2]);
  assert.equal(await page.textContent('#list-count'), 'Zeilen: 8');
  assert.deepEqual(await page.$$eval('#list-table thead th', (cells) => cells.map((cell) => cell.textContent)), columns);
  // An edit takes the rows away; a list without points says so.
  await page.fill('#list-text', 'Messstelle;Temperatur\n\n');
  assert.equal(await page.isHidden('#list-result'), true);
  await page.click('#list-compute');
  assert.equal(await page.textContent('#list-message'), 'Die Liste enthält keine Messstelle');
});

test('a Windows-1252 file keeps its umlauts, and the table of every whole temperature is the window\'s', async () => {
  const page = await openPage();
  // "Kühler", "Ölwanne", "Straße", "Zähler €" in Windows-1252 ("€" is 0x80 there).
  const bytes = Buffer.concat([Buffer.from('Messstelle;Temperatur\r\nK\xFChler;85\r\n\xD6lwanne;120\r\nStra\xDFe;-35\r\nZ\xE4hler ', 'latin1'),
    Buffer.from([0x80]), Buffer.from(';10\r\n', 'latin1')]);
  await page.setInputFiles('#list-file', { name: 'anlage.csv', mimeType: 'text/csv', buffer: bytes });
  await page.waitForSelector('#list-result:not([hidden])');
  assert.deepEqual(await shownRows(page), [windowRow('Kühler', '85'), windowRow('Ölwanne', '120'),
    windowRow('Straße', '-35'), windowRow('Zähler €', '10')]);
  assert.equal(await page.textContent('#list-caption'), 'Messstellenliste: anlage.csv');
  // Another file after it: its rows instead.
  await page.setInputFiles('#list-file', { name: 'anlage.csv', mimeType: 'text/csv', buffer: Buffer.from('Kessel;100\n') });
  await page.waitForFunction(() => document.querySelectorAll('#list-rows tr').length === 1);
  assert.deepEqual(await shownRows(page), [windowRow('Kessel', '100')]);

  await page.click('#list-range');
  // Every whole temperature of the range, lowest first.
  const count = Number(range.highest) - Number(range.lowest) + 1;
  await page.waitForFunction((rows) => document.querySelectorAll('#list-rows tr').length === rows, count);
  const expected = Array.from({ length: count }, (_, i) => windowRow('', String(Number(range.lowest) + i)));
  assert.deepEqual(await shownRows(page), expected);
  assert.equal(await page.textContent('#list-caption'), `Alle Einstellungen von ${expectedTexts.temperatureRange}`);
  const { name, bytes: csv } = await downloaded(page, () => page.click('#list-download'));
  assert.equal(name, 'einstellungen.csv');
  const lines = csv.subarray(bom.length).toString('utf8').split('\r\n');
  assert.equal(lines.length, count + 2, 'header, a row for each temperature, and the empty text after the last line end');
  assert.equal(lines[0], columns.join(';'));
  assert.deepEqual(lines.slice(1, -1), expected.map((row) => row.join(';')));
});

// IEC 60751's table values in ohms (to 0.01) of temperatures in the list below.
const iecTable = { 0: 100.00, 100: 138.51, '-100': 60.26, 200: 175.86, 400: 247.09 };

test('the CSV download is orvik-calc --csv\'s, with a UTF-8 byte-order mark', async () => {
  const page = await openPage();
  // orvik-calc --csv --list's example in the README, under German settings.
  await page.fill('#list-text', 'Messstelle;Temperatur\n"TT 101; Kessel";100\nAbgas;500\n');
  await page.click('#list-compute');
  await page.waitForSelector('#list-result:not([hidden])');
  const { name, bytes } = await downloaded(page, () => page.click('#list-download'));
  assert.equal(name, 'messstellen.csv');
  assert.deepEqual(bytes.subarray(0, 3), bom);
  assert.equal(bytes.subarray(3).toString('utf8'), 'Messstelle;Temperatur;Widerstand in Ohm;SW1;SW2;SW3;SW4;Meldung\r\n'
    + '"TT 101; Kessel";100;138,5055;unten;oben;oben;oben;\r\n'
    + `Abgas;500;;;;;;${messages[1]}\r\n`);

  // Resistances to IEC 60751's table, with either decimal sign.
  const list = Object.keys(iecTable).map((t) => `TT ${t}\t${t}`).join('\n');
  for (const [sign, delimiter, decimal] of [['comma', ';', ','], ['point', ',', '.']]) {
    await page.selectOption('#decimal-sign', sign);
    await page.fill('#list-text', list);
    await page.click('#list-compute');
    await page.waitForSelector('#list-result:not([hidden])');
    const csv = (await downloaded(page, () => page.click('#list-download'))).bytes.subarray(3).toString('utf8');
    const rows = csv.split('\r\n').slice(1, -1).map((line) => line.split(delimiter));
    assert.equal(rows.length, Object.keys(iecTable).length);
    for (const [rowName, temperature, resistance] of rows) {
      assert.equal(rowName, `TT ${temperature}`);
      assert.ok(!resistance.includes(decimal === ',' ? '.' : ','), resistance);
      assert.ok(Math.abs(Number(resistance.replace(',', '.')) - iecTable[temperature]) <= 0.005,
        `${temperature} °C: ${resistance} Ohm`);
    }
  }
});

test('the single file, opened from disk, gives the same rows and the same download', async () => {
  const context = await site.browser.newContext({ locale: 'de-DE' });
  const page = await context.newPage();
  await page.goto(pathToFileURL(singleFile).href);
  await page.evaluate(() => window.orvik.calculation);
  await page.fill('#list-text', 'Messstelle;Temperatur\n"TT 101; Kessel";100\nAbgas;500\n');
  await page.click('#list-compute');
  await page.waitForSelector('#list-result:not([hidden])');
  assert.deepEqual(await shownRows(page), [windowRow('TT 101; Kessel', '100'), windowRow('Abgas', '500')]);
  const { bytes } = await downloaded(page, () => page.click('#list-download'));
  assert.equal(bytes.toString('utf8'), '\uFEFFMessstelle;Temperatur;Widerstand in Ohm;SW1;SW2;SW3;SW4;Meldung\r\n'
    + '"TT 101; Kessel";100;138,5055;unten;oben;oben;oben;\r\n'
    + `Abgas;500;;;;;;${messages[1]}\r\n`);
  await context.close();
});

test('the download is byte for byte what the Linux build\'s orvik-calc --csv --list writes', { skip: !orvikCalc && 'no Linux build of orvik-calc' }, async () => {
  const page = await openPage();
  const list = Buffer.concat([Buffer.from('Messstelle\tTemperatur\r\nK\xFChler\t85,5\r\n"Rohr ""7"""\t-300\r\n', 'latin1'),
    Buffer.from('x;1.000\r\n\t12,5\r\nAbgas;abc\r\n;;0\r\n', 'latin1')]);
  for (const [sign, locale] of [['comma', 'de_DE.UTF-8'], ['point', 'en_US.UTF-8']]) {
    await page.selectOption('#decimal-sign', sign);
    await page.setInputFiles('#list-file', { name: `liste-${sign}.csv`, mimeType: 'text/csv', buffer: list });
    await page.waitForSelector('#list-result:not([hidden])');
    const { bytes } = await downloaded(page, () => page.click('#list-download'));
    let written;
    try {
      written = execFileSync(orvikCalc, ['--csv', '--list'], { input: list, env: { ...process.env, LC_ALL: locale } });
    } catch (error) {
      // Exit status 1: some row has a message, as here.
      assert.equal(error.status, 1);
      written = error.stdout;
    }
    assert.deepEqual(bytes, Buffer.concat([bom, written]), sign);
  }
});

test('keyboard alone reaches field, buttons, file, download and table; screen readers get names', async () => {
  const page = await openPage();
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.focus('#convert');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'list-text');
  await page.keyboard.type('TT 1;100');
  await page.keyboard.press('Enter');
  await page.keyboard.type('TT 2;-35');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'list-compute');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#list-result:not([hidden])');
  assert.equal((await shownRows(page)).length, 2);
  for (const id of ['list-range', 'list-file', 'list-download', 'list-scroll']) {
    await page.keyboard.press('Tab');
    assert.equal(await focused(), id);
  }
  assert.match(await page.textContent('#announcement'), /^Messstellenliste\. Zeilen: 2\u00A0?$/);
  await page.evaluate(await readFile(axeSource, 'utf8'));
  const results = await page.evaluate(() => window.axe.run(document));
  assert.deepEqual(results.violations.map((violation) => violation.id), []);
  // The region that scrolls the table is named by its caption and the number of rows.
  assert.equal(await page.evaluate(() => document.getElementById('list-scroll').getAttribute('aria-labelledby')
    .split(' ').map((id) => document.getElementById(id).textContent).join(' ')), 'Messstellenliste Zeilen: 2');
});

test('on paper the rows alone, without a control', async () => {
  const page = await openPage();
  await page.fill('#list-text', 'TT 1;100\nTT 2;500');
  await page.click('#list-compute');
  await page.waitForSelector('#list-result:not([hidden])');
  await page.emulateMedia({ media: 'print' });
  const printed = await page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0;
    return {
      controls: [...document.querySelectorAll('button, input, select, textarea')].filter(shown).map((e) => e.id),
      sections: [...document.querySelectorAll('main > section')].filter(shown).map((e) => e.id),
      rows: [...document.querySelectorAll('#list-rows tr')].filter(shown).length,
      heading: shown(document.querySelector('#list-table thead')),
    };
  });
  assert.deepEqual(printed, { controls: [], sections: ['list'], rows: 2, heading: true });
  await page.emulateMedia({ media: 'screen' });
  assert.equal(await page.isVisible('#list-download'), true);
});

test('10,000 points give their rows; a list too large and a file that is no text are refused', async () => {
  const page = await openPage();
  const count = 10000;
  // Temperatures from -250 to 519, so that some rows have the range's message.
  const list = Array.from({ length: count }, (_, i) => `TT ${i + 1}\t${(i % 770) - 250}`).join('\n');
  // Put in as a paste does, in one piece (fill types it in, which takes long for 180 KB).
  await page.$eval('#list-text', (field, text) => {
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }, list);
  await page.click('#list-compute');
  await page.waitForFunction((n) => document.querySelectorAll('#list-rows tr').length === n, count);
  const [first, last, middle] = await page.evaluate(() => {
    const rows = document.querySelectorAll('#list-rows tr');
    return [rows[0], rows[rows.length - 1], rows[299]].map((row) => [...row.cells].map((cell) => cell.textContent));
  });
  assert.deepEqual(first, windowRow('TT 1', '-250'));
  assert.deepEqual(last, windowRow('TT 10000', String((9999 % 770) - 250)));
  assert.deepEqual(middle, windowRow('TT 300', '49'));
  assert.equal(await page.textContent('#list-count'), 'Zeilen: 10000');

  // A paste of 10 MB does not enter the field.
  const refused = await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'TT 1\t100\n'.repeat(1100000));
    const paste = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    return !document.getElementById('list-text').dispatchEvent(paste);
  });
  assert.equal(refused, true);
  assert.equal(await page.textContent('#list-message'), tooLarge);
  assert.equal(await page.isHidden('#list-result'), true);
  // Nor a file of more than 2 MB, nor one with NUL bytes, such as a picture.
  await page.setInputFiles('#list-file', { name: 'gross.csv', mimeType: 'text/csv', buffer: Buffer.alloc(2 * 1024 * 1024 + 1, 'a') });
  await page.waitForFunction((text) => document.getElementById('list-message').textContent === text, tooLarge);
  await page.setInputFiles('#list-file', { name: 'bild.png', mimeType: 'image/png',
    buffer: Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 0x49, 0x48, 0x44, 0x52]) });
  await page.waitForFunction((text) => document.getElementById('list-message').textContent === text, notText);
});
