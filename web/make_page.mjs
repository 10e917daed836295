// Build tool: puts the web page together from web/page/, the calculation's WebAssembly
// module, the icons and the window's layout tables and words (as layout_json writes them),
// from which the picture of the DIP switch is drawn and the page takes every text it
// shares with the window.
//
// node make_page.mjs --module orvik-calc.wasm --sheet-module orvik-sheet.wasm
//     --layout layout.json --icons icon-192.png icon-512.png
//     --maskable-icons icon-maskable-512.png --version 1.0.0 --site DIR
//     --single-file orvik-config.html
//
// DIR is the folder to host (the page, the modules, a service worker that keeps it working
// offline, the web app manifest and the icons); the single file has the modules and the
// script inside and works opened from disk. Both are the same bytes for the same inputs.
// The sheet module (the list of measuring points') is loaded only when the list is used.
// Both modules travel gzip-compressed, whatever the server does: many hosts send a .wasm as
// it is, and the page decompresses them itself (app.js's compileModule).
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync, copyFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { constants, gzipSync } from 'node:zlib';

const pageSources = join(dirname(fileURLToPath(import.meta.url)), 'page');

function parseArguments(argv) {
  const options = {};
  let name = null;
  for (const argument of argv) {
    if (argument.startsWith('--')) {
      name = argument.slice(2);
      options[name] = [];
    } else if (name) {
      options[name].push(argument);
    }
  }
  for (const wanted of ['module', 'sheet-module', 'layout', 'icons', 'maskable-icons', 'version', 'site', 'single-file']) {
    if (!options[wanted]?.length) throw new Error(`make_page.mjs: --${wanted} is missing`);
  }
  return options;
}

const escapeXml = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const colour = (rgb) => (rgb ? `rgb(${rgb.join(',')})` : 'none');

// Layout units are twips, 20 to the point.
const twipsPerPoint = 20;
// Where the baseline lies below a label's top, as a part of the font size (Arial's ascent).
const ascent = 0.905;

function bounds(control) {
  if (control.kind === 'Line') {
    return {
      left: Math.min(control.x1, control.x2), top: Math.min(control.y1, control.y2),
      right: Math.max(control.x1, control.x2), bottom: Math.max(control.y1, control.y2),
    };
  }
  return {
    left: control.left, top: control.top,
    right: control.left + control.width, bottom: control.top + control.height,
  };
}

// One control as SVG, marked with the control's name (checkControls). Borders and lines
// are one pixel wide and, as in the window, run along the inside of a shape's box. A shape
// drawn in other colours under high contrast is marked, for style.css's media queries. A
// text that the words below the picture say too (`saidBelow`) is hidden from screen
// readers, which would otherwise read it as well.
function drawControl(control, knob, pixel, fontPoints, contrasting, saidBelow) {
  const half = pixel / 2;
  const stroke = colour(control.foreground ?? [0, 0, 0]);
  const marked = ` data-control="${control.name}"${contrasting ? ' data-contrast' : ''}`;
  if (contrasting && control.kind !== 'Rectangle' && control.kind !== 'Circle') {
    throw new Error(`make_page.mjs: no high-contrast drawing for ${control.kind} ${control.name}`);
  }
  switch (control.kind) {
    case 'Rectangle':
      return `<rect${marked} x="${control.left + half}" y="${control.top + half}" width="${control.width - pixel}" `
        + `height="${control.height - pixel}" fill="${control.fill === 'opaque' ? colour(control.background) : 'none'}" `
        + `stroke="${stroke}" stroke-width="${pixel}"/>`;
    case 'Circle': {
      const attributes = knob
        ? ` class="knob${control.fill === 'opaque' ? '' : ' hollow'}" data-switch="${knob.switch}" data-row="${knob.row}"`
        : '';
      const fill = knob || control.fill === 'opaque' ? colour(control.background) : 'none';
      return `<ellipse${attributes}${marked} cx="${control.left + control.width / 2}" cy="${control.top + control.height / 2}" `
        + `rx="${control.width / 2 - half}" ry="${control.height / 2 - half}" fill="${fill}" `
        + `stroke="${stroke}" stroke-width="${pixel}"/>`;
    }
    case 'Line':
      return `<line${marked} x1="${control.x1 + half}" y1="${control.y1 + half}" x2="${control.x2 + half}" `
        + `y2="${control.y2 + half}" stroke="${stroke}" stroke-width="${pixel}"/>`;
    case 'Label': {
      const size = fontPoints[control.font] * twipsPerPoint;
      const background = control.fill === 'opaque' && control.background
        ? `<rect x="${control.left}" y="${control.top}" width="${control.width}" height="${control.height}" fill="${colour(control.background)}"/>`
        : '';
      return `${background}<text${marked}${saidBelow ? ' aria-hidden="true"' : ''} x="${control.left}" `
        + `y="${control.top + Math.round(size * ascent)}" `
        + `font-size="${size}" fill="${colour(control.foreground ?? [0, 0, 0])}">${escapeXml(control.text ?? '')}</text>`;
    }
    default:
      throw new Error(`make_page.mjs: no drawing for ${control.kind} ${control.name}`);
  }
}

// The colours of layout.json's "highContrast" as custom properties of the shapes they
// name, which style.css takes when the reader asks for more contrast or forced colours.
function highContrastStyle(layout) {
  return layout.highContrast.map((entry) => `.switch-picture [data-control="${entry.name}"] { `
    + `--contrast-fill: ${colour(entry.background)}; --contrast-stroke: ${colour(entry.foreground)}; }`)
    .join('\n');
}

// The picture of the frame that holds the switch knobs: `whole` is all of it (the device
// and the switch), `block` the DIP switch with its legend only, which fits a phone.
function switchPictures(layout) {
  const byName = new Map(layout.controls.map((control) => [control.name, control]));
  const knobs = new Map();
  layout.knobs.forEach(({ upper, lower }, i) => {
    knobs.set(upper, { switch: i + 1, row: 'upper' });
    knobs.set(lower, { switch: i + 1, row: 'lower' });
  });
  const firstKnob = byName.get(layout.knobs[0].upper);
  const frame = byName.get(firstKnob.frame);
  const controls = layout.controls.filter((control) => control.frame === frame.name);
  // The switch's body: the rectangle that holds the first knob.
  const body = controls.find((control) => control.kind === 'Rectangle'
    && bounds(control).left <= firstKnob.left && bounds(control).right >= firstKnob.left + firstKnob.width
    && bounds(control).top <= firstKnob.top && bounds(control).bottom >= firstKnob.top + firstKnob.height);
  const pixel = layout.twipsPerPixel;
  // The DIP switch with its legend: its texts (ON, the switches' numbers, SW5's and SW6's
  // choices) are what the switches in words and the choices' words below say.
  const block = controls.filter((control) => bounds(control).left >= bounds(body).left);
  const saidBelow = new Set(block.map((control) => control.name));

  function picture(members, className) {
    const margin = 4 * pixel;
    const all = members.map(bounds);
    const left = Math.min(...all.map((b) => b.left)) - margin;
    const top = Math.min(...all.map((b) => b.top)) - margin;
    const width = Math.max(...all.map((b) => b.right)) + margin - left;
    const height = Math.max(...all.map((b) => b.bottom)) + margin - top;
    // The tables list front to back; SVG paints in order, so the back comes first.
    const contrasting = new Set(layout.highContrast.map((entry) => entry.name));
    const drawn = [...members].reverse()
      .map((control) => drawControl(control, knobs.get(control.name), pixel, layout.fontPoints,
        contrasting.has(control.name), saidBelow.has(control.name)));
    return `<svg class="switch-picture ${className}" role="img" aria-labelledby="step2-title switch-words" `
      + `xmlns="http://www.w3.org/2000/svg" viewBox="${left} ${top} ${width} ${height}" `
      + `width="${width / pixel}" height="${height / pixel}" font-family="Arial, 'Liberation Sans', Helvetica, sans-serif">`
      + `<rect x="${left}" y="${top}" width="${width}" height="${height}" fill="${colour(frame.background)}"/>`
      + `${drawn.join('')}</svg>`;
  }

  return `${picture(block, 'block')}\n${picture(controls, 'whole')}`;
}

// The page's words that are the window's: its controls' words (controlWords), those of the
// device check, SW5 and SW6 in words, the field's range, the share button's caption.
function windowWords(layout) {
  return {
    ...controlWords(layout.controls),
    ...checkWords(layout),
    choices: escapeXml(layout.texts.choiceWords.map((words) => `${words}.`).join(' ')),
    temperatureRange: escapeXml(layout.texts.temperatureDescription),
    shareCaption: escapeXml(layout.texts.share.caption),
    decimalSignLabel: escapeXml(layout.texts.decimalSign.label),
    decimalComma: escapeXml(layout.texts.decimalSign.comma),
    decimalPoint: escapeXml(layout.texts.decimalSign.point),
    reloadCaption: escapeXml(layout.texts.pageNotes.reload),
    browserUnsupported: escapeXml(layout.texts.pageNotes.browserUnsupported),
    scriptOff: escapeXml(layout.texts.pageNotes.scriptOff),
    ...listWords(layout),
  };
}

// The words of the list of measuring points (layout.json's "measuringList"): its heading,
// field, buttons and the table's column headings.
function listWords({ measuringList }) {
  return {
    listTitle: escapeXml(measuringList.title),
    listFieldLabel: escapeXml(measuringList.fieldLabel),
    listComputeCaption: escapeXml(measuringList.computeCaption),
    listTableCaption: escapeXml(measuringList.tableCaption),
    listFileLabel: escapeXml(measuringList.fileLabel),
    listDownloadCaption: escapeXml(measuringList.downloadCaption),
    listColumns: measuringList.columns.map((column) => `<th scope="col">${escapeXml(column)}</th>`).join(''),
  };
}

// Each of `controls`' captions under the control's name (<!--Label1-->) and its name for
// screen readers under the control's name and "Name" (<!--Command1Name-->).
function controlWords(controls) {
  return {
    ...Object.fromEntries(controls.filter((control) => control.text)
      .map((control) => [control.name, escapeXml(control.text)])),
    ...Object.fromEntries(controls.filter((control) => control.accessibleName)
      .map((control) => [`${control.name}Name`, escapeXml(control.accessibleName)])),
  };
}

// The device check's words, those of the window "Gerät prüfen": its title, its controls'
// words (controlWords: <!--SwitchFrame-->, <!--ResistanceOkName-->); SW1–SW4 each as a pair of
// radio buttons named sw1 onwards, valued "upper" and "lower", captioned with the switch's
// words, in the place of the window's check box for it; the note for a temperature the
// switch cannot be set to.
function checkWords({ texts, deviceCheck }) {
  const choice = (name, value, words) => `<label class="choice"><input type="radio" name="${name}" `
    + `value="${value}">${escapeXml(words)}</label>`;
  const checkBoxes = deviceCheck.controls.filter((control) => control.kind === 'CheckBox');
  if (checkBoxes.length !== texts.switchWords.length) {
    throw new Error(`make_page.mjs: ${checkBoxes.length} check boxes for ${texts.switchWords.length} switches`);
  }
  return {
    deviceCheckTitle: escapeXml(deviceCheck.title),
    ...controlWords(deviceCheck.controls),
    switchChoices: texts.switchWords.map(({ upper, lower }, i) => '      <div class="switch-choice" '
      + `data-control="${checkBoxes[i].name}">`
      + `${choice(`sw${i + 1}`, 'upper', upper)}${choice(`sw${i + 1}`, 'lower', lower)}</div>`).join('\n'),
    notSettable: escapeXml(texts.notSettable),
  };
}

// `words` with the long words of those that are shown as text (not the names for screen
// readers, given in attributes) able to break at the end of a line, at the soft hyphens of
// layout.json's "wordBreaks" (app.js's breakable does the same for what the script shows).
function shownWords(words, wordBreaks) {
  const breaks = wordBreaks.map((word) => [escapeXml(word.replaceAll('\u00AD', '')),
    word.split('\u00AD').map(escapeXml).join('&shy;')]);
  const breakable = (text) => breaks.reduce((result, [plain, broken]) => result.replaceAll(plain, broken), text);
  return Object.fromEntries(Object.entries(words)
    .map(([name, text]) => [name, name.endsWith('Name') ? text : breakable(text)]));
}

// The template's head with `headParts`, its body with `bodyParts`.
function fillPage(template, headParts, bodyParts) {
  const bodyStart = template.indexOf('<body>');
  return fillTemplate(template.slice(0, bodyStart), headParts) + fillTemplate(template.slice(bodyStart), bodyParts);
}

// The texts the page's script says, as a JavaScript expression (no "<" that could end the
// script element).
function scriptTexts({ texts, measuringList }) {
  const {
    messages, fieldCapacity, switchWords, switchesJoiner, result,
    resistanceMessages, span, noSpan, temperature, notSettable, share, decimalSign, pageNotes,
  } = texts;
  return JSON.stringify({
    messages, fieldCapacity, switchWords, switchesJoiner, result,
    resistanceMessages, span, noSpan, temperature, notSettable, share, decimalSign,
    newVersion: pageNotes.newVersion, pasteTooLong: pageNotes.pasteTooLong, wordBreaks: pageNotes.wordBreaks,
    measuringList,
  })
    .replace(/</g, '\\u003c');
}

// The template with each <!--name--> replaced by parts[name].
function fillTemplate(template, parts) {
  return template.replace(/<!--(\w+)-->/g, (whole, name) => {
    if (!(name in parts)) throw new Error(`make_page.mjs: nothing for ${whole}`);
    return parts[name];
  });
}

// The controls of the window's tables the page does without, each with the reason.
const leftOutControls = JSON.parse(readFileSync(
  join(dirname(fileURLToPath(import.meta.url)), 'left_out_controls.json'), 'utf8'));

// That each control of the window's tables (layout.json's "controls" and the device
// check's) stands on the page, so that one added to them is never silently missing: by a
// marker of its words in the template (<!--Label1-->, <!--Command1Name-->) or an element of
// the page marked with its name (data-control="Text1": the picture's drawings, the fields
// and the answers the script fills), or else it is one of leftOutControls. A name there,
// and one the page marks, must be a control's; none is both on the page and left out.
function checkControls(layout, template, page) {
  const controls = [...layout.controls, ...layout.deviceCheck.controls];
  const known = new Set(controls.map((control) => control.name));
  // A marker stands for a control's words (<!--Label1-->) or its name for screen readers
  // (<!--Command1Name-->).
  const markers = [...template.matchAll(/<!--(\w+)-->/g)]
    .flatMap(([, name]) => [name, name.replace(/Name$/, '')]);
  const marked = [...page.matchAll(/ data-control="(\w+)"/g)].map(([, name]) => name);
  const placed = new Set([...markers, ...marked]);
  const leftOut = new Set(Object.keys(leftOutControls));
  const faults = [
    ...controls.filter((control) => !placed.has(control.name) && !leftOut.has(control.name))
      .map((control) => `${control.kind} ${control.name}${control.frame ? ` in ${control.frame}` : ''}`
        + `${control.text ? ` ("${control.text}")` : ''} is not on the page: give it a place `
        + `(<!--${control.name}--> or data-control="${control.name}") or name it with the `
        + 'reason in left_out_controls.json'),
    ...[...leftOut].filter((name) => !known.has(name))
      .map((name) => `left_out_controls.json names ${name}, which the window's tables lack`),
    ...[...new Set(marked)].filter((name) => !known.has(name))
      .map((name) => `the page marks data-control="${name}", which the window's tables lack`),
    ...[...leftOut].filter((name) => known.has(name) && placed.has(name))
      .map((name) => `${name} is on the page and in left_out_controls.json`),
  ];
  if (faults.length) throw new Error(`make_page.mjs: ${faults.join('; ')}`);
}

const sha256 = (bytes) => createHash('sha256').update(bytes);

// A module as the page gets it: gzip at its best compression. Node's gzip header holds no
// time or file name (only the system's code, Unix's where the page is built), so the same
// bytes give the same compressed bytes.
const compressed = (bytes) => gzipSync(bytes, { level: constants.Z_BEST_COMPRESSION });

// A script of the page's with the declaration of what the build gives it, after its
// 'use strict' directive, which counts only as the first statement.
function withBuild(source, declaration) {
  const directive = "'use strict';\n";
  if (!source.includes(directive)) throw new Error('make_page.mjs: a page script without \'use strict\'');
  return source.replace(directive, `${directive}\n${declaration}\n`);
}

// The page's Content-Security-Policy: its one inline script and style by their hashes,
// compiling WebAssembly, and beyond that only what `allowed` names.
function securityPolicy(page, allowed) {
  const hashes = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))]
    .map(([, content]) => `'sha256-${sha256(content).digest('base64')}'`).join(' ');
  const policy = [
    "default-src 'none'",
    `script-src ${hashes('script')} 'wasm-unsafe-eval'`,
    `style-src ${hashes('style')}`,
    ...allowed,
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
  return page.replace('<!--security-->', `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
}

// The service worker's list of the page's files: each under the addresses it is asked for
// and with the hash of its bytes, so that a new worker caches exactly its own version's. A
// module's bytes may also arrive decompressed (`uncompressed`), where a server or proxy on
// the way took its gzip for a transfer encoding: their hash is the file's too.
function workerFiles(site, names) {
  const hash = (bytes) => `sha256-${sha256(bytes).digest('base64')}`;
  return names.map(({ name, addresses, uncompressed }) => ({
    addresses,
    integrity: [readFileSync(join(site, name)), ...(uncompressed ? [uncompressed] : [])].map(hash).join(' '),
  }));
}

// Where the two forms of the page (the hosted folder's and the single file) differ: the
// head's links, the modules' data blocks (the sheet module's at the body's end, read only
// when the list is used), and how the script gets its modules.
const formMarkers = {
  head: '<!--form-head-->', data: '<!--form-data-->', sheetData: '<!--form-sheet-data-->', build: '/*form-build*/',
};

// `page` with each marker replaced by parts[name]; each must stand in it exactly once.
function pageForm(page, parts) {
  return Object.entries(formMarkers).reduce((form, [name, marker]) => {
    if (form.split(marker).length !== 2) throw new Error(`make_page.mjs: ${marker} not once in the page`);
    return form.replace(marker, () => parts[name]);
  }, page);
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const layout = JSON.parse(readFileSync(options.layout[0], 'utf8'));
  const moduleBytes = readFileSync(options.module[0]);
  const sheetModuleBytes = readFileSync(options['sheet-module'][0]);
  const template = readFileSync(join(pageSources, 'index.html'), 'utf8');
  // The list of measuring points has its script and style in files of their own (list.js,
  // list.css), after the page's, in the same inline script and style.
  const style = `${readFileSync(join(pageSources, 'style.css'), 'utf8')}${highContrastStyle(layout)}\n`
    + readFileSync(join(pageSources, 'list.css'), 'utf8');
  const script = `${readFileSync(join(pageSources, 'app.js'), 'utf8')}\n`
    + readFileSync(join(pageSources, 'list.js'), 'utf8');
  const version = options.version[0];
  const picture = switchPictures(layout);
  const icon = (path, purpose) => ({
    path, name: basename(path), size: Number(/(\d+)\.png$/.exec(path)[1]), purpose,
  });
  const icons = [...options.icons.map((path) => icon(path, 'any')),
    ...options['maskable-icons'].map((path) => icon(path, 'maskable'))];
  const smallestIcon = icons.filter((i) => i.purpose === 'any').reduce((a, b) => (a.size <= b.size ? a : b));

  // The folder to host. A module's name carries its hash, so that a page never meets
  // another version's module, whatever a cache on the way keeps.
  // The name ends in ".wasm-gzip", which no server maps to a type or an encoding (".gz"
  // would be sent as Content-Encoding gzip, and then decompressed by the browser, ".wasm"
  // as application/wasm, which a host may compress once more); the hash is of the
  // compressed bytes, as they are served.
  const site = options.site[0];
  const hashedName = (stem, bytes) => `${stem}.${sha256(bytes).digest('hex').slice(0, 16)}.wasm-gzip`;
  const servedModule = compressed(moduleBytes);
  const servedSheetModule = compressed(sheetModuleBytes);
  const moduleName = hashedName('orvik-calc', servedModule);
  const sheetModuleName = hashedName('orvik-sheet', servedSheetModule);
  mkdirSync(site, { recursive: true });
  // The page once, from the template, the words, the style, the picture and the script;
  // the two forms differ only in what stands at its markers. The words shown in the body
  // may break at their soft hyphens; the head's (the title) stay whole.
  const words = windowWords(layout);
  const pageParts = {
    ...words,
    security: '<!--security-->',
    head: formMarkers.head,
    data: formMarkers.data,
    sheetData: formMarkers.sheetData,
    style,
    picture,
    version,
    script: withBuild(script, `const pageBuild = { ${formMarkers.build}texts: ${scriptTexts(layout)} };`),
  };
  const page = fillPage(template, pageParts,
    { ...pageParts, ...shownWords(words, layout.texts.pageNotes.wordBreaks) });
  checkControls(layout, template, page);
  const hostedPage = pageForm(page, {
    // The module asked for as soon as the head is read; the script's fetch takes it over.
    head: `<link rel="preload" href="${moduleName}" as="fetch" crossorigin>\n`
      + `<link rel="manifest" href="manifest.webmanifest">\n`
      + `<link rel="icon" type="image/png" sizes="${smallestIcon.size}x${smallestIcon.size}" href="${smallestIcon.name}">\n`
      + `<link rel="apple-touch-icon" href="${smallestIcon.name}">`,
    data: '',
    sheetData: '',
    build: `module: () => fetch('${moduleName}'), sheetModule: () => fetch('${sheetModuleName}'), `
      + "serviceWorker: 'sw.js', ",
  });
  writeFileSync(join(site, 'index.html'), securityPolicy(hostedPage, [
    "img-src 'self'", "connect-src 'self'", "manifest-src 'self'", "worker-src 'self'",
  ]));
  writeFileSync(join(site, moduleName), servedModule);
  writeFileSync(join(site, sheetModuleName), servedSheetModule);
  icons.forEach((i) => copyFileSync(i.path, join(site, i.name)));
  const manifestJson = JSON.parse(readFileSync(join(pageSources, 'manifest.webmanifest'), 'utf8'));
  manifestJson.icons = icons.map((i) => ({
    src: i.name, sizes: `${i.size}x${i.size}`, type: 'image/png', purpose: i.purpose,
  }));
  writeFileSync(join(site, 'manifest.webmanifest'), `${JSON.stringify(manifestJson, null, 2)}\n`);

  const files = workerFiles(site, [
    { name: 'index.html', addresses: ['./', 'index.html'] },
    { name: moduleName, addresses: [moduleName], uncompressed: moduleBytes },
    { name: sheetModuleName, addresses: [sheetModuleName], uncompressed: sheetModuleBytes },
    ...['manifest.webmanifest', ...icons.map((i) => i.name)].map((name) => ({ name, addresses: [name] })),
  ]);
  const workerBuild = { version: sha256(JSON.stringify(files)).digest('hex').slice(0, 16), files };
  writeFileSync(join(site, 'sw.js'), withBuild(readFileSync(join(pageSources, 'sw.js'), 'utf8'),
    `const workerBuild = ${JSON.stringify(workerBuild, null, 2)};`));

  // The single file: the modules (compressed, as served) as base64 in data blocks, the icon
  // as a data address. A module is decoded with the browser's own base64 decoder where it
  // has one, else fetched as a data address.
  const decoded = (id) => `() => {\n  const base64 = document.getElementById('${id}').textContent;\n`
    + '  return Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)\n'
    + '    : fetch(`data:application/gzip;base64,${base64}`);\n}';
  const dataBlock = (id, bytes) => `<script type="application/octet-stream" id="${id}">${bytes.toString('base64')}</script>`;
  const singleFile = pageForm(page, {
    head: `<link rel="icon" type="image/png" href="data:image/png;base64,${readFileSync(smallestIcon.path).toString('base64')}">`,
    // A data block, which the browser reads as text without compiling it as script: the
    // module's before the script, the sheet module's after the page's markup, which the
    // browser then shows without waiting for those bytes.
    data: dataBlock('module-data', servedModule),
    sheetData: dataBlock('sheet-module-data', servedSheetModule),
    build: `module: ${decoded('module-data')}, sheetModule: ${decoded('sheet-module-data')}, serviceWorker: null, `,
  });
  writeFileSync(options['single-file'][0], securityPolicy(singleFile, ['img-src data:', 'connect-src data:']));
}

main();
