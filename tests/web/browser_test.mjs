// The page in the system's headless Chromium, as a child and a parent would use it:
//  - PLAYHUB's menu of a new disk, its picture (only the palette's colours, 4:3), and the CPU the
//    browser uses while the menu waits;
//  - a whole Problems activity (five sets of ten answers) typed on the keyboard and, side by
//    side in a second browser profile (a new disk there asks the browser to keep its data),
//    another played by taps on the on-screen keys of a phone held upright; Ctrl+P wants a long
//    press; on its side the phone shows the keys beside the frame;
//  - the per-fact file after a reload; a save the browser's storage refuses, told on the screen
//    and made later; printouts to download and to print;
//  - small phones on their side and upright: every layer of keys laid out with nothing covered
//    and the frame as large as they leave room for; a touch form for every key a program reads;
//    the keypad without Num Lock; the screen's rows as text; pixel ratios that are not whole;
//  - a second tab (told, takes over in the middle of a set, whose answers it gets, gives back:
//    the changes made in both are kept), the end of the program and a start again, the page as
//    an app to install, and a reload with the network gone.
//   node tests/web/browser_test.mjs PAGE_DIR OUT_DIR
// CHROMIUM=PATH picks the browser. Prints the figures and writes them to OUT_DIR/figures.json.
import { createServer } from 'node:http';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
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
const PARENT_MENU = 'WHICH DO YOU WANT TO RUN?';
const OTHER_TAB = 'CALCULIA IS OPEN IN ANOTHER TAB.';
const MOVED = 'CALCULIA HAS MOVED TO ANOTHER TAB.';
const ENDED = 'CALCULIA HAS ENDED.';
const DISK = '/data/calculia/disk1/';
const CSV_FILE = '/data/calculia/printer/FRIEND/facts.csv';
const WAIT_MS = 30000;        // for any one screen
const ACTIVITY_MS = 240000;   // for a whole activity
const IDLE_MS = 10000;        // the menu's CPU is measured over this
const IDLE_CPU_LIMIT = 0.005; // of a core
// The 16 colours of the PC palette.
const PALETTE = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

function fail(why) {
  throw new Error(why);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// --- a static file server on the loopback, as any host of build-web/ would be -------------
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };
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

// A tab of the page with its trace lines and screen reading.
async function openTab(context, viewport) {
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  const tab = { page, trace: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('@')) tab.trace.push(text);
    else if (message.type() === 'warn' || message.type() === 'error') console.error('page:', text);
  });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  tab.screen = () => page.evaluate(() =>
    typeof Module === 'object' && Module.calledRun ? Module.UTF8ToString(Module._calc_screen_text()) : '');
  tab.waitFor = async (text, timeoutMs = WAIT_MS) => {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const screen = await tab.screen();
      if (screen.includes(text)) return screen;
      if (Date.now() > end) fail(`"${text}" never showed; the screen:\n${screen}`);
      await sleep(10);
    }
  };
  tab.file = (path) => page.evaluate((p) => {
    try { return Module.FS.readFile(p, { encoding: 'utf8' }); } catch (e) { return null; }
  }, path);
  // A file's bytes in hex, or null.
  tab.bytes = (path) => page.evaluate((p) => {
    try { return Array.from(Module.FS.readFile(p), (b) => b.toString(16).padStart(2, '0')).join(''); } catch (e) { return null; }
  }, path);
  // The bytes the browser's storage holds for a path, in hex, or null.
  tab.stored = (path) => page.evaluate((p) => new Promise((done) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(p);
      get.onsuccess = () => {
        open.result.close();
        const bytes = get.result && get.result.contents;
        done(bytes ? Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('') : null);
      };
    };
    open.onerror = () => done(null);
  }), path);
  return tab;
}

// The colours of the canvas as the screen shows it (from a screenshot), and its size.
async function canvasColours(tab) {
  const box = await (await tab.page.$('#screen')).boundingBox();
  const shot = await tab.page.screenshot({ clip: box, encoding: 'base64' });
  return tab.page.evaluate(async (png) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const data = ctx.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { width: image.width, height: image.height, colours: [...colours] };
  }, shot);
}

// The frame's place on the canvas (device pixels) and the canvas on the page (CSS pixels).
function frameBox(tab) {
  return tab.page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const [x, y, w, h] = canvas.dataset.frame.split(' ').map(Number);
    const dpr = window.devicePixelRatio;
    return { x, y, w, h, dpr, width: canvas.width, height: canvas.height, shownWidth: box.width * dpr,
      shownHeight: box.height * dpr, left: box.left + x / dpr, top: box.top + y / dpr,
      right: box.left + (x + w) / dpr, bottom: box.top + (y + h) / dpr };
  });
}

// Only the palette's colours on the whole canvas, its border and the frame's outermost ring
// too; the frame 4:3 in whole rows; the canvas shown at its own size in device pixels.
async function checkCrisp(tab, what) {
  const { width, height, colours } = await canvasColours(tab);
  const strange = colours.filter((c) => !PALETTE.includes(c));
  if (strange.length > 0) {
    fail(`${what}: ${strange.length} colours outside the palette, such as ` +
         strange.slice(0, 5).map((c) => '#' + c.toString(16).padStart(6, '0')).join(' '));
  }
  const shown = await frameBox(tab);
  if (Math.abs(shown.w - (shown.h * 4) / 3) > 1 || shown.h % 200 !== 0 || shown.h === 0 ||
      Math.abs(shown.shownWidth - shown.width) > 0.5 || Math.abs(shown.shownHeight - shown.height) > 0.5) {
    fail(`${what}: the frame is not 4:3 in whole rows: ${JSON.stringify(shown)} (screenshot ${width}x${height})`);
  }
  return shown;
}

// The CPU time (ms) of the browser and every process under it.
function browserCpuMs() {
  const root = browser.process().pid;
  const parent = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat = '';
    try { stat = readFileSync(`/proc/${entry}/stat`, 'utf8'); } catch (e) { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p)) {
      if (p === root) { total += t; break; }
    }
  }
  return (total * 1000) / 100;  // clock ticks of 1/100 s
}

// A whole Problems activity at the introduction level, every answer right; press(key) types
// one key ('Enter', 'Space' or a character). Returns the right answers per fact.
async function playProblems(tab, press) {
  await press('+');
  await tab.waitFor(ACTIVITY_MENU);
  await press('2');
  await tab.waitFor('INTRODUCTION TO ADDITION');
  tab.trace.length = 0;
  await press('1');
  const right = Array.from({ length: 10 }, () => new Array(10).fill(0));
  let answers = 0;
  let lastPressed = '';  // the screen a key was last pressed for, until a problem comes
  const end = Date.now() + ACTIVITY_MS;
  for (;;) {
    if (Date.now() > end) fail(`the activity did not end; ${answers} answers; the screen:\n${await tab.screen()}`);
    const line = tab.trace.shift();
    if (line !== undefined) {
      // @big X Y COLOUR "A + B =" is a problem to answer.
      const problem = /^@big \d+ (\d+) 1 " *(\d+) \+ (\d+) ="$/.exec(line);
      if (problem) {
        const [a, b] = [Number(problem[2]), Number(problem[3])];
        for (const digit of String(a + b)) await press(digit);
        await press('Enter');
        if (Number(problem[1]) === 80) ++right[a][b];
        ++answers;
        lastPressed = '';
      }
      continue;
    }
    const screen = await tab.screen();
    if (screen.includes(ACTIVITY_MENU)) break;
    if (screen.includes('PRESS ANY KEY') && screen !== lastPressed) {
      lastPressed = screen;
      await press('Space');
    }
    await sleep(5);
  }
  if (answers !== 50) fail(`the activity took ${answers} answers, not 50`);
  return right;
}

// The start of a Problems set at the introduction level: `count` problems answered right and
// no more. Returns them as [a, b] pairs.
async function answerSome(tab, press, count) {
  await press('+');
  await tab.waitFor(ACTIVITY_MENU);
  await press('2');
  await tab.waitFor('INTRODUCTION TO ADDITION');
  tab.trace.length = 0;
  await press('1');
  const answered = [];
  for (const end = Date.now() + WAIT_MS; answered.length < count;) {
    if (Date.now() > end) fail(`only ${answered.length} problems came; the screen:\n${await tab.screen()}`);
    const problem = /^@big \d+ 80 1 " *(\d+) \+ (\d+) ="$/.exec(tab.trace.shift() || '');
    if (!problem) {
      await sleep(5);
      continue;
    }
    const [x, y] = [Number(problem[1]), Number(problem[2])];
    for (const digit of String(x + y)) await press(digit);
    await press('Enter');
    answered.push([x, y]);
  }
  return answered;
}

// The per-fact file of a new disk (level 9, every fact missed once) after the right answers.
function factsFile(right) {
  const number = (n) => ` ${n} `;
  let text = number(9) + '\r\n';
  for (let i = 0; i < 10; ++i) {
    for (let j = 0; j < 10; ++j) text += number(right[i][j]) + number(1) + '\r\n';
  }
  return text;
}

async function waitUntil(what, test, timeoutMs = WAIT_MS) {
  for (const end = Date.now() + timeoutMs; !await test(); await sleep(20)) {
    if (Date.now() > end) fail(what);
  }
}

let status = 0;
try {
  // --- the menu of a new disk: first frame, picture, a quiet wait ---------------------------
  const context = browser.defaultBrowserContext();
  const a = await openTab(context);
  const loadStart = Date.now();
  await a.page.goto(url);
  await waitUntil('WAKEUP1 never handed over to PLAYHUB', () => a.trace.includes('@chain PLAYHUB'));
  const playhubMs = Date.now() - loadStart;
  await a.waitFor(OPERATION_MENU);
  const firstMenuMs = Date.now() - loadStart;
  const firstFrameMs = await a.page.evaluate(() =>
    performance.getEntriesByName('calculia-first-frame')[0].startTime);
  await sleep(500);  // the greeting's last frames
  await a.page.screenshot({ path: join(outDir, 'menu.png') });
  await checkCrisp(a, 'the menu at 1024x768');
  const ring = await a.page.evaluate(() => getComputedStyle(document.getElementById('screen')).outlineStyle);
  if (ring !== 'none') fail('the frame is ringed before Tab was pressed');

  const cpuStart = browserCpuMs();
  await sleep(IDLE_MS);
  const idleCpu = (browserCpuMs() - cpuStart) / IDLE_MS;
  if (idleCpu > IDLE_CPU_LIMIT) fail(`the waiting menu keeps ${(idleCpu * 100).toFixed(2)} % of a core busy`);

  // --- a Problems activity on the keyboard, and another by taps on a phone, side by side ----
  const phoneContext = await browser.createBrowserContext();
  const phone = await openTab(phoneContext,
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  // A new disk asks the browser to keep its data.
  await phone.page.evaluateOnNewDocument(() => {
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => { window.persistAsked = true; return Promise.resolve(true); };
  });
  await phone.page.goto(url);
  await phone.waitFor(OPERATION_MENU);
  if (!await phone.page.evaluate(() => window.persistAsked === true)) fail('a new disk did not ask to keep its data');
  const layout = await phone.page.evaluate(() => {
    const canvas = document.getElementById('stage').getBoundingClientRect();
    const keys = [...document.querySelectorAll('#keys button')].map((k) => k.getBoundingClientRect());
    return { canvas: { top: canvas.top, bottom: canvas.bottom, left: canvas.left, right: canvas.right },
      keysTop: Math.min(...keys.map((k) => k.top)), smallest: Math.min(...keys.map((k) => Math.min(k.width, k.height))),
      count: keys.length, width: window.innerWidth };
  });
  if (layout.count === 0) fail('the phone shows no on-screen keys');
  if (layout.keysTop < layout.canvas.bottom) fail(`the keys cover the frame: ${JSON.stringify(layout)}`);
  if (layout.smallest < 44) fail(`an on-screen key is ${layout.smallest} CSS pixels`);
  if (layout.canvas.left < 0 || layout.canvas.right > layout.width) fail('the frame is wider than the phone');
  await phone.page.screenshot({ path: join(outDir, 'phone.png') });
  await checkCrisp(phone, 'the menu on a phone');

  const tapKey = { Enter: 'Return', Space: 'Space', '+': '+' };
  const tap = async (key) => {
    await phone.page.tap(`#keys button[data-key="${tapKey[key] || key}"]`);
  };
  const setStart = Date.now();
  const [right] = await Promise.all([
    playProblems(a, (key) => (key.length > 1 ? a.page.keyboard.press(key) : a.page.keyboard.type(key))),
    playProblems(phone, tap),
  ]);
  const setMs = Date.now() - setStart;
  // Ctrl+P wants a long press: a tap does nothing.
  await tap('Ctrl+P');
  await sleep(300);
  if ((await phone.screen()).includes(PARENT_MENU)) fail('a tap on Ctrl+P opened the parent options');
  const ctrlP = await (await phone.page.$('#keys button[data-key="Ctrl+P"]')).boundingBox();
  await phone.page.touchscreen.touchStart(ctrlP.x + ctrlP.width / 2, ctrlP.y + ctrlP.height / 2);
  await sleep(1000);
  await phone.page.touchscreen.touchEnd();
  await phone.waitFor(PARENT_MENU);
  // By touch alone a second brother is entered in the family editor: Page Down and Up.
  await tap('8');
  await phone.waitFor('USE UP & DOWN ARROW KEYS TO POINT');
  for (const key of ['Down', 'Down', 'Down', 'Enter']) await tap(key);
  await phone.waitFor('BROTHER INFORMATION');
  await phone.waitFor('USE Pg Up & Pg Dn FOR OTHERS');
  for (const key of ['Letters', 'A', 'L', 'Return', 'Page Down', 'B', 'O', 'Return', 'Page Up']) await tap(key);
  await phone.waitFor('NAME (FIRST)      AL');
  await tap('Page Down');
  await phone.waitFor('NAME (FIRST)      BO');
  await tap('Numbers');
  // Lying on its side, the phone shows the keys beside the frame.
  await phone.page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sleep(200);
  const beside = await phone.page.evaluate(() => {
    const canvas = document.getElementById('stage').getBoundingClientRect();
    const keys = [...document.querySelectorAll('#keys button')].map((k) => k.getBoundingClientRect());
    return { canvasRight: canvas.right, keysLeft: Math.min(...keys.map((k) => k.left)),
      keysBottom: Math.max(...keys.map((k) => k.bottom)), height: window.innerHeight };
  });
  const besideFrame = await frameBox(phone);
  if (beside.keysLeft < beside.canvasRight || beside.keysBottom > beside.height || besideFrame.h / besideFrame.dpr < 200) {
    fail(`the phone on its side: ${JSON.stringify(beside)} ${JSON.stringify(besideFrame)}`);
  }
  await checkCrisp(phone, 'the menu on a phone on its side');
  await phoneContext.close();

  // --- small phones, on their side and upright: each layer of keys laid out with nothing ---
  // --- covered, every key and button at least 44 CSS pixels, the frame as large as the ------
  // --- keys leave room for (a whole multiple of its rows; 2 device pixels a row at least) ---
  const SMALL = [[667, 375], [640, 360], [568, 320], [320, 568], [360, 640], [375, 667]];
  const TO_LAYER = { letters: 'Letters', signs: 'Signs', numbers: 'Numbers' };
  const smallFrames = [];
  for (const [width, height] of SMALL) {
    const smallContext = await browser.createBrowserContext();
    const small = await openTab(smallContext, { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await small.page.goto(url);
    await small.waitFor(OPERATION_MENU);
    const what = `${width}x${height}`;
    for (const layer of ['letters', 'signs', 'numbers']) {
      await small.page.tap(`#keys button[data-key="${TO_LAYER[layer]}"]`);
      const frame = await frameBox(small);
      const seen = await small.page.evaluate((f) => {
        const rect = (e) => e.getBoundingClientRect();
        const meets = (a, b) => a.left < b.right - 0.5 && a.right > b.left + 0.5 && a.top < b.bottom - 0.5 && a.bottom > b.top + 0.5;
        const keys = [...document.querySelectorAll('#keys button')].map(rect);
        const bar = rect(document.getElementById('bar'));
        const buttons = [...document.querySelectorAll('#bar button')].filter((b) => !b.hidden).map(rect);
        return {
          layer: document.getElementById('keys').dataset.layer,
          overFrame: keys.filter((k) => meets(k, f)).length,
          overBar: keys.filter((k) => meets(k, bar)).length,
          outside: keys.filter((k) => k.left < 0 || k.top < 0 || k.right > innerWidth + 0.5 || k.bottom > innerHeight + 0.5).length,
          overlapping: keys.filter((k, i) => keys.some((o, j) => i !== j && meets(k, o))).length,
          smallestKey: Math.min(...keys.map((k) => Math.min(k.width, k.height))),
          smallestButton: Math.min(...buttons.map((b) => Math.min(b.width, b.height))),
        };
      }, frame);
      if (seen.layer !== layer || seen.overFrame + seen.overBar + seen.outside + seen.overlapping > 0 ||
          seen.smallestKey < 44 || seen.smallestButton < 44) {
        fail(`${what}, ${layer}: ${JSON.stringify(seen)}`);
      }
      const roomier = frame.h + 200;  // the next whole multiple of the rows
      if (frame.h < 400 || (roomier <= frame.height && Math.round((roomier * 4) / 3) <= frame.width)) {
        fail(`${what}, ${layer}: the frame is ${frame.w}x${frame.h} device pixels on ${frame.width}x${frame.height}`);
      }
    }
    smallFrames.push(`${what}: ${(await checkCrisp(small, what)).h / 2}`);
    await small.page.screenshot({ path: join(outDir, `phone-${what}.png`) });
    await smallContext.close();
  }

  // --- every key a program reads has a touch form; the keypad without Num Lock moves as ----
  // --- in the window; the screen's rows are there as text -----------------------------------
  const touchContext = await browser.createBrowserContext();
  const touch = await openTab(touchContext, { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await touch.page.goto(url);
  await touch.waitFor(OPERATION_MENU);
  await waitUntil('the screen\'s rows are not given as text', () => touch.page.evaluate((menu) =>
    document.getElementById('screen-text').textContent.includes(menu), OPERATION_MENU));
  // Keys sent are kept from the program from here on, so it stays at its menu.
  const sentKeys = () => touch.page.evaluate(() => {
    const sent = window.sent;
    window.sent = [];
    return sent;
  });
  await touch.page.evaluate(() => {
    window.sent = [];
    Module.calcPage.keys.push = (code) => window.sent.push(code);
  });
  const tapped = new Set();
  for (const layer of ['numbers', 'letters', 'signs']) {
    if (layer !== 'numbers') await touch.page.tap(`#keys button[data-key="${TO_LAYER[layer]}"]`);
    const names = await touch.page.evaluate(() =>
      [...document.querySelectorAll('#keys button')].map((k) => k.dataset.key));
    for (const name of names) {
      if (Object.values(TO_LAYER).includes(name) || name === 'Ctrl+P') continue;
      await touch.page.tap(`#keys button[data-key="${name.replace(/["\\]/g, '\\$&')}"]`);
    }
    for (const code of await sentKeys()) tapped.add(code);
  }
  const EXT = 256;
  const programKeys = [13, 27, 8, EXT + 72, EXT + 80, EXT + 75, EXT + 77, EXT + 73, EXT + 81, EXT + 59, EXT + 60];
  for (let c = 32; c <= 96; ++c) programKeys.push(c);  // the blank, the signs, digits, capitals
  const untapped = programKeys.filter((code) => !tapped.has(code));
  if (untapped.length > 0) fail(`keys with no touch form: ${untapped.join(' ')}`);
  const keypad = await touch.page.evaluate(() => [
    ['ArrowUp', 'Numpad8', false], ['Unidentified', 'Numpad2', false], ['Home', 'Numpad7', false],
    ['Clear', 'Numpad5', false], ['Unidentified', 'Numpad9', false], ['Unidentified', 'Numpad3', false],
    ['8', 'Numpad8', true],
  ].map(([key, code, numLock]) => {
    document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown',
      { key, code, modifierNumLock: numLock, cancelable: true, bubbles: true }));
    return window.sent.splice(0).join('+') || '-';
  }));
  if (keypad.join() !== `${EXT + 72},${EXT + 80},${EXT + 71},-,${EXT + 73},${EXT + 81},56`) fail(`the keypad gives ${keypad}`);
  await touchContext.close();

  // --- pixel ratios that are not whole: still only the palette's colours, the frame's ring too
  for (const ratio of [1.1, 1.25, 1.5, 1.75, 2.625]) {
    const ratioContext = await browser.createBrowserContext();
    const tab = await openTab(ratioContext, { width: 1024, height: 700, deviceScaleFactor: ratio });
    await tab.page.goto(url);
    await tab.waitFor(OPERATION_MENU);
    await sleep(500);  // the greeting's last frames
    await checkCrisp(tab, `the menu at a pixel ratio of ${ratio}`);
    await ratioContext.close();
  }

  // --- everything is in the browser's storage: a reload starts afresh from it --------------
  await a.page.evaluate(() => Module.calcPage.synced());
  await a.page.reload();
  await a.waitFor(OPERATION_MENU);
  const facts = await a.file(DISK + 'Plusdat');
  let wanted = factsFile(right);
  if (facts !== wanted) fail(`Plusdat after the reload:\n${facts}\nwanted:\n${wanted}`);

  // --- Tab and the browser's keys go to the page; the program's keys to the program --------
  await a.page.keyboard.press('Tab');
  const focused = await a.page.evaluate(() => document.activeElement.id);
  if (!/^(keys-button|printouts|fullscreen)$/.test(focused)) fail(`Tab went to "${focused}"`);
  await a.page.keyboard.down('Shift');
  await a.page.keyboard.press('Tab');
  await a.page.keyboard.up('Shift');
  const back = await a.page.evaluate(() =>
    [document.activeElement.id, getComputedStyle(document.activeElement).outlineStyle]);
  if (back.join() !== 'screen,solid') fail(`Shift+Tab back to the frame: ${back}`);
  const kept = await a.page.evaluate(() => ['F5', 'r', 'l', 'f', 'ArrowLeft', 'p'].map((key, i) => {
    const event = new KeyboardEvent('keydown', { key, code: key.length === 1 ? 'Key' + key.toUpperCase() : key,
      ctrlKey: i >= 1 && i <= 3 || i === 5, altKey: i === 4, cancelable: true, bubbles: true });
    document.getElementById('screen').dispatchEvent(event);
    return event.defaultPrevented;
  }));
  if (kept.join() !== 'false,false,false,false,false,true') fail(`keys kept from the browser: ${kept}`);
  await a.waitFor(PARENT_MENU);  // the Ctrl+P of the check above

  // --- a save the storage refuses is told on the screen and made once it works --------------
  await a.page.focus('#screen');
  await a.page.keyboard.type('0');
  await a.waitFor('SOUND IS ON');
  await a.page.evaluate(() => Module.calcPage.synced());
  const soundBefore = await a.stored(DISK + 'display.dat');
  await a.page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await a.page.keyboard.type('Y');
  await a.waitFor('SOUND IS OFF');
  const told = await a.waitFor('COULD NOT SAVE display.dat');
  if (!told.trimEnd().endsWith('COULD NOT SAVE display.dat')) fail(`the notice is not on the bottom row:\n${told}`);
  const soundOff = await a.bytes(DISK + 'display.dat');
  if (await a.stored(DISK + 'display.dat') !== soundBefore) fail('a refused save changed the storage');
  if (soundOff === soundBefore) fail('the sound switch changed nothing');
  await a.page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
  await waitUntil('the refused save was never made', async () => await a.stored(DISK + 'display.dat') === soundOff);
  await a.page.keyboard.type('N');
  await a.waitFor(PARENT_MENU);
  await a.page.keyboard.press('Escape');
  await a.waitFor(OPERATION_MENU);

  // --- printouts: download as written, print a page per form feed ---------------------------
  const job = 'SECRET MESSAGE\n  3 + 4 = 7\n\fPAGE TWO\n\f';
  await a.page.evaluate((text) => {
    Module.FS.mkdirTree('/data/calculia/printer');
    Module.FS.writeFile('/data/calculia/printer/job-1.txt', text);
  }, job);
  await a.page.click('#printouts');
  const offered = await a.page.evaluate(async () => {
    const link = document.querySelector('#printout-list a');
    return link && [link.download, await (await fetch(link.href)).text()];
  });
  if (!offered || offered[0] !== 'job-1.txt' || offered[1] !== job) fail(`the printouts offer ${JSON.stringify(offered)}`);
  await a.page.evaluate(() => { document.getElementById('print-view').contentWindow.print = () => { window.printed = true; }; });
  await a.page.click('#printout-list button.print');
  const printed = await a.page.evaluate(() => ({
    called: window.printed === true,
    pages: [...document.getElementById('print-view').contentDocument.querySelectorAll('pre')].map((p) => p.textContent),
  }));
  if (!printed.called || printed.pages.join('|') !== 'SECRET MESSAGE\n  3 + 4 = 7\n|PAGE TWO\n') {
    fail(`the print view: ${JSON.stringify(printed)}`);
  }
  await a.page.click('#printouts');
  await a.page.focus('#screen');

  // --- a second tab is told and takes over in the middle of a set, whose answers it gets, --
  // --- and gives back; both tabs' changes are kept ------------------------------------------
  const b = await openTab(context);
  await b.page.goto(url);
  await b.waitFor(OTHER_TAB);
  const waitingBar = await b.page.evaluate(() => document.getElementById('status').textContent);
  if (waitingBar !== '') fail(`the waiting tab's bar says "${waitingBar}"`);
  const typeKey = (key) => (key.length > 1 ? a.page.keyboard.press(key) : a.page.keyboard.type(key));
  for (const [x, y] of await answerSome(a, typeKey, 4)) ++right[x][y];
  await b.page.click('#takeover');
  await a.waitFor(MOVED);
  await b.waitFor(OPERATION_MENU);
  if (await b.bytes(DISK + 'display.dat') !== soundOff) fail('the second tab did not get the sound switch');
  wanted = factsFile(right);
  const gotFacts = await b.file(DISK + 'Plusdat');
  if (gotFacts !== wanted) fail(`the second tab's per-fact file lacks the set taken over:\n${gotFacts}`);
  const history = await b.file(DISK + 'HISTORY.CSV');
  if (!/,PLAYHUB,PROBLEMS,[^,]*,\d+,4,4,0,/.test(history)) fail(`the set taken over is not in the history:\n${history}`);
  await b.page.keyboard.down('Control');
  await b.page.keyboard.press('KeyP');
  await b.page.keyboard.up('Control');
  await b.waitFor(PARENT_MENU);
  await b.page.keyboard.type('E');
  await b.waitFor('THE RESULTS ARE WRITTEN AS CSV FILES');
  const csv = await b.file(CSV_FILE);
  if (!csv) fail('the second tab wrote no CSV file');
  await a.page.click('#takeover');  // the first tab takes its disks back
  await b.waitFor(MOVED);
  await a.waitFor(OPERATION_MENU);
  if (await a.file(CSV_FILE) !== csv) fail('the first tab lost the second tab\'s CSV file');
  if (await a.bytes(DISK + 'display.dat') !== soundOff) fail('the first tab lost its sound switch');
  await b.page.close();

  // --- the end of the program, and a start again with a tap --------------------------------
  await a.page.keyboard.type('E');
  await a.waitFor(ENDED);
  await a.page.click('#screen');
  await a.waitFor(OPERATION_MENU);
  // The fraction disk ends too (Esc, then Y at its menu); a key starts the run again.
  await a.page.keyboard.type('5');
  await a.waitFor('Calculia Options');
  await a.page.keyboard.press('Escape');
  await a.waitFor('Do you want to stop?');
  await a.page.keyboard.type('y');
  await a.waitFor(ENDED);
  await a.page.keyboard.type('x');
  await a.waitFor(OPERATION_MENU);

  // --- installable; the network gone, the page comes from the service worker ---------------
  await a.page.evaluate(() => navigator.serviceWorker.ready);
  await waitUntil('the service worker never took the page', () =>
    a.page.evaluate(() => navigator.serviceWorker.controller !== null));
  const devtools = await a.page.createCDPSession();
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length > 0) fail(`the page cannot be installed: ${JSON.stringify(installabilityErrors)}`);
  await devtools.detach();
  await new Promise((done) => { server.close(done); server.closeAllConnections(); });
  await a.page.reload();
  await a.waitFor(OPERATION_MENU);
  if (await a.file(CSV_FILE) !== csv) fail('the page loaded offline lost the records');

  const wasm = readFileSync(join(pageDir, 'calculia.wasm'));
  const figures = {
    wasm_bytes: wasm.length,
    wasm_gzip_bytes: gzipSync(wasm, { level: 9 }).length,
    first_frame_ms: Math.round(firstFrameMs),
    playhub_start_ms: playhubMs,
    first_menu_ms: firstMenuMs,
    idle_menu_cpu_percent: Number((idleCpu * 100).toFixed(3)),
    problems_50_answers_ms: setMs,
    small_phone_frame_css_px: smallFrames,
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
