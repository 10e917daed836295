// Figures of the built page: file sizes (raw and gzip -9) and the time from navigation to
// the first result in Chromium, without and with 4× CPU throttling (CDP
// Emulation.setCPUThrottlingRate), for the hosted folder (first visit, nothing cached) and
// the single file. The temperature is typed and "o.k." pressed as soon as the document is
// parsed; the time is taken in the page when step 3 appears. Usage: node measure.mjs [RUNS]
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchBrowser, phone, serve, singleFile, siteDir } from './tests/helpers.mjs';

const runs = Number(process.argv[2] ?? 7);

function sizes() {
  const files = [...readdirSync(siteDir).map((name) => join(siteDir, name)), singleFile];
  for (const file of files) {
    const bytes = readFileSync(file);
    console.log(`${file.slice(file.lastIndexOf('/build/') + 1)}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
  }
}

async function firstResult(browser, url, throttling) {
  const context = await browser.newContext({ ...phone, locale: 'de-DE' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  await page.addInitScript(() => {
    new MutationObserver((_, observer) => {
      const step3 = document.getElementById('step3');
      if (step3 && !step3.hidden) {
        window.firstResultAt = performance.now();
        observer.disconnect();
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
const server = await serve(siteDir);
const browser = await launchBrowser();
try {
  for (const [what, url] of [['hosted folder', server.url], ['single file', pathToFileURL(singleFile).href]]) {
    for (const throttling of [1, 4]) {
      const times = [];
      for (let i = 0; i < runs; i += 1) times.push(await firstResult(browser, url, throttling));
      console.log(`${what}, CPU ×${throttling}: navigation to first result ${median(times).toFixed(0)} ms `
        + `(median of ${runs}; ${Math.min(...times).toFixed(0)}…${Math.max(...times).toFixed(0)})`);
    }
  }
} finally {
  await browser.close();
  await server.close();
}
