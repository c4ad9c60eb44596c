// The page in the system's headless Chromium: PLAYHUB's menu, a whole Problems activity (five
// sets of ten answers) typed on the page's keyboard, the addition per-fact file read back from
// the browser's storage after a reload, a printer job offered for download, Esc back to the
// first menu, a screenshot of it, and a second tab that waits until the first one closes.
//   node tests/web/browser_test.mjs PAGE_DIR OUT_DIR
// CHROMIUM=PATH picks the browser. Prints the figures and writes them to OUT_DIR/figures.json:
// the menu comes after PLAYHUB's greeting, an animation of its own time, so the time to
// PLAYHUB's start is kept too.
import { createServer } from 'node:http';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [pageDir, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!pageDir || !outDir) {
  console.error('usage: node browser_test.mjs PAGE_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const OPERATION_MENU = 'WHICH WOULD YOU LIKE TO LEARN?';
const ACTIVITY_MENU = 'PLEASE CHOOSE ONE OF THE FOLLOWING';
const FACT_FILE = '/data/calculia/disk1/Plusdat';
const WAIT_MS = 30000;        // for any one screen
const ACTIVITY_MS = 240000;   // for the whole activity

function fail(why) {
  throw new Error(why);
}

// --- a static file server on the loopback, as any host of build-web/ would be -------------
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = join(pageDir, path === '/' ? 'index.html' : path);
  if (!file.startsWith(pageDir) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/?trace`;

// --- the browser ------------------------------------------------------------------------
const executablePath = process.env.CHROMIUM ||
  ['/usr/bin/chromium-headless-shell', '/usr/bin/chromium'].find((p) => existsSync(p));
if (!executablePath) fail('no Chromium: run scripts/install-deps.sh web');
const profile = mkdtempSync(join(tmpdir(), 'calculia-chromium-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root only
const browser = await puppeteer.launch({
  executablePath,
  headless: executablePath.endsWith('headless-shell') ? 'shell' : true,
  userDataDir: profile,
  args,
  defaultViewport: { width: 1024, height: 768 },
});

let status = 0;
try {
  const page = await browser.newPage();
  const trace = [];  // the program's trace lines, from the console
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('@')) trace.push(text);
    else if (message.type() === 'warn' || message.type() === 'error') console.error('page:', text);
  });
  page.on('pageerror', (error) => console.error('page error:', error.message));

  const screenText = () => page.evaluate(() =>
    typeof Module === 'object' && Module.calledRun ? Module.UTF8ToString(Module._calc_screen_text()) : '');
  const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
  async function waitFor(text, timeoutMs = WAIT_MS) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const screen = await screenText();
      if (screen.includes(text)) return screen;
      if (Date.now() > end) fail(`"${text}" never showed; the screen:\n${screen}`);
      await sleep(10);
    }
  }

  // The menu of a new disk, and its picture.
  const loadStart = Date.now();
  await page.goto(url);
  for (const end = Date.now() + WAIT_MS; !trace.includes('@chain PLAYHUB'); await sleep(5)) {
    if (Date.now() > end) fail('WAKEUP1 never handed over to PLAYHUB');
  }
  const playhubMs = Date.now() - loadStart;
  await waitFor(OPERATION_MENU);
  const firstMenuMs = Date.now() - loadStart;
  await sleep(200);  // the frame is on the canvas at the next paint
  await page.screenshot({ path: join(outDir, 'menu.png') });

  // Addition, Problems, the introduction level; every problem answered right.
  const setStart = Date.now();
  await page.keyboard.type('+');
  await waitFor(ACTIVITY_MENU);
  await page.keyboard.type('2');
  await waitFor('INTRODUCTION TO ADDITION');
  trace.length = 0;
  await page.keyboard.type('1');
  const right = Array.from({ length: 10 }, () => new Array(10).fill(0));
  let answers = 0;
  let lastPressed = '';  // the screen a key was last pressed for, until a problem comes
  const end = Date.now() + ACTIVITY_MS;
  for (;;) {
    if (Date.now() > end) fail(`the activity did not end; ${answers} answers; the screen:\n${await screenText()}`);
    const line = trace.shift();
    if (line !== undefined) {
      // @big X Y COLOUR "A + B =" is a problem to answer.
      const problem = /^@big \d+ (\d+) 1 " *(\d+) \+ (\d+) ="$/.exec(line);
      if (problem) {
        const [a, b] = [Number(problem[2]), Number(problem[3])];
        await page.keyboard.type(String(a + b));
        await page.keyboard.press('Enter');
        if (Number(problem[1]) === 80) ++right[a][b];
        ++answers;
        lastPressed = '';
      }
      continue;
    }
    const screen = await screenText();
    if (screen.includes(ACTIVITY_MENU)) break;
    if (screen.includes('PRESS ANY KEY') && screen !== lastPressed) {
      lastPressed = screen;
      await page.keyboard.press('Space');
    }
    await sleep(5);
  }
  const setMs = Date.now() - setStart;
  if (answers !== 50) fail(`the activity took ${answers} answers, not 50`);

  // Everything is in IndexedDB; a reload starts afresh from it.
  await page.evaluate(() => Module.calcPage.synced());
  await page.reload();
  await waitFor(OPERATION_MENU);
  const saved = await page.evaluate((path) => Module.FS.readFile(path, { encoding: 'utf8' }), FACT_FILE);
  // A new disk's file is level 9 and every fact missed once; then the right answers.
  const number = (n) => ` ${n} `;
  let wanted = number(9) + '\r\n';
  for (let i = 0; i < 10; ++i) {
    for (let j = 0; j < 10; ++j) wanted += number(right[i][j]) + number(1) + '\r\n';
  }
  if (saved !== wanted) fail(`${FACT_FILE} after the reload:\n${saved}\nwanted:\n${wanted}`);

  // A printer job is offered for download as it was written.
  const job = 'SECRET MESSAGE\n  3 + 4 = 7\n\f';
  await page.evaluate((text) => {
    Module.FS.mkdirTree('/data/calculia/printer');
    Module.FS.writeFile('/data/calculia/printer/job-1.txt', text);
  }, job);
  await page.click('#printouts');
  const offered = await page.evaluate(async () => {
    const link = document.querySelector('#printout-list a');
    return link && [link.download, await (await fetch(link.href)).text()];
  });
  if (!offered || offered[0] !== 'job-1.txt' || offered[1] !== job) {
    fail(`the printouts offer ${JSON.stringify(offered)}`);
  }

  // Esc from the activity menu goes back to the operation menu.
  await page.keyboard.type('+');
  await waitFor(ACTIVITY_MENU);
  await page.keyboard.press('Escape');
  await waitFor(OPERATION_MENU);

  // A second tab of the page waits while the first has the disks, and starts by itself on the
  // first one's records once that tab closes.
  const second = await browser.newPage();
  await second.goto(url);
  const statusOf = (tab) => tab.$eval('#status', (bar) => bar.textContent);
  for (const end = Date.now() + WAIT_MS; !(await statusOf(second)).includes('open in another tab');) {
    if (Date.now() > end) fail(`the second tab says "${await statusOf(second)}"`);
    await sleep(10);
  }
  await sleep(500);
  if (await second.evaluate(() => typeof Module === 'object' && Module.calledRun === true)) {
    fail('a second tab started on the same disks');
  }
  await page.close();
  for (const end = Date.now() + WAIT_MS; ;) {
    const text = await second.evaluate(() =>
      typeof Module === 'object' && Module.calledRun ? Module.UTF8ToString(Module._calc_screen_text()) : '');
    if (text.includes(OPERATION_MENU)) break;
    if (Date.now() > end) fail(`the second tab never started; the screen:\n${text}`);
    await sleep(10);
  }
  const secondSaved = await second.evaluate((path) => Module.FS.readFile(path, { encoding: 'utf8' }), FACT_FILE);
  if (secondSaved !== wanted) fail(`${FACT_FILE} in the second tab:\n${secondSaved}`);

  const wasm = readFileSync(join(pageDir, 'calculia.wasm'));
  const figures = {
    wasm_bytes: wasm.length,
    wasm_gzip_bytes: gzipSync(wasm, { level: 9 }).length,
    playhub_start_ms: playhubMs,
    first_menu_ms: firstMenuMs,
    problems_50_answers_ms: setMs,
  };
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(JSON.stringify(figures));
  console.log('browser: 1 passed, 0 failed');
} catch (error) {
  console.error(`web test: ${error.message}`);
  console.log('browser: 0 passed, 1 failed');
  status = 1;
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
