// Figures of the page's list of measuring points in Chromium: for a list of 10,000 points
// pasted whole, the time of the module's one call for all rows (ReadMeasuringPoints and
// RowsOfPoints, with the rows handed over), of the CSV it writes, and from "Liste
// berechnen" until the frame with the last row is drawn, with the longest task meanwhile
// (PerformanceObserver "longtask": how long the page did not answer). Medians of RUNS.
// Usage: node measure_list.mjs [RUNS]
import { launchBrowser, serve, siteDir } from './tests/helpers.mjs';

const runs = Number(process.argv[2] ?? 5);
const points = 10000;
const list = Array.from({ length: points }, (_, i) => `TT ${i + 1}\t${(i % 770) - 250}`).join('\n');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const [server, browser] = await Promise.all([serve(siteDir), launchBrowser()]);
try {
  const figures = [];
  for (let run = 0; run < runs; run += 1) {
    const context = await browser.newContext({ locale: 'de-DE' });
    const page = await context.newPage();
    await page.goto(server.url);
    // The list's module, loaded as the list's first use loads it, before anything is timed.
    await page.evaluate(() => window.orvik.sheets());
    figures.push(await page.evaluate(async ({ text, count }) => {
      const nextFrame = () => new Promise((done) => { requestAnimationFrame(() => setTimeout(done)); });
      const ready = await window.orvik.sheets();
      const bytes = new TextEncoder().encode(text);
      let start = performance.now();
      ready.sheetOfList(bytes, window.orvik.separators);
      const calculation = performance.now() - start;
      start = performance.now();
      ready.sheetCsv();
      const csv = performance.now() - start;

      const field = document.getElementById('list-text');
      field.value = text;
      field.dispatchEvent(new Event('input', { bubbles: true }));
      await nextFrame();
      const tasks = [];
      const observer = new PerformanceObserver((entries) => {
        for (const entry of entries.getEntries()) tasks.push(entry.duration);
      });
      observer.observe({ type: 'longtask' });
      const rows = document.getElementById('list-rows');
      start = performance.now();
      document.getElementById('list-compute').click();
      await new Promise((done) => {
        const watch = new MutationObserver(() => {
          if (rows.childElementCount === count) { watch.disconnect(); done(); }
        });
        watch.observe(rows, { childList: true });
      });
      await nextFrame();
      const drawn = performance.now() - start;
      await new Promise((done) => { setTimeout(done, 50); });
      observer.disconnect();
      return { calculation, csv, drawn, longestTask: Math.max(0, ...tasks) };
    }, { text: list, count: points }));
    await context.close();
  }
  for (const key of ['calculation', 'csv', 'drawn', 'longestTask']) {
    console.log(`${points} points, ${key}: ${Math.round(median(figures.map((f) => f[key])))} ms`);
  }
} finally {
  await browser.close();
  await server.close();
}
