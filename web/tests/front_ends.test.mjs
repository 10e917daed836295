// The page's WebAssembly module in Node, with the separators Intl gives for each language
// (Node has full ICU), against the window's outcomes with Qt's separators
// (tools/window_outcomes, reference.json): every text of the corpus, bit for bit. The
// module is driven through its C interface (web/calc_abi.cpp) directly, not through the
// page's code. The hosted folder serves it gzip-compressed.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';
import { gunzipSync } from 'node:zlib';
import { readReference, readResistanceReference, siteModule } from './helpers.mjs';

let reference;
let resistances;
let module;

before(async () => {
  [reference, resistances, module] = await Promise.all([
    readReference(),
    readResistanceReference(),
    readFile(siteModule()).then((bytes) => WebAssembly.compile(gunzipSync(bytes))),
  ]);
});

// The module's C interface on strings, over its exports.
async function instantiate() {
  const wasi = new WASI({ version: 'preview1', args: [], env: {}, returnOnExit: true });
  // By its import module's name: Debian 12's Node 18 has no wasi.getImportObject().
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
  wasi.initialize(instance);
  const calc = instance.exports;
  const encoder = new TextEncoder();
  const copied = (text) => {
    const bytes = encoder.encode(text);
    const pointer = calc.orvik_alloc(bytes.length);
    new Uint8Array(calc.memory.buffer, pointer, bytes.length).set(bytes);
    return [pointer, bytes.length];
  };
  const bits = new DataView(new ArrayBuffer(8));
  return {
    // As window_outcomes writes a result: [0, text, lower knobs, float bits], [1] or [2].
    compute(text, decimal, group) {
      const buffers = [copied(text), copied(decimal), copied(group)];
      try {
        const outcome = calc.orvik_compute(...buffers.flat());
        if (outcome !== 0) return [outcome];
        const shown = new TextDecoder().decode(new Uint8Array(calc.memory.buffer,
          calc.orvik_resistance_text(), calc.orvik_resistance_text_length()));
        bits.setFloat32(0, calc.orvik_resistance());
        return [0, shown, calc.orvik_lower_knobs(), bits.getUint32(0)];
      } finally {
        for (const [pointer] of buffers) calc.orvik_free(pointer);
      }
    },
    // As window_outcomes --resistances writes a result: [0, temperature text, 1 or 0], [1] or [2].
    temperatureOfResistance(text, decimal, group) {
      const buffers = [copied(text), copied(decimal), copied(group)];
      try {
        const outcome = calc.orvik_temperature_of_resistance(...buffers.flat());
        if (outcome !== 0) return [outcome];
        const shown = new TextDecoder().decode(new Uint8Array(calc.memory.buffer,
          calc.orvik_temperature_text(), calc.orvik_temperature_text_length()));
        return [0, shown, calc.orvik_temperature_in_switch_range()];
      } finally {
        for (const [pointer] of buffers) calc.orvik_free(pointer);
      }
    },
    // As window_outcomes writes a span: [LOWER, FIRST, LAST], or [LOWER] for none.
    span(lowerKnobs) {
      return calc.orvik_span_of_setting(lowerKnobs) === 0
        ? [lowerKnobs] : [lowerKnobs, calc.orvik_span_first(), calc.orvik_span_last()];
    },
    leadingNumber(text) {
      const [pointer, length] = copied(text);
      try {
        bits.setFloat64(0, calc.orvik_read_leading_number(pointer, length));
        return bits.getBigUint64(0).toString(16).padStart(16, '0');
      } finally {
        calc.orvik_free(pointer);
      }
    },
  };
}

// The decimal and group signs Intl gives for a language.
function intlSeparators(language) {
  const parts = new Intl.NumberFormat(language).formatToParts(1234567.5);
  const part = (type) => parts.find((p) => p.type === type)?.value ?? '';
  return { decimal: part('decimal'), group: part('group') };
}

const codePoints = (text) => [...text].map((c) => `U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`).join(' ');

test('the module with Intl\'s separators gives the window\'s outcome with Qt\'s, for every text', async (t) => {
  const calculation = await instantiate();
  const mismatches = [];
  for (const [column, language] of reference.languages.entries()) {
    const { decimal, group } = intlSeparators(language.language);
    t.diagnostic(`${language.language}: Intl decimal ${codePoints(decimal)} group ${codePoints(group)}; `
      + `Qt decimal ${codePoints(language.decimal)} group ${codePoints(language.group)}`);
    for (const [text, , results] of reference.cases) {
      const here = calculation.compute(text, decimal, group);
      if (JSON.stringify(here) !== JSON.stringify(results[column])) {
        mismatches.push({ language: language.language, text: text.slice(0, 60), window: results[column], module: here });
      }
    }
  }
  t.diagnostic(`${reference.cases.length} texts × ${reference.languages.length} languages`);
  assert.deepEqual(mismatches.slice(0, 10), []);
  assert.ok(reference.cases.length > 20000 && reference.languages.length >= 6);
});

test('the module reads the leading number as the window does', async () => {
  const calculation = await instantiate();
  const mismatches = reference.cases
    .filter(([text, leading]) => calculation.leadingNumber(text) !== leading)
    .map(([text, leading]) => ({ text: text.slice(0, 60), window: leading, module: calculation.leadingNumber(text) }));
  assert.deepEqual(mismatches.slice(0, 10), []);
});

test('the module with Intl\'s separators reads every text as a resistance as the window does', async (t) => {
  const calculation = await instantiate();
  const mismatches = [];
  for (const [column, language] of resistances.languages.entries()) {
    const { decimal, group } = intlSeparators(language.language);
    for (const [text, , results] of resistances.cases) {
      const here = calculation.temperatureOfResistance(text, decimal, group);
      if (JSON.stringify(here) !== JSON.stringify(results[column])) {
        mismatches.push({ language: language.language, text: text.slice(0, 60), window: results[column], module: here });
      }
    }
  }
  t.diagnostic(`${resistances.cases.length} texts × ${resistances.languages.length} languages`);
  assert.deepEqual(mismatches.slice(0, 10), []);
  assert.ok(resistances.cases.length > 20000 && resistances.languages.length >= 6);
});

test('the module gives each of the 16 settings the window\'s span', async () => {
  const calculation = await instantiate();
  assert.equal(resistances.spans.length, 16);
  assert.deepEqual(resistances.spans.map(([lowerKnobs]) => calculation.span(lowerKnobs)), resistances.spans);
});
