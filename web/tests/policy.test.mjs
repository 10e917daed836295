// The Content-Security-Policy of both forms of the page: the page works under it with
// nothing refused, it allows no inline code but the page's own (by hash), and it is in
// force: a script put into the page afterwards does not run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import {
  checkState, computeInPage, convertInPage, pageState, servedSite, setSwitches, singleFile,
} from './helpers.mjs';

const site = servedSite();

const forms = [
  { form: 'hosted', address: () => site.server.url },
  { form: 'single file', address: () => pathToFileURL(singleFile).href },
];

for (const { form, address } of forms) {
  test(`${form}: works under its policy, which refuses code put in later`, async () => {
    const context = await site.browser.newContext({ locale: 'de-DE' });
    try {
      await context.addInitScript(() => {
        window.refused = [];
        document.addEventListener('securitypolicyviolation',
          (event) => window.refused.push(`${event.effectiveDirective} ${event.blockedURI}`));
      });
      const page = await context.newPage();
      await page.goto(address());
      const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
      assert.match(policy, /script-src 'sha256-[^']+' 'wasm-unsafe-eval'/);
      assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*/);

      await computeInPage(page, '100');
      assert.equal((await pageState(page)).resistance, '138,5055');
      await setSwitches(page, 0b0001);
      await convertInPage(page, '280,9775');
      const checked = await checkState(page);
      assert.deepEqual([checked.span, checked.temperature, checked.note !== null],
        ['Schalt-Temperatur von +83 °C bis +128 °C', '500,00 °C', true]);
      if (form === 'hosted') {
        // The worker registered and the page's files cached under the policy too.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      }
      assert.deepEqual(await page.evaluate(() => window.refused), []);

      const ran = await page.evaluate(() => {
        const injected = document.createElement('script');
        injected.textContent = 'window.injectedRan = true;';
        document.body.append(injected);
        return window.injectedRan === true;
      });
      assert.equal(ran, false);
      await page.waitForFunction(() => window.refused.length > 0);
      assert.match((await page.evaluate(() => window.refused))[0], /^script-src-elem inline$/);
    } finally {
      await context.close();
    }
  });
}
