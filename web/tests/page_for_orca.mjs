// The page for tests/e2e/page_screen_reader.sh, which listens to Orca: serves the built
// site, opens it in a window of Debian's Chromium (or Firefox ESR) with its accessibility
// on, and prints "ready" once the page has loaded. Then, for each line "mark" on its input,
// it writes the next end-of-answer text into a polite live region of its own (made at
// start, empty), printing "marked" when it is in the page: Orca speaks live regions in the
// order their changes came, so the mark is spoken after everything the page gave Orca
// before it. Ends when its input ends.
// Usage: node page_for_orca.mjs TEXT PROFILE [chromium|firefox]   (TEXT: what the mark
//        says, a number after it; PROFILE: an empty folder for the browser's profile)
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';
import { launchFirefox, serve, siteDir } from './helpers.mjs';

const [markText, profileDir, browserName = 'chromium'] = process.argv.slice(2);
const server = await serve(siteDir);

// Chromium as an app window of its own, which gives the page the focus when it opens, as
// a click into it would.
async function openInChromium() {
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: process.env.ORVIK_CHROMIUM ?? '/usr/bin/chromium',
    headless: false,
    viewport: null,
    locale: 'de-DE',
    // The sandbox needs user namespaces, which root and containers often lack. No offer to
    // translate the German page; on the AT-SPI bus.
    args: ['--no-sandbox', '--force-renderer-accessibility', '--no-first-run', '--lang=de',
      '--disable-features=Translate', `--app=${server.url}`],
    env: { ...process.env, ACCESSIBILITY_ENABLED: '1' },
  });
  const page = context.pages()[0] ?? await context.waitForEvent('page');
  await page.waitForLoadState('load');
  return { page, close: () => context.close() };
}

// Firefox in kiosk mode, on the AT-SPI bus, opening the page as its first one, which gives
// the page the focus (one opened by the driver later leaves it in the address field).
async function openInFirefox() {
  const firefox = await launchFirefox({
    headless: false, profileDir, args: ['--kiosk', server.url], env: { ...process.env, GNOME_ACCESSIBILITY: '1' },
  });
  const [page] = await firefox.browser.pages();
  await page.waitForFunction(() => document.readyState === 'complete' && window.orvik !== undefined);
  return { page, close: () => firefox.close() };
}

const { page, close } = browserName === 'firefox' ? await openInFirefox() : await openInChromium();
await page.evaluate(() => {
  const mark = document.createElement('div');
  mark.id = 'orca-test-mark';
  mark.setAttribute('role', 'status');
  mark.setAttribute('aria-live', 'polite');
  document.body.append(mark);
});
console.log('ready');

let marks = 0;
for await (const line of createInterface({ input: process.stdin })) {
  if (line === 'mark') {
    marks += 1;
    const text = `${markText} ${marks}`;
    await page.evaluate((said) => { document.getElementById('orca-test-mark').textContent = said; }, text);
    console.log('marked');
  }
}
await close();
await server.close();
