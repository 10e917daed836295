// The page's list of measuring points ("Messstellenliste"): a list pasted from a
// spreadsheet or opened as a file, or the table of every whole temperature of the range,
// computed by the sheet module in one call (ReadMeasuringPoints, RowsOfPoints, as
// orvik-calc --list), shown as a table and downloaded as the CSV the module writes
// (orvik-calc --csv's), with a UTF-8 byte-order mark for spreadsheet programs. The sheet
// module is a module of its own, loaded when the list is first used: a first visit does
// not wait for its bytes. make_page.mjs puts this script after app.js, whose startPage
// calls startList and whose startModule and outcomes it uses.
'use strict';
/* exported startList */

// What the module says of a list it does not read, by the number orvik_sheet_of_list
// returns.
const sheetRefusals = { '-1': 'notText', '-2': 'tooLarge' };

// The sheet functions of the sheet module's C interface (`calc`, its exports).
function sheetCalculation(calc) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const fieldsPerRow = calc.orvik_sheet_fields_per_row();

  // Copies each of `buffers` (bytes) into the module, calls `use` with (pointer, length)
  // pairs and frees them again.
  function withBuffers(buffers, use) {
    const pointers = buffers.map((bytes) => calc.orvik_alloc(bytes.length));
    try {
      buffers.forEach((bytes, i) => {
        new Uint8Array(calc.memory.buffer, pointers[i], bytes.length).set(bytes);
      });
      return use(...buffers.flatMap((bytes, i) => [pointers[i], bytes.length]));
    } finally {
      pointers.forEach((pointer) => calc.orvik_free(pointer));
    }
  }

  // The rows of the sheet just made, `count` of them, or why there is none.
  function lastRows(count) {
    if (count < 0) return { refused: sheetRefusals[count] };
    const fields = new Uint32Array(calc.memory.buffer, calc.orvik_sheet_fields(), count * fieldsPerRow);
    const texts = new Uint8Array(calc.memory.buffer, calc.orvik_sheet_texts(), calc.orvik_sheet_texts_length());
    let at = 0;
    const next = (length) => {
      const text = length === 0 ? '' : decoder.decode(texts.subarray(at, at + length));
      at += length;
      return text;
    };
    const rows = new Array(count);
    for (let row = 0; row < count; row += 1) {
      const field = row * fieldsPerRow;
      rows[row] = {
        name: next(fields[field]),
        temperatureText: next(fields[field + 1]),
        resistanceText: next(fields[field + 2]),
        outcome: outcomes[fields[field + 3]],
        lowerKnobs: fields[field + 4],
      };
    }
    return { rows };
  }

  const signs = ({ decimal, group }) => [encoder.encode(decimal), encoder.encode(group)];
  return {
    // The rows of the list in `bytes` (a file's, or a pasted text's UTF-8).
    sheetOfList(bytes, separators) {
      return lastRows(withBuffers([bytes, ...signs(separators)], calc.orvik_sheet_of_list));
    },
    // The rows of every whole temperature of the range.
    sheetOfRange(separators) {
      return lastRows(withBuffers(signs(separators), calc.orvik_sheet_of_range));
    },
    // The last sheet as CSV, its bytes copied out of the module.
    sheetCsv() {
      const start = calc.orvik_sheet_csv();
      return new Uint8Array(calc.memory.buffer, start, calc.orvik_sheet_csv_length()).slice();
    },
  };
}

// The elements of the list's section, found once.
function findListParts() {
  const byId = (id) => document.getElementById(id);
  return {
    form: byId('list-entry'),
    field: byId('list-text'),
    range: byId('list-range'),
    file: byId('list-file'),
    message: byId('list-message'),
    result: byId('list-result'),
    download: byId('list-download'),
    count: byId('list-count'),
    caption: byId('list-caption'),
    rows: byId('list-rows'),
    decimalSign: byId('decimal-sign'),
  };
}

// One row of the table: the name and temperature as given, then the resistance and
// SW1–SW4, or the message in the last column.
function rowElement(row, switchCount, words) {
  const line = document.createElement('tr');
  const cell = (text) => {
    const element = document.createElement('td');
    element.textContent = text;
    line.append(element);
  };
  cell(row.name);
  cell(row.temperatureText);
  cell(row.resistanceText);
  for (let i = 0; i < switchCount; i += 1) {
    cell(row.outcome === 'answer' ? words.positions[(row.lowerKnobs & (1 << i)) !== 0 ? 'lower' : 'upper'] : '');
  }
  cell(row.outcome === 'answer' ? '' : pageBuild.texts.messages[row.outcome]);
  if (row.outcome !== 'answer') line.className = 'refused';
  return line;
}

// The sheet module from `source` with the calculation's number of switches, once asked
// for; asked again after a failure (no network, say), which a later try may not meet.
function sheetLoader(source, calculation) {
  let loading = null;
  return () => {
    loading ??= Promise.all([calculation, startModule(source)])
      .then(([{ switchCount }, calc]) => ({ switchCount, ...sheetCalculation(calc) }))
      .catch((error) => {
        loading = null;
        throw error;
      });
    return loading;
  };
}

// The list's section set going: `calculation` the calculation's promise, `sheetSource` where
// the sheet module comes from, `separators` the page's signs as chosen, `announce` the
// page's live region, `unavailable` the message for a module that could not be loaded.
// Returns the sheet module's loader.
function startList(calculation, sheetSource, separators, { announce, unavailable }) {
  const sheets = sheetLoader(sheetSource, calculation);
  const parts = findListParts();
  const words = pageBuild.texts.measuringList;
  const encoder = new TextEncoder();
  let fileName = words.listFileName;
  let download = null;

  // The rows are put into the table 1,000 at a time, each part in a task of its own: a
  // browser takes seconds to lay out 10,000 rows at once, and the page would not answer
  // meanwhile. `drawing` counts the sheets shown, so that a part of an older one stops.
  const rowsAtOnce = 1000;
  let drawing = 0;
  const nextTask = () => new Promise((done) => { setTimeout(done); });

  function hide() {
    drawing += 1;
    parts.message.hidden = true;
    parts.result.hidden = true;
    parts.rows.replaceChildren();
  }

  function refuse(text) {
    hide();
    parts.message.textContent = text;
    parts.message.hidden = false;
    announce(text);
  }

  // A sheet's rows in the table, in order and none left out.
  async function show(sheet, caption, switchCount) {
    if (sheet.refused) {
      refuse(words[sheet.refused]);
      return;
    }
    if (sheet.rows.length === 0) {
      refuse(words.empty);
      return;
    }
    hide();
    const shown = drawing;
    parts.caption.textContent = caption;
    const count = words.rows.replace('{count}', () => String(sheet.rows.length));
    parts.count.textContent = count;
    parts.result.hidden = false;
    announce(`${caption}. ${count}`);
    for (let start = 0; start < sheet.rows.length; start += rowsAtOnce) {
      if (start > 0) await nextTask();
      if (shown !== drawing) return;
      const fragment = document.createDocumentFragment();
      for (const row of sheet.rows.slice(start, start + rowsAtOnce)) fragment.append(rowElement(row, switchCount, words));
      parts.rows.append(fragment);
    }
  }

  // The sheet `make` gives with the calculation, shown under `caption`, downloaded as
  // `name`.
  async function compute(make, caption, name) {
    let ready;
    try {
      ready = await sheets();
    } catch (error) {
      refuse(unavailable(error));
      return;
    }
    fileName = name;
    show(make(ready), caption, ready.switchCount);
  }

  const computeBytes = (bytes, caption) => compute((ready) => ready.sheetOfList(bytes, separators()),
    caption, words.listFileName);

  // A paste that would make the list larger than the module takes is refused whole, before
  // the browser puts it into the field.
  parts.field.addEventListener('paste', (event) => {
    const pasted = event.clipboardData?.getData('text/plain') ?? '';
    const selected = parts.field.selectionEnd - parts.field.selectionStart;
    const length = parts.field.value.length - selected + pasted.length;
    // A UTF-16 unit is at least one byte of UTF-8: only near the limit are bytes counted.
    if (length > words.largestBytes
        || (length * 3 > words.largestBytes && encoder.encode(parts.field.value).length - selected
          + encoder.encode(pasted).length > words.largestBytes)) {
      event.preventDefault();
      refuse(words.tooLarge);
    }
  });
  parts.field.addEventListener('input', hide);
  parts.form.addEventListener('submit', (event) => {
    event.preventDefault();
    const bytes = encoder.encode(parts.field.value);
    if (bytes.length > words.largestBytes) {
      refuse(words.tooLarge);
      return;
    }
    computeBytes(bytes, words.title);
  });
  parts.file.addEventListener('change', async () => {
    const file = parts.file.files[0];
    if (!file) return;
    // Taken: the same file, saved again, can be opened again (the caption names it).
    parts.file.value = '';
    if (file.size > words.largestBytes) {
      refuse(words.tooLarge);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      refuse(`${file.name}: ${error.message}`);
      return;
    }
    computeBytes(bytes, `${words.title}: ${file.name}`);
  });
  parts.range.addEventListener('click', () => compute((ready) => ready.sheetOfRange(separators()),
    words.tableCaption, words.tableFileName));
  // Rows written with another decimal sign than the one chosen now are taken away.
  parts.decimalSign.addEventListener('change', hide);

  // The last sheet's CSV, after a UTF-8 byte-order mark, as a file to save.
  parts.download.addEventListener('click', async () => {
    const csv = (await sheets()).sheetCsv();
    if (download) URL.revokeObjectURL(download);
    download = URL.createObjectURL(new Blob([new Uint8Array([0xEF, 0xBB, 0xBF]), csv],
      { type: 'text/csv;charset=utf-8' }));
    const link = document.createElement('a');
    link.href = download;
    link.download = fileName;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
  });
  return sheets;
}
