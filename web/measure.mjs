// Figures of the built page: file sizes (raw and gzip -9; a module as served and
// decompressed), and the time from navigation to the first result in Chromium, against a
// floor: for each form of the page (the hosted folder on a first visit, nothing cached;
// the single file from disk), an anchor page of the same markup and the same number of
// bytes that computes in plain JavaScript. The temperature is typed and "o.k." pressed as
// soon as the document is parsed; the time is taken in the page when the frame that shows
// step 3 is drawn. Runs of all four pages are interleaved, without and with 4× CPU
// throttling (CDP Emulation.setCPUThrottlingRate), and with 4× CPU throttling on a slow 4G
// network (CDP Network.emulateNetworkConditions: 150 ms latency, 1.6 Mbit/s down, 750
// kbit/s up; the single file, opened from disk, takes nothing from the network); the
// figures are medians and the page's ratios to its anchor, and for the hosted folder also
// to a plain page: the anchor padded only to the size of the page's HTML, as a page
// without a module would be.
// Usage: node measure.mjs [RUNS]
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gunzipSync, gzipSync } from 'node:zlib';
import { launchBrowser, phone, serve, singleFile, siteDir } from './tests/helpers.mjs';

const runs = Number(process.argv[2] ?? 11);

function sizes() {
  const files = [...readdirSync(siteDir).map((name) => join(siteDir, name)), singleFile];
  for (const file of files) {
    const bytes = readFileSync(file);
    // A module as served is gzip already: its size decompressed beside.
    const raw = file.endsWith('.wasm-gzip') ? `, ${gunzipSync(bytes).length} decompressed` : '';
    console.log(`${file.slice(file.lastIndexOf('/build/') + 1)}: ${bytes.length} bytes, `
      + `${gzipSync(bytes, { level: 9 }).length} gzipped${raw}`);
  }
}

// The anchor's script: the same steps on the same elements, with a stand-in of comparable
// work for the calculation (the Callendar–Van Dusen polynomial and a greedy choice of four
// switches), not the program's own rules.
function anchorScript() {
  const separators = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  const decimal = separators.find((part) => part.type === 'decimal').value;
  const byId = (id) => document.getElementById(id);
  const resistance = (t) => 100 * (1 + 3.9083e-3 * t - 5.775e-7 * t * t
    + (t < 0 ? -4.183e-12 * (t - 100) * t * t * t : 0));
  byId('entry').addEventListener('submit', (event) => {
    event.preventDefault();
    const temperature = Number(byId('temperature').value.replace(decimal, '.'));
    const steps = [byId('step2'), byId('step3')];
    if (!(temperature >= -200 && temperature <= 478)) {
      byId('message').hidden = false;
      steps.forEach((step) => { step.hidden = true; });
      return;
    }
    const ohms = resistance(temperature);
    let rest = ohms * 4.7;
    const lower = [620, 330, 160, 82].map((value) => {
      const taken = rest >= value;
      if (taken) rest -= value;
      return !taken;
    }).reverse();
    const words = lower.map((down, i) => `SW${i + 1} ${down ? 'unten' : 'oben'}`).join(', ');
    byId('switch-words').textContent = `${words}.`;
    byId('resistance').textContent = ohms.toPrecision(7).replace('.', decimal);
    steps.forEach((step) => { step.hidden = false; });
    byId('announcement').textContent = `${byId('resistance').textContent} Ohm. ${words}.`;
  });
}

// The page's HTML with the anchor's script instead of its own (and without its policy,
// which names its own script's hash), padded with a comment to `bytes`.
function anchorPage(html, bytes) {
  const page = html
    .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>\n/, '')
    .replace(/<script>[\s\S]*?<\/script>/,
      () => `<script>\ndocument.addEventListener('DOMContentLoaded', ${anchorScript});\n</script>`);
  const padding = bytes - Buffer.byteLength(page) - '<!---->\n'.length;
  if (padding < 0) throw new Error('measure.mjs: the anchor is larger than the page');
  return page.replace('</body>', `<!--${'x'.repeat(padding)}-->\n</body>`);
}

// The conditions measured under: CPU throttling, and the network's where one is emulated.
const slow4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const conditions = [
  { name: 'CPU ×1', cpuThrottling: 1 },
  { name: 'CPU ×4', cpuThrottling: 4 },
  { name: 'CPU ×4, slow 4G', cpuThrottling: 4, network: slow4G },
];

async function firstResult(browser, url, { cpuThrottling, network }) {
  const context = await browser.newContext({ ...phone, locale: 'de-DE' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuThrottling });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.addInitScript(() => {
    new MutationObserver((_, observer) => {
      const step3 = document.getElementById('step3');
      if (step3 && !step3.hidden) {
        observer.disconnect();
        // Seen: once the frame that shows it is drawn, which is after the next animation
        // frame's callbacks, as a task of its own.
        requestAnimationFrame(() => setTimeout(() => { window.firstResultAt = performance.now(); }));
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
  });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.fill('#temperature', '100');
  await page.click('#compute');
  await page.waitForFunction(() => window.firstResultAt !== undefined);
  const milliseconds = await page.evaluate(() => window.firstResultAt);
  await context.close();
  return milliseconds;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

sizes();
const anchorDir = mkdtempSync(join(tmpdir(), 'orvik-measure-'));
const hostedHtml = readFileSync(join(siteDir, 'index.html'), 'utf8');
const moduleName = /orvik-calc\.[0-9a-f]+\.wasm-gzip/.exec(hostedHtml)[0];
const hostedBytes = Buffer.byteLength(hostedHtml) + readFileSync(join(siteDir, moduleName)).length;
writeFileSync(join(anchorDir, 'index.html'), anchorPage(hostedHtml, hostedBytes));
writeFileSync(join(anchorDir, 'plain.html'), anchorPage(hostedHtml, Buffer.byteLength(hostedHtml)));
const anchorFile = join(anchorDir, 'single.html');
writeFileSync(anchorFile, anchorPage(readFileSync(singleFile, 'utf8'), readFileSync(singleFile).length));

const [server, anchorServer, browser] = await Promise.all([serve(siteDir), serve(anchorDir), launchBrowser()]);
try {
  // `against`: the anchors a page is compared with. The plain page is the anchor without
  // the padding, as a page of that markup that needs no module weighs: on a slow network,
  // what the module's bytes cost a first visit.
  const pages = [
    { form: 'hosted folder', what: 'page', url: server.url, against: [1, 2] },
    { form: 'hosted folder', what: 'anchor', url: anchorServer.url },
    { form: 'hosted folder', what: 'plain page', url: `${anchorServer.url}plain.html` },
    { form: 'single file', what: 'page', url: pathToFileURL(singleFile).href, against: [4] },
    { form: 'single file', what: 'anchor', url: pathToFileURL(anchorFile).href },
  ];
  console.log(`first result, median of ${runs} interleaved runs each (min…max):`);
  for (const condition of conditions) {
    const times = pages.map(() => []);
    for (let run = 0; run < runs; run += 1) {
      // Each round starts with another page, so that none always follows the same one.
      for (let step = 0; step < pages.length; step += 1) {
        const index = (run + step) % pages.length;
        times[index].push(await firstResult(browser, pages[index].url, condition));
      }
    }
    const medians = times.map(median);
    pages.forEach(({ form, what, against = [] }, i) => {
      // Against each anchor: the ratio of the medians, and the median of the ratios of the
      // runs of one round, which lie close in time and so see the same load on the machine.
      const ratios = against.map((j) => {
        const paired = times[i].map((time, run) => time / times[j][run]);
        return `, ${(medians[i] / medians[j]).toFixed(2)}× the ${pages[j].what} `
          + `(round by round ${median(paired).toFixed(2)}×)`;
      });
      console.log(`  ${condition.name}, ${form}, ${what}: ${medians[i].toFixed(0)} ms `
        + `(${Math.min(...times[i]).toFixed(0)}…${Math.max(...times[i]).toFixed(0)})${ratios.join('')}`);
    });
  }
} finally {
  await browser.close();
  await Promise.all([server.close(), anchorServer.close()]);
  rmSync(anchorDir, { recursive: true, force: true });
}
