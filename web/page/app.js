// The page's workings: the three steps of the window, with the project's calculation in
// the WebAssembly module. `pageBuild` (written before this script by make_page.mjs) says
// where the module comes from and whether a service worker keeps the page offline.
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

async function compileModule(source) {
  const fetched = await source();
  if (!(fetched instanceof Response)) return WebAssembly.compile(fetched);
  if (!fetched.ok) throw new Error(`${fetched.url}: ${fetched.status}`);
  if (fetched.headers.get('Content-Type') === 'application/wasm') {
    return WebAssembly.compileStreaming(fetched);
  }
  return WebAssembly.compile(await fetched.arrayBuffer());
}

const outcomes = ['setting', 'outOfRange', 'notANumber'];

// The calculation's C interface as JavaScript functions on strings.
async function loadCalculation(source) {
  const module = await compileModule(source);
  const instance = await WebAssembly.instantiate(module, wasiStubs(module));
  const calc = instance.exports;
  calc._initialize();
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

  return {
    switchCount,
    compute(text, { decimal, group }) {
      const outcome = outcomes[withTexts([text, decimal, group], calc.orvik_compute)];
      if (outcome !== 'setting') return { outcome };
      const textBytes = new Uint8Array(calc.memory.buffer, calc.orvik_resistance_text(),
        calc.orvik_resistance_text_length());
      const lower = calc.orvik_lower_knobs();
      return {
        outcome,
        resistance: calc.orvik_resistance(),
        resistanceText: decoder.decode(textBytes),
        lowerKnobs: Array.from({ length: switchCount }, (_, i) => (lower & (1 << i)) !== 0),
      };
    },
    readLeadingNumber(text) {
      return withTexts([text], calc.orvik_read_leading_number);
    },
  };
}

// The decimal and group signs of the browser's language.
function browserSeparators(language) {
  const parts = new Intl.NumberFormat(language).formatToParts(1234567.5);
  const part = (type, missing) => parts.find((p) => p.type === type)?.value ?? missing;
  return { decimal: part('decimal', '.'), group: part('group', '') };
}

const messages = {
  outOfRange: 'Der Schaltbereich kann nur zwischen -200°C und +478°C liegen',
  notANumber: 'Bitte die Schalt-Temperatur als Zahl eingeben',
};

// SW1 onwards in words: "oben" is the row under the "ON" mark.
function switchesInWords(lowerKnobs) {
  return lowerKnobs.map((lower, i) => `SW${i + 1} ${lower ? 'unten' : 'oben'}`).join(', ');
}

function startPage() {
  const byId = (id) => document.getElementById(id);
  const field = byId('temperature');
  const message = byId('message');
  const steps = [byId('step2'), byId('step3')];
  const announcement = byId('announcement');
  const separators = browserSeparators(navigator.language);
  const calculation = loadCalculation(pageBuild.module);

  // A new node each time, so that screen readers speak the same text again on each "o.k.".
  function announce(text) {
    const spoken = document.createElement('span');
    spoken.textContent = text;
    announcement.replaceChildren(spoken);
  }

  function hideResults() {
    message.hidden = true;
    steps.forEach((step) => { step.hidden = true; });
    announcement.replaceChildren();
  }

  function showMessage(outcome) {
    message.textContent = messages[outcome];
    message.hidden = false;
    field.value = '';
    steps.forEach((step) => { step.hidden = true; });
    announce(messages[outcome]);
  }

  // The decided switches get one filled knob each; SW5 and SW6 keep both filled.
  function showSetting(lowerKnobs) {
    lowerKnobs.forEach((lower, i) => {
      for (const knob of document.querySelectorAll(`.switch-picture [data-switch="${i + 1}"]`)) {
        const filled = (knob.dataset.row === 'lower') === lower;
        knob.classList.toggle('hollow', !filled);
      }
    });
  }

  function showResult(setting) {
    showSetting(setting.lowerKnobs);
    const words = switchesInWords(setting.lowerKnobs);
    byId('switch-words').textContent = `${words}.`;
    byId('resistance').textContent = setting.resistanceText;
    steps.forEach((step) => { step.hidden = false; });
    announce(`${setting.resistanceText} Ohm. ${words}.`);
  }

  byId('entry').addEventListener('submit', async (event) => {
    event.preventDefault();
    const text = field.value;
    let result;
    try {
      const ready = await calculation;
      // Typed on while the module was still loading: that text is for the next "o.k.".
      if (field.value !== text) return;
      result = ready.compute(text, separators);
    } catch (error) {
      message.textContent = `Die Rechnung ist nicht verfügbar: ${error.message}`;
      message.hidden = false;
      return;
    }
    if (result.outcome === 'setting') showResult(result);
    else showMessage(result.outcome);
  });

  // Nothing stale: editing or clicking into the field takes the old answer away.
  field.addEventListener('input', hideResults);
  field.addEventListener('click', hideResults);

  // Phones' number keyboards often have no minus key: this button changes the sign.
  const sign = byId('sign');
  sign.addEventListener('pointerdown', (event) => event.preventDefault());
  sign.addEventListener('click', () => {
    const text = field.value.trimStart();
    field.value = text.startsWith('-') ? text.slice(1)
      : `-${text.startsWith('+') ? text.slice(1) : text}`;
    field.dispatchEvent(new Event('input'));
    field.focus();
  });

  // For checks from the console and the page's tests: the same calculation and signs.
  window.orvik = { calculation, separators };

  if (pageBuild.serviceWorker && 'serviceWorker' in navigator) {
    // Without a worker (a private window, a plain-HTTP address) the page still works,
    // only not offline; there is nothing to tell the user then.
    navigator.serviceWorker.register(pageBuild.serviceWorker).catch(() => {});
  }
}

startPage();
