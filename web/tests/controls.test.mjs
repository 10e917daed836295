// The page and the window's tables: each control of layout.json (the main window's and the
// device check's) stands on the built page, by its name (data-control) or its words, unless
// left_out_controls.json leaves it out; and make_page.mjs refuses to build a page from
// tables with a control that is neither.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { promisify } from 'node:util';
import assert from 'node:assert/strict';
import { pageInputs, siteDir } from './helpers.mjs';

const makePage = new URL('../make_page.mjs', import.meta.url).pathname;
const leftOut = JSON.parse(await readFile(new URL('../left_out_controls.json', import.meta.url), 'utf8'));
const inputs = pageInputs();
const layout = JSON.parse(await readFile(inputs.layout, 'utf8'));
const controlsOf = (tables) => [...tables.controls, ...tables.deviceCheck.controls];
const temporary = await mkdtemp(join(tmpdir(), 'orvik-page-controls-'));
after(() => rm(temporary, { recursive: true, force: true }));

// A text of the page as it reads: numeric character references decoded, soft hyphens
// gone, trimmed.
const readable = (html) => html.replace(/&#(\d+);/g, (_, code) => String.fromCodePoint(Number(code)))
  .replace(/&shy;/g, '').replace(/&amp;/g, '&').trim();

// What the page says outside its script and style: each of its texts between tags, and
// each name it gives screen readers (aria-label), whole.
function pageWords(page) {
  const markup = page.replace(/<(script|style)\b[\s\S]*?<\/\1>/g, '');
  return new Set([...markup.matchAll(/>([^<]+)</g), ...markup.matchAll(/ aria-label="([^"]*)"/g)]
    .map(([, text]) => readable(text)));
}

test('each control of the window\'s tables that is not left out stands on the built page', async () => {
  const page = await readFile(join(siteDir, 'index.html'), 'utf8');
  const words = pageWords(page);
  const onPage = (control) => page.includes(` data-control="${control.name}"`)
    || [control.text, control.accessibleName].some((text) => text && words.has(text));
  const shown = controlsOf(layout).filter((control) => !(control.name in leftOut));
  assert.ok(shown.length > 0);
  assert.deepEqual(shown.filter((control) => !onPage(control)).map((control) => control.name), []);
  // What is left out is a control of the tables, not marked on the page, and says why.
  for (const [name, reason] of Object.entries(leftOut)) {
    assert.ok(controlsOf(layout).some((control) => control.name === name), `${name} is no control`);
    assert.ok(!page.includes(` data-control="${name}"`), `${name} is left out but on the page`);
    assert.ok(reason.length > 10, `${name}: no reason`);
  }
});

// make_page.mjs run on the build's inputs with `tables` for layout.json.
async function makePageFrom(name, tables) {
  const file = join(temporary, `${name}.json`);
  await writeFile(file, JSON.stringify(tables));
  return promisify(execFile)(process.execPath, [makePage, '--module', inputs.module,
    '--sheet-module', inputs.sheetModule, '--layout', file, '--icons', ...inputs.icons, '--maskable-icons', ...inputs.maskableIcons, '--version', inputs.version,
    '--site', join(temporary, name), '--single-file', join(temporary, `${name}.html`)]);
}

const extra = (kind, changes) => ({ ...layout.controls.find((control) => control.kind === kind), ...changes });
const newLabel = (frame) => extra('Label', { name: 'Label99', frame, text: 'Neues Wort' });
const withControl = (control) => ({ ...layout, controls: [...layout.controls, control] });

// Tables changed as a slip would change them, and what make_page.mjs says to each (null: it
// builds the page, and the control stands on it).
const cases = [
  { what: 'the tables as they are', tables: layout, refusal: null },
  {
    what: 'a line added to the switch picture\'s frame',
    tables: withControl(extra('Line', { name: 'Line99', frame: 'Frame3' })),
    refusal: null,
    placed: 'Line99',
  },
  {
    what: 'a label added to the main window\'s tables',
    tables: withControl(newLabel('Frame4')),
    refusal: /Label Label99 in Frame4 \("Neues Wort"\) is not on the page.*left_out_controls\.json/,
  },
  {
    what: 'a line added to a frame outside the picture',
    tables: withControl(extra('Line', { name: 'Line99', frame: 'Frame2' })),
    refusal: /Line Line99 in Frame2 is not on the page/,
  },
  {
    what: 'a label added to the device check\'s tables',
    tables: {
      ...layout,
      deviceCheck: { ...layout.deviceCheck, controls: [...layout.deviceCheck.controls, newLabel('SwitchFrame')] },
    },
    refusal: /Label Label99 in SwitchFrame \("Neues Wort"\) is not on the page/,
  },
  {
    what: 'a control the page marks gone from the tables',
    tables: { ...layout, controls: layout.controls.filter((control) => control.name !== 'Text3') },
    refusal: /the page marks data-control="Text3", which the window's tables lack/,
  },
  {
    what: 'a left-out control gone from the tables',
    tables: { ...layout, controls: layout.controls.filter((control) => control.name !== 'Command2') },
    refusal: /left_out_controls\.json names Command2, which the window's tables lack/,
  },
];
// Each case its own make_page.mjs process, side by side.
describe('make_page.mjs and the tables', { concurrency: true }, () => {
  for (const { what, tables, refusal, placed } of cases) {
    test(`${refusal ? 'refuses' : 'builds the page from'} ${what}`, async () => {
      const name = what.replace(/\W+/g, '-');
      if (!refusal) {
        await makePageFrom(name, tables);
        if (placed) {
          const page = await readFile(join(temporary, name, 'index.html'), 'utf8');
          assert.ok(page.includes(` data-control="${placed}"`), `${placed} is not drawn`);
        }
        return;
      }
      await assert.rejects(makePageFrom(name, tables), (error) => {
        assert.notEqual(error.code, 0);
        assert.match(error.stderr, refusal);
        return true;
      });
    });
  }
});
