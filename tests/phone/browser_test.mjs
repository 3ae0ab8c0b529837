// The phone's pages in headless Chromium at 390 x 844, as a person with a
// phone uses them: pair by the printed address, search, open an entry,
// photograph two belongings into it, add an entry and its photo.
// Arguments: the pairing address, the folder of node_modules, the folder
// for the photos and screenshots, the chromium to drive.
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [pairUrl, npmDir, workDir, chromiumPath] = process.argv.slice(2);
const require = createRequire(path.join(npmDir, 'package.json'));
const { chromium } = require('playwright-core');
const base = pairUrl.slice(0, pairUrl.indexOf('/pair/'));

function check(ok, what) {
  if (!ok) throw new Error('not as expected: ' + what);
}

// Playwright starts Chromium without its sandbox itself, as root too.
const browser = await chromium.launch({ executablePath: chromiumPath });
try {
  const stranger = await browser.newContext();
  const refused = await (await stranger.newPage()).goto(base + '/?q=lamp');
  check(refused.status() === 401, 'a browser that never paired gets 401, not ' + refused.status());
  check(!(await refused.text()).includes('LAMP'), 'and no catalog data');

  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const outside = [];
  page.on('request', (r) => { if (!r.url().startsWith(base + '/')) outside.push(r.url()); });
  const failed = [];
  page.on('pageerror', (e) => failed.push(String(e)));

  await page.goto(pairUrl);
  check(page.url() === base + '/', 'pairing leads to the search page, not ' + page.url());
  const cookie = (await context.cookies()).find((c) => c.name === 'bb_session');
  check(cookie && cookie.httpOnly && cookie.sameSite === 'Strict', 'an HttpOnly, SameSite=Strict session cookie');

  await page.fill('input[name=q]', 'lamp');
  await Promise.all([page.waitForURL(/q=lamp/), page.click('form.search button')]);
  const found = await page.locator('ul.results li').count();
  check(found === 5, 'five entries hold "lamp" in some case, not ' + found);
  await page.screenshot({ path: path.join(workDir, 'search.png') });

  await Promise.all([page.waitForURL(base + '/entry/3'), page.click('a[href="/entry/3"]')]);
  check((await page.locator('dd').first().textContent()) === 'LAMP', 'entry 3 is the LAMP');

  // Two photos, as a phone's camera would hand them over: JPEGs made by the browser.
  const photos = await page.evaluate(async () => {
    const made = [];
    for (let i = 0; i < 3; i++) {
      const canvas = document.createElement('canvas');
      canvas.width = 1200;
      canvas.height = 900;
      const g = canvas.getContext('2d');
      const gradient = g.createLinearGradient(0, 0, 1200, 900);
      gradient.addColorStop(0, ['#c0392b', '#2e86c1', '#27ae60'][i]);
      gradient.addColorStop(1, '#f4d03f');
      g.fillStyle = gradient;
      g.fillRect(0, 0, 1200, 900);
      g.fillStyle = '#fff';
      g.font = 'bold 160px sans-serif';
      g.fillText('PHOTO ' + (i + 1), 120, 500);
      const blob = await new Promise((r) => canvas.toBlob(r, 'image/jpeg', 0.9));
      made.push(Array.from(new Uint8Array(await blob.arrayBuffer())));
    }
    return made;
  });
  const files = photos.map((bytes, i) => {
    const file = path.join(workDir, 'photo-' + (i + 1) + '.jpg');
    writeFileSync(file, Buffer.from(bytes));
    return file;
  });
  const input = page.locator('input[type=file]');
  check((await input.getAttribute('accept')) === 'image/*' && (await input.getAttribute('capture')) === 'environment',
        'the file input asks for the camera');
  await input.setInputFiles(files.slice(0, 2));
  await page.waitForFunction(() => document.querySelectorAll('#upload-list li.done').length === 2, null,
                             { timeout: 20000 });
  check((await page.locator('#upload-list li.failed').count()) === 0, 'no upload failed');
  await page.waitForFunction(() => [...document.querySelectorAll('#photos img')].every((i) => i.complete && i.naturalWidth > 0));
  check((await page.locator('#photos img').count()) === 2, 'both photos show as thumbnails');
  await page.screenshot({ path: path.join(workDir, 'entry.png'), fullPage: true });

  // A tap on a thumbnail gives the full photo.
  const full = await page.request.get(base + (await page.locator('#photos a').first().getAttribute('href')));
  check(full.status() === 200 && (await full.body()).length === photos[0].length, 'the full photo, whole');

  await page.goto(base + '/new');
  await page.fill('input[name=description]', 'PHONE CAMERA');
  await page.fill('input[name=model]', 'PX-7');
  await page.fill('input[name=value]', '299.00');
  await Promise.all([page.waitForURL(/\/entry\/17\?saved=1$/), page.click('form.entry-form button')]);
  check((await page.locator('p.note').first().textContent()).startsWith('Entry 17 saved.'), 'the page says it saved');
  await page.screenshot({ path: path.join(workDir, 'new-entry-saved.png') });
  await page.locator('input[type=file]').setInputFiles(files[2]);
  await page.waitForFunction(() => document.querySelectorAll('#upload-list li.done').length === 1, null,
                             { timeout: 20000 });

  check(outside.length === 0, 'no request left the server: ' + outside.join(', '));
  check(failed.length === 0, 'no script error: ' + failed.join('; '));
  console.log('browser: paired, found 5, two photos on entry 3, entry 17 with one photo');
} finally {
  await browser.close();
}
