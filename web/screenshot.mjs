// Renews docs/screenshot-web.png: the built page on a phone held upright (360 CSS px,
// drawn at twice that), after "o.k." for 100 °C under German settings.
// Usage: node web/screenshot.mjs (after scripts/web)
import { fileURLToPath } from 'node:url';
import { computeInPage, launchBrowser, phone, serve, siteDir } from './tests/helpers.mjs';

const output = fileURLToPath(new URL('../docs/screenshot-web.png', import.meta.url));
const server = await serve(siteDir);
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ ...phone, locale: 'de-DE' });
  await page.goto(server.url);
  await computeInPage(page, '100');
  await page.locator('#temperature').blur();
  await page.screenshot({ path: output, fullPage: true });
  console.log(output);
} finally {
  await browser.close();
  await server.close();
}
