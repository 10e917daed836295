import { computeInPage, launchBrowser, phone, serve, siteDir } from './tests/helpers.mjs';
const [,, name, fontSize, text] = process.argv;
const server = await serve(siteDir);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ ...phone, locale: 'de-DE' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (fontSize) await cdp.send('Page.setFontSizes', { fontSizes: { standard: Number(fontSize), fixed: Number(fontSize) } });
  await page.goto(server.url);
  if (text) await computeInPage(page, text);
  console.log(await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight, scrollY, getComputedStyle(document.querySelector('h1')).fontSize, getComputedStyle(document.documentElement).fontSize]));
  for (let y = 0, i = 0; y < await page.evaluate(() => document.documentElement.scrollHeight); y += 740, i++) {
    await page.evaluate((y) => scrollTo(0, y), y);
    await page.screenshot({ path: `/tmp/w-shots/${name}-${i}.png` });
  }
} finally { await browser.close(); await server.close(); }
