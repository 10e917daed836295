// The page's workings: the three steps of the window, with the project's calculation in
// the WebAssembly module. `pageBuild` (which make_page.mjs writes in after 'use strict')
// says where the modules come from (the calculation's, and the list of measuring points',
// which list.js loads when the list is first used) and whether a service worker keeps the
// page offline. The
// script stands in the page's head: the module is fetched and compiled while the browser
// reads the rest of the page, which the script then sets going.
'use strict';

// The module's WASI imports: the calculation writes no files, so each answers "not
// supported" (ENOSYS); an exit would only come from a failed assertion.
function wasiStubs(module) {
  const notSupported = 52;
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== 'function') continue;
    imports[from] ??= {};
    imports[from][name] = name === 'proc_exit'
      ? (code) => { throw new Error(`Die Rechnung endete mit ${code}`); }
      : () => notSupported;
  }
  return imports;
}

// How every WebAssembly module begins: "\0asm".
const wasmMagic = [0x00, 0x61, 0x73, 0x6d];

// The first `count` bytes of `stream` (fewer where it is shorter), read from one branch of
// the browser's tee of it, and the other branch, whole. The branch read ahead is cancelled
// unawaited: a tee branch's cancel settles only once the other is cancelled too.
async function readAhead(stream, count) {
  const [ahead, whole] = stream.tee();
  const reader = ahead.getReader();
  const first = [];
  while (first.length < count) {
    const { done, value } = await reader.read();
    if (done) break;
    first.push(...value.subarray(0, count - first.length));
  }
  reader.cancel();
  return { first, whole };
}

// The module from `source`: its bytes gzip-compressed (make_page.mjs), as a response or an
// array, decompressed and compiled as they come. Bytes that a server or proxy on the way
// has decompressed already are the module itself.
async function compileModule(source) {
  const fetched = await source();
  if (fetched instanceof Response && !fetched.ok) throw new Error(`${fetched.url}: ${fetched.status}`);
  const body = fetched instanceof Response ? fetched.body : new Blob([fetched]).stream();
  const { first, whole } = await readAhead(body, wasmMagic.length);
  const raw = wasmMagic.every((byte, i) => first[i] === byte);
  return WebAssembly.compileStreaming(new Response(raw ? whole : whole.pipeThrough(new DecompressionStream('gzip')),
    { headers: { 'Content-Type': 'application/wasm' } }));
}

// What the module's calculations return: an answer, or why there is none.
const outcomes = ['answer', 'outOfRange', 'notANumber'];

// The exports of the module from `source`, started.
async function startModule(source) {
  const module = await compileModule(source);
  const instance = await WebAssembly.instantiate(module, wasiStubs(module));
  instance.exports._initialize();
  return instance.exports;
}

// The calculation's C interface as JavaScript functions on strings.
async function loadCalculation(source) {
  const calc = await startModule(source);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const switchCount = calc.orvik_switch_count();

  // Copies the texts into the module's memory, calls `use` with (pointer, length) pairs
  // and frees them again.
  function withTexts(texts, use) {
    const encoded = texts.map((text) => encoder.encode(text));
    const pointers = encoded.map((bytes) => calc.orvik_alloc(bytes.length));
    try {
      encoded.forEach((bytes, i) => {
        new Uint8Array(calc.memory.buffer, pointers[i], bytes.length).set(bytes);
      });
      return use(...encoded.flatMap((bytes, i) => [pointers[i], bytes.length]));
    } finally {
      pointers.forEach((pointer) => calc.orvik_free(pointer));
    }
  }

  const calculation = {
    switchCount,
    compute(text, { decimal, group }) {
      const outcome = outcomes[withTexts([text, decimal, group], calc.orvik_compute)];
      if (outcome !== 'answer') return { outcome };
      const textBytes = new Uint8Array(calc.memory.buffer, calc.orvik_resistance_text(),
        calc.orvik_resistance_text_length());
      const lower = calc.orvik_lower_knobs();
      return {
        outcome: 'setting',
        resistance: calc.orvik_resistance(),
        resistanceText: decoder.decode(textBytes),
        lowerKnobs: Array.from({ length: switchCount }, (_, i) => (lower & (1 << i)) !== 0),
      };
    },
    readLeadingNumber(text) {
      return withTexts([text], calc.orvik_read_leading_number);
    },
    // The whole temperatures whose setting has the lower knob filled where `lowerKnobs`
    // (SW1 first) says so: { first, last }, or null where none has this setting.
    spanOfSetting(lowerKnobs) {
      const mask = lowerKnobs.reduce((bits, lower, i) => bits | (lower ? 1 << i : 0), 0);
      if (calc.orvik_span_of_setting(mask) === 0) return null;
      return { first: calc.orvik_span_first(), last: calc.orvik_span_last() };
    },
    // The temperature of a measured resistance typed as `text`.
    temperatureOfResistance(text, { decimal, group }) {
      const outcome = outcomes[withTexts([text, decimal, group], calc.orvik_temperature_of_resistance)];
      if (outcome !== 'answer') return { outcome };
      const textBytes = new Uint8Array(calc.memory.buffer, calc.orvik_temperature_text(),
        calc.orvik_temperature_text_length());
      return {
        outcome: 'temperature',
        temperature: calc.orvik_temperature(),
        temperatureText: decoder.decode(textBytes),
        inSwitchRange: calc.orvik_temperature_in_switch_range() !== 0,
      };
    },
  };
  // Browsers compile a module's functions when they are first called: one calculation
  // now, so that the first press does not wait for that.
  calculation.compute('100', { decimal: '.', group: ',' });
  return calculation;
}

// The decimal and group signs of the browser's language.
function browserSeparators(language) {
  const parts = new Intl.NumberFormat(language).formatToParts(1234567.5);
  const part = (type, missing) => parts.find((p) => p.type === type)?.value ?? missing;
  return { decimal: part('decimal', '.'), group: part('group', '') };
}

// The window's words, from the build.
const texts = pageBuild.texts;

// `text` with its long words able to break at the end of a line, at soft hyphens, for
// what the page shows: browsers without German hyphenation would break them anywhere under
// large text on a phone. What is said or handed on stays as it is.
const wordBreaks = texts.wordBreaks.map((word) => [word.replaceAll('\u00AD', ''), word]);
function breakable(text) {
  return wordBreaks.reduce((result, [plain, broken]) => result.replaceAll(plain, broken), text);
}

// The decimal signs the page reads and writes numbers with, by the names under which the
// choice is kept on the device; each takes the other as its group sign.
const decimalSigns = {
  comma: { decimal: ',', group: '.' },
  point: { decimal: '.', group: ',' },
};
const decimalSignKey = 'orvik-config.decimalSign';

// The sign chosen on this device before, or null. Storage may be refused (a private
// window, a page from disk in some browsers): the page then asks the browser each time.
function storedDecimalSign() {
  try {
    const name = localStorage.getItem(decimalSignKey);
    return Object.hasOwn(decimalSigns, name) ? name : null;
  } catch {
    return null;
  }
}

function storeDecimalSign(name) {
  try {
    localStorage.setItem(decimalSignKey, name);
  } catch {
    // Not kept: the choice holds until the page is closed.
  }
}

// The separators for the sign `name`: the browser's own where its decimal sign is the
// chosen one (its group sign, a space or "'" in some languages, stays), else the chosen
// sign's pair.
function separatorsFor(name, browser) {
  return browser.decimal === decimalSigns[name].decimal ? browser : decimalSigns[name];
}

// The message for a text that is no number, with the sign read named.
function withDecimalSign(message, name) {
  return texts.decimalSign.message.replace('{message}', () => message)
    .replace('{sign}', () => texts.decimalSign[name]);
}

// What the page says when the module could not be loaded or run.
const unavailable = (error) => `Die Rechnung ist nicht verfügbar: ${error.message}`;

// SW1 onwards in words.
function switchesInWords(lowerKnobs) {
  return lowerKnobs.map((lower, i) => texts.switchWords[i][lower ? 'lower' : 'upper'])
    .join(texts.switchesJoiner);
}

// The result as the window tells it to screen readers.
function resultInWords(resistanceText, switches) {
  return texts.result.replace('{resistance}', () => resistanceText).replace('{switches}', () => switches);
}

// The elements the page changes, found once.
function findParts() {
  const byId = (id) => document.getElementById(id);
  return {
    form: byId('entry'),
    field: byId('temperature'),
    sign: byId('sign'),
    decimalSign: byId('decimal-sign'),
    message: byId('message'),
    steps: [byId('step2'), byId('step3')],
    switchWords: byId('switch-words'),
    resistance: byId('resistance'),
    resistanceLine: byId('resistance-line'),
    knobs: [...document.querySelectorAll('.switch-picture [data-switch]')],
    announcement: byId('announcement'),
    share: byId('share'),
    shared: byId('shared'),
    update: byId('update'),
    updateNote: byId('update-note'),
    reload: byId('reload'),
  };
}

// The page's one live region, a new node each time. Orca drops a text that enters it equal
// to the one before, as a repeated event: every other answer ends in a no-break space
// (silent, and out of sight in the hidden region), so that two in a row always differ and
// each press is heard, also of the same answer.
const liveRegionMark = '\u00A0';
let lastAnnouncementMarked = false;
function announce(parts, text) {
  lastAnnouncementMarked = !lastAnnouncementMarked;
  const spoken = document.createElement('span');
  spoken.textContent = lastAnnouncementMarked ? `${text}${liveRegionMark}` : text;
  parts.announcement.replaceChildren(spoken);
}

function hideResults(parts) {
  parts.message.hidden = true;
  parts.steps.forEach((step) => { step.hidden = true; });
  parts.announcement.replaceChildren();
  parts.keeper.hidden();
}

// How far down from the top of the part of the page that can be seen the notice of a new
// version covers it (0 while there is none).
function coveredAtTop(view) {
  const update = document.getElementById('update');
  if (!update.classList.contains('shown')) return 0;
  return Math.max(0, update.getBoundingClientRect().bottom - view.offsetTop);
}

// Scrolls `element` into the part of the page that can be seen: on a phone with its
// on-screen keyboard up, the visual viewport above the keyboard, and below the notice of a
// new version where that is shown. Browsers whose scrollIntoView leaves it under the
// keyboard or the notice get the rest by scrolling the page. The focus stays where it is,
// so the keyboard stays up for the next temperature.
function bringIntoSight(element) {
  element.scrollIntoView({ block: 'nearest', inline: 'nearest', behavior: 'instant' });
  const view = window.visualViewport;
  if (!view) return;
  const box = element.getBoundingClientRect();
  const top = view.offsetTop + coveredAtTop(view);
  const below = box.bottom - (view.offsetTop + view.height);
  if (below > 0) window.scrollBy({ top: Math.min(below, box.top - top), behavior: 'instant' });
  else if (box.top < top) window.scrollBy({ top: box.top - top, behavior: 'instant' });
}

function showMessage(parts, text) {
  parts.message.textContent = breakable(text);
  parts.message.hidden = false;
  parts.steps.forEach((step) => { step.hidden = true; });
  announce(parts, text);
  parts.keeper.refused();
  bringIntoSight(parts.message);
}

// A paste that would make `field`'s text longer than the field holds is refused as it
// comes, the field keeping its text, and `refused` says so; a text field drops the line
// breaks of what is pasted, which so do not count.
function refuseLongPastes(field, refused) {
  field.addEventListener('paste', (event) => {
    const pasted = (event.clipboardData?.getData('text/plain') ?? '').replace(/[\r\n]/g, '');
    const kept = field.value.length - (field.selectionEnd - field.selectionStart);
    if (kept + pasted.length <= texts.fieldCapacity) return;
    event.preventDefault();
    refused();
  });
}

// The message for a refused paste in step 1; the answer shown, if any, is still that of
// the field's text.
function showPasteRefused(parts) {
  parts.message.textContent = breakable(texts.pasteTooLong);
  parts.message.hidden = false;
  announce(parts, texts.pasteTooLong);
  bringIntoSight(parts.message);
}

// The decided switches get one filled knob each; SW5 and SW6 keep both filled.
function showKnobs(parts, lowerKnobs) {
  for (const knob of parts.knobs) {
    const lower = lowerKnobs[Number(knob.dataset.switch) - 1];
    if (lower === undefined) continue;
    knob.classList.toggle('hollow', (knob.dataset.row === 'lower') !== lower);
  }
}

function showResult(parts, setting) {
  showKnobs(parts, setting.lowerKnobs);
  const words = switchesInWords(setting.lowerKnobs);
  parts.switchWords.textContent = `${words}.`;
  parts.resistance.textContent = setting.resistanceText;
  parts.steps.forEach((step) => { step.hidden = false; });
  announce(parts, resultInWords(setting.resistanceText, words));
  bringIntoSight(parts.resistanceLine);
}

// "o.k." or Enter: the current text through the calculation, then its outcome shown.
async function computeShown(parts, calculation, separators, chosenSign) {
  const text = parts.field.value;
  // What the window's field could not hold gets the window's answer, whole, not cut.
  if (text.length > texts.fieldCapacity) {
    parts.field.value = '';
    showMessage(parts, texts.messages.tooLong);
    return;
  }
  let result;
  try {
    const ready = await calculation;
    // Typed on while the module was still loading: that text is for the next "o.k.".
    if (parts.field.value !== text) return;
    result = ready.compute(text, separators());
  } catch (error) {
    showMessage(parts, unavailable(error));
    return;
  }
  if (result.outcome === 'setting') {
    showResult(parts, result);
    parts.keeper.shown(text, result);
  } else if (result.outcome === 'notANumber') {
    // The text stays, to be corrected, and the message names the sign read, as a text
    // written with the other sign is no number here.
    showMessage(parts, withDecimalSign(texts.messages.notANumber, chosenSign()));
  } else {
    parts.field.value = '';
    showMessage(parts, texts.messages[result.outcome]);
  }
}

// The device check: the span that SW1–SW4 as set serve, and the temperature of a measured
// resistance. Their answers go to the page's one live region too, each said once.
function findCheckParts() {
  const byId = (id) => document.getElementById(id);
  return {
    setting: byId('setting'),
    span: byId('span'),
    form: byId('resistance-entry'),
    field: byId('measured'),
    answer: byId('temperature-answer'),
    note: byId('temperature-note'),
    message: byId('temperature-message'),
  };
}

// The switches as set, SW1 first, true where "unten" (the lower knob) is chosen; null
// until each has been set.
function chosenSetting(check, switchCount) {
  const lowerKnobs = [];
  for (let i = 0; i < switchCount; i += 1) {
    const chosen = check.setting.querySelector(`input[name="sw${i + 1}"]:checked`);
    if (!chosen) return null;
    lowerKnobs.push(chosen.value === 'lower');
  }
  return lowerKnobs;
}

// A whole temperature as the window's words write it: "-31", "0", "+10".
const signedDegrees = (degrees) => (degrees > 0 ? `+${degrees}` : String(degrees));

// The span of the setting's temperatures in words, or that none has it.
function spanInWords(span) {
  if (!span) return texts.noSpan;
  return texts.span.replace('{first}', () => signedDegrees(span.first))
    .replace('{last}', () => signedDegrees(span.last));
}

async function showSpan(parts, check, calculation) {
  let words;
  try {
    const ready = await calculation;
    const lowerKnobs = chosenSetting(check, ready.switchCount);
    if (!lowerKnobs) return;
    words = spanInWords(ready.spanOfSetting(lowerKnobs));
  } catch (error) {
    words = unavailable(error);
  }
  check.span.textContent = breakable(words);
  check.span.hidden = false;
  announce(parts, words);
  bringIntoSight(check.span);
}

function hideTemperature(parts, check) {
  check.answer.hidden = true;
  check.note.hidden = true;
  check.message.hidden = true;
  parts.announcement.replaceChildren();
}

function showTemperatureMessage(parts, check, text) {
  check.message.textContent = breakable(text);
  check.message.hidden = false;
  announce(parts, text);
  bringIntoSight(check.message);
}

// The button or Enter: the resistance through the calculation, then its temperature (with
// the note where the switch cannot be set to it) or the message shown. The text stays in
// the field, to be corrected.
async function showTemperature(parts, check, calculation, separators, chosenSign) {
  const text = check.field.value;
  hideTemperature(parts, check);
  if (text.length > texts.fieldCapacity) {
    showTemperatureMessage(parts, check, texts.messages.tooLong);
    return;
  }
  let result;
  try {
    const ready = await calculation;
    // Typed on while the module was still loading: that text is for the next press.
    if (check.field.value !== text) return;
    result = ready.temperatureOfResistance(text, separators());
  } catch (error) {
    showTemperatureMessage(parts, check, unavailable(error));
    return;
  }
  if (result.outcome === 'outOfRange') {
    showTemperatureMessage(parts, check, texts.resistanceMessages.outOfRange);
  } else if (result.outcome === 'notANumber') {
    showTemperatureMessage(parts, check, withDecimalSign(texts.resistanceMessages.notANumber, chosenSign()));
  } else {
    const words = texts.temperature.replace('{temperature}', () => result.temperatureText);
    check.answer.textContent = breakable(words);
    check.answer.hidden = false;
    check.note.hidden = result.inSwitchRange;
    // As the window tells it: the answer, and the note, each a sentence.
    announce(parts, result.inSwitchRange ? words : `${words}. ${texts.notSettable}.`);
    bringIntoSight(result.inSwitchRange ? check.answer : check.note);
  }
}

function startCheck(parts, calculation, separators, chosenSign) {
  const check = findCheckParts();
  check.setting.addEventListener('change', () => showSpan(parts, check, calculation));
  check.form.addEventListener('submit', (event) => {
    event.preventDefault();
    showTemperature(parts, check, calculation, separators, chosenSign);
  });
  check.field.addEventListener('input', () => hideTemperature(parts, check));
  refuseLongPastes(check.field, () => showTemperatureMessage(parts, check, texts.pasteTooLong));
  return check;
}

// Phones' number keyboards often have no minus key: the sign button changes the sign.
function changeSign(parts) {
  const text = parts.field.value.trimStart();
  parts.field.value = text.startsWith('-') ? text.slice(1)
    : `-${text.startsWith('+') ? text.slice(1) : text}`;
  parts.field.dispatchEvent(new Event('input'));
  parts.field.focus();
}

// The notice of a new version: a bar at the top of the part of the page that can be seen,
// also where the on-screen keyboard has made that smaller (the visual viewport, which may
// lie below the top of the layout that the bar sticks to), and said through the page's
// live region.
function showNewVersion(parts) {
  if (parts.update.classList.contains('shown')) return;
  parts.update.classList.add('shown');
  parts.reload.hidden = false;
  parts.updateNote.textContent = breakable(texts.newVersion);
  announce(parts, texts.newVersion);
  const view = window.visualViewport;
  if (!view) return;
  const follow = () => { parts.update.style.top = `${Math.max(0, view.offsetTop)}px`; };
  view.addEventListener('resize', follow);
  view.addEventListener('scroll', follow);
  follow();
}

// Offline use through the service worker. It is not needed for the first answer, so it
// is registered once that is drawn, or when the visitor leaves the page before pressing
// anything. A returning visitor then also asks for a newer version, and so does a page
// left open each time it comes back into view; when one has taken over while the page is
// open, the page says so and offers to load it. A worker taking over a page that had none
// is the first one, not a new version.
async function keepOffline(parts, calculation, firstAnswerDrawn) {
  const workers = navigator.serviceWorker;
  const returning = workers.controller !== null;
  let controlled = returning;
  workers.addEventListener('controllerchange', () => {
    if (controlled) showNewVersion(parts);
    controlled = true;
  });
  parts.reload.addEventListener('click', () => window.location.reload());
  // After the module too, which a first visit's worker then takes from the HTTP cache.
  await Promise.allSettled([calculation, firstAnswerDrawn]);
  let registration;
  try {
    registration = await workers.register(pageBuild.serviceWorker);
    if (returning) await registration.update();
  } catch {
    // Without a worker (a private window, a plain-HTTP address, no network for the update)
    // the page still works, only not offline or not updated now; nothing to tell the user.
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registration?.update().catch(() => {});
  });
}

// The screen kept on while a result is shown, so that a phone held beside the device does
// not go dark while its switches are set. Browsers let go of the lock when the page is
// hidden; it is taken again when the page comes back with the result still shown. Where a
// browser has no wake lock or refuses one, the screen goes dark as it always does.
function screenKeeper() {
  let wanted = false;
  let held = null;
  let asking = false;
  async function take() {
    if (!wanted || held || asking || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    asking = true;
    try {
      const lock = await navigator.wakeLock.request('screen');
      if (wanted && document.visibilityState === 'visible') {
        held = lock;
        lock.addEventListener('release', () => { if (held === lock) held = null; });
      } else {
        lock.release().catch(() => {});
      }
    } catch {
      // Refused (power saving, a permissions policy): nothing to tell the user.
    } finally {
      asking = false;
    }
  }
  function letGo() {
    const lock = held;
    held = null;
    lock?.release().catch(() => {});
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') take(); else letGo();
  });
  return {
    wanted() { wanted = true; take(); },
    unwanted() { wanted = false; letGo(); },
  };
}

// The answer kept in the page's address, "#t=" and the text typed, URL-encoded, so that a
// reload, Back, a restored tab and a shared link show it again. The address is replaced,
// not added to the history: Back leaves the page rather than stepping through each
// temperature typed.
const addressKey = '#t=';

// The text in the page's address, or null where there is none or it is no valid
// percent-encoding.
function textInAddress() {
  const fragment = window.location.hash;
  if (!fragment.startsWith(addressKey)) return null;
  try {
    return decodeURIComponent(fragment.slice(addressKey.length));
  } catch {
    return null;
  }
}

function putInAddress(fragment) {
  const address = `${window.location.href.split('#')[0]}${fragment}`;
  if (address === window.location.href) return;
  try {
    window.history.replaceState(window.history.state, '', address);
  } catch {
    // A browser that refuses it for the page's scheme: a jump within the page, as replaceState
    // without a history entry.
    window.location.replace(address);
  }
}

// What follows each "o.k.": the address and the screen lock, and what "Teilen" hands on.
function answerKeeper(parts) {
  const screen = screenKeeper();
  let answer = null;
  return {
    shown(text, setting) {
      putInAddress(`${addressKey}${encodeURIComponent(text)}`);
      screen.wanted();
      parts.shared.hidden = true;
      answer = texts.share.sentence.replace('{temperature}', () => text.trim())
        .replace('{result}', () => resultInWords(setting.resistanceText, switchesInWords(setting.lowerKnobs)));
    },
    // The answer taken away by an edit: the address keeps it, the screen may go dark.
    hidden() { screen.unwanted(); },
    // A message instead of an answer: the address no longer holds one.
    refused() {
      screen.unwanted();
      answer = null;
      putInAddress('');
    },
    get answer() { return answer; },
  };
}

// "Teilen": the phone's share sheet with the page's title, the answer and the address;
// without one, the answer and the address to the clipboard, said through the live region.
async function shareAnswer(parts) {
  const answer = parts.keeper.answer;
  if (answer === null) return;
  const shared = { title: document.title, text: answer, url: window.location.href };
  if (navigator.share && (!navigator.canShare || navigator.canShare(shared))) {
    try {
      await navigator.share(shared);
      return;
    } catch (error) {
      // Closed by the user: done. Refused otherwise: the clipboard instead.
      if (error.name === 'AbortError' || !navigator.clipboard) return;
    }
  }
  let said;
  try {
    await navigator.clipboard.writeText(`${answer}\n${shared.url}`);
    said = texts.share.copied;
  } catch {
    said = texts.share.notCopied;
  }
  parts.shared.textContent = breakable(said);
  parts.shared.hidden = false;
  announce(parts, said);
}

function startSharing(parts) {
  if (!navigator.share && !navigator.clipboard) {
    parts.share.parentElement.hidden = true;
    return;
  }
  parts.share.addEventListener('click', () => shareAnswer(parts));
}

// A page opened or changed with an answer in its address: the text in the field and
// computed as if "o.k." were pressed; what the field would refuse, the same message.
function showAddressAnswer(parts) {
  const text = textInAddress();
  if (text === null) return;
  parts.field.value = text;
  parts.form.requestSubmit();
}

function startPage(calculation) {
  const parts = findParts();
  parts.keeper = answerKeeper(parts);
  // The browser's signs, worked out once the module is there, or when first asked for:
  // the number data they come from takes a while to load on a slow phone, and the page's
  // first paint need not wait for it. The decimal sign is the one chosen on this device,
  // else the browser's: a comma where it writes one, else a point.
  let browserSigns;
  const browser = () => { browserSigns ??= browserSeparators(navigator.language); return browserSigns; };
  let chosen = storedDecimalSign();
  const chosenSign = () => { chosen ??= browser().decimal === ',' ? 'comma' : 'point'; return chosen; };
  const separators = () => separatorsFor(chosenSign(), browser());
  const showChosenSign = () => { parts.decimalSign.value = chosenSign(); };
  // Nothing shown as chosen before it is known.
  if (chosen) showChosenSign(); else parts.decimalSign.selectedIndex = -1;
  Promise.allSettled([calculation]).then(showChosenSign);
  let answerDrawn;
  const firstAnswerDrawn = new Promise((done) => { answerDrawn = done; });

  parts.form.addEventListener('submit', (event) => {
    event.preventDefault();
    // Drawn: after the next frame's callbacks, in a task of its own.
    computeShown(parts, calculation, separators, chosenSign)
      .then(() => requestAnimationFrame(() => setTimeout(answerDrawn)));
  });
  // Nothing stale: editing or clicking into the field takes the old answer away.
  parts.field.addEventListener('input', () => hideResults(parts));
  parts.field.addEventListener('click', () => hideResults(parts));
  // A press on the sign button leaves the focus, and a phone's keyboard, in the field.
  parts.sign.addEventListener('pointerdown', (event) => event.preventDefault());
  parts.sign.addEventListener('click', () => changeSign(parts));
  refuseLongPastes(parts.field, () => showPasteRefused(parts));
  const check = startCheck(parts, calculation, separators, chosenSign);
  // Another sign: kept on the device, and the answers written with the old one gone.
  parts.decimalSign.addEventListener('change', () => {
    chosen = parts.decimalSign.value;
    storeDecimalSign(chosen);
    hideResults(parts);
    hideTemperature(parts, check);
  });
  startSharing(parts);
  const sheets = startList(calculation, pageBuild.sheetModule, separators,
    { announce: (text) => announce(parts, text), unavailable });
  window.addEventListener('hashchange', () => showAddressAnswer(parts));
  showAddressAnswer(parts);

  // For checks from the console and the page's tests: the same calculation (a promise),
  // the list's sheets (a function that loads their module, as the list's first use does)
  // and signs.
  window.orvik = { calculation, sheets, get separators() { return separators(); } };

  if (pageBuild.serviceWorker && 'serviceWorker' in navigator) {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') answerDrawn();
    });
    keepOffline(parts, calculation, firstAnswerDrawn);
  }
  // Started: the line for a browser that cannot run the page goes, where the browser has
  // what the page needs (WebAssembly, and DecompressionStream for the modules' gzip).
  // Where the script could not be read, or stopped before here, it stays.
  if (typeof WebAssembly === 'object' && typeof DecompressionStream === 'function') {
    document.getElementById('unsupported').remove();
  }
}

const loadingCalculation = loadCalculation(pageBuild.module);
if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', () => startPage(loadingCalculation), { once: true });
} else {
  startPage(loadingCalculation);
}
