// The page served by a real school server (calculia serve on a free port, a fresh SQLite data
// folder), in the system's headless Chromium: a pupil signs in (class, name, code on the digit
// keys), plays a Problems set, and the answers reach the server; the same pupil signs in on a
// second page (another browser profile), is told the first page has them, plays here instead
// and finds the answers there; the first page, in the middle of a set, is told that the second
// took over, and the answers of that set reach the server too.
//   node tests/web/school_test.mjs PAGE_DIR CALCULIA
// CHROMIUM=PATH picks the browser.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

const [pageDir, binary] = process.argv.slice(2).map((p) => resolve(p));
if (!pageDir || !binary) {
  console.error('usage: node school_test.mjs PAGE_DIR CALCULIA');
  process.exit(2);
}

const OPERATION_MENU = 'WHICH WOULD YOU LIKE TO LEARN?';
const ACTIVITY_MENU = 'PLEASE CHOOSE ONE OF THE FOLLOWING';
const HELD = 'ANN IS PLAYING ON ANOTHER COMPUTER OR WINDOW';
const WAIT_MS = 30000;
// The first page learns of the take-over at its next renewal of the lease.
const TOLD_MS = 60000;

function fail(why) {
  throw new Error(why);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function until(what, test, timeoutMs = WAIT_MS) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const got = await test();
    if (got) return got;
    if (Date.now() > end) fail(`${what} never came`);
    await sleep(50);
  }
}

// --- the school server ------------------------------------------------------------------
const root = mkdtempSync(join(tmpdir(), 'calculia school '));
const data = join(root, 'server data');
function classroom(...args) {
  const done = spawnSync(binary, ['classroom', '--data-dir', data, ...args], { encoding: 'utf8' });
  if (done.status !== 0) fail(`classroom ${args.join(' ')}: ${done.stderr}`);
  return done.stdout.trim();
}
classroom('add-class', '3B');
const code = classroom('add-pupil', '3B', 'ANN');
const server = spawn(binary, ['serve', '--data-dir', data, '--listen', '127.0.0.1:0',
  '--web-dir', pageDir], { stdio: ['ignore', 'pipe', 'inherit'] });
const lines = createInterface({ input: server.stdout });
const base = await new Promise((done, failed) => {
  lines.on('line', (line) => {
    const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(line);
    if (match) done(match[1]);
  });
  server.on('exit', () => failed(new Error('the server did not start')));
});

// The server's copy of one of ANN's files, read with a sign-in of its own (no lease taken).
async function serverFile(disk, name) {
  const signIn = await fetch(`${base}/api/sign-in`, { method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ class: '3B', pupil: 'ANN', code }) });
  const { token } = await signIn.json();
  const auth = { Authorization: 'Bearer ' + token };
  const answer = await fetch(`${base}/api/files/${disk}/${name}`, { headers: auth });
  await fetch(`${base}/api/sign-out`, { method: 'POST', headers: auth });
  return answer.ok ? answer.text() : null;
}

// The right answers of a per-fact file, all facts together.
function rights(text) {
  if (text === null) return -1;
  return text.split(/\r?\n/).slice(1, 101).reduce((sum, l) => sum + Math.round(Number(l.trim().split(/\s+/)[0]) || 0), 0);
}

// --- the browsers -----------------------------------------------------------------------
const executablePath = process.env.CHROMIUM ||
  ['/usr/bin/chromium-headless-shell', '/usr/bin/chromium'].find((p) => existsSync(p));
if (!executablePath) fail('no Chromium: run scripts/install-deps.sh web');
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root only
const browsers = [];

async function openPage() {
  const browser = await puppeteer.launch({
    executablePath,
    headless: executablePath.endsWith('headless-shell') ? 'shell' : true,
    userDataDir: mkdtempSync(join(root, 'profile-')),
    args,
    defaultViewport: { width: 1024, height: 768 },
  });
  browsers.push(browser);
  const page = await browser.newPage();
  const tab = { page, trace: [] };
  page.on('console', (message) => {
    if (message.text().startsWith('@')) tab.trace.push(message.text());
  });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  tab.screen = () => page.evaluate(() =>
    typeof Module === 'object' && Module.calledRun ? Module.UTF8ToString(Module._calc_screen_text()) : '');
  tab.waitFor = (text, timeoutMs = WAIT_MS) => until(`"${text}" on the screen`,
    async () => (await tab.screen()).includes(text), timeoutMs);
  tab.panel = () => page.evaluate(() => {
    const panel = document.getElementById('school');
    return panel && !panel.hidden ? panel.textContent : '';
  });
  tab.click = async (selector) => {
    await page.waitForSelector('#school:not([hidden]) ' + selector, { timeout: WAIT_MS });
    await page.click('#school ' + selector);
  };
  tab.file = (path) => page.evaluate((p) => {
    try { return Module.FS.readFile(p, { encoding: 'utf8' }); } catch (e) { return null; }
  }, path);
  await page.goto(base + '/?trace');
  return tab;
}

// The code on the digit keys, or typed on the keyboard and ended with Return.
async function signIn(tab, { typed = false } = {}) {
  await tab.page.waitForSelector('#school-class', { timeout: WAIT_MS });
  await tab.page.evaluate(() => { document.getElementById('school-class').value = ''; });
  await tab.page.type('#school-class', '3b');
  await tab.click('button.ok');
  await until('the class list', async () => (await tab.panel()).includes('WHO ARE YOU?'));
  await tab.page.evaluate(() => [...document.querySelectorAll('#school button.name')]
    .find((b) => b.textContent === 'ANN').click());
  await until('the code', async () => (await tab.panel()).includes('YOUR CODE, PLEASE'));
  // Each digit key shows its picture: that many dots.
  const dots = await tab.page.evaluate(() => [...document.querySelectorAll('#school button.digit')]
    .map((b) => [b.dataset.digit, b.querySelectorAll('svg circle:not(.ring)').length]));
  for (const [digit, count] of dots) {
    if (Number(digit) !== count) fail(`the key ${digit} shows ${count} dots`);
  }
  if (typed) {
    await tab.page.keyboard.type(code);
    const shown = await tab.page.evaluate(() => document.querySelector('#school .code').textContent);
    if (shown !== code) fail(`the code typed shows as ${shown}`);
    await tab.page.keyboard.press('Enter');
  } else {
    for (const digit of code) await tab.click(`button.digit[data-digit="${digit}"]`);
    await tab.click('button.ok');
  }
}

const press = async (tab, key) => {
  await tab.page.focus('#screen');
  await tab.page.keyboard.press(key);
};

// Starts a set of addition problems of the introduction level from the operation menu and
// answers `count` of them right.
async function startProblems(tab, count) {
  await press(tab, '+');
  await tab.waitFor(ACTIVITY_MENU);
  tab.trace.length = 0;
  await press(tab, '2');
  await tab.waitFor('INTRODUCTION TO ADDITION');
  await press(tab, '1');
  for (let answered = 0; answered < count;) {
    const line = await until('a problem', async () => tab.trace.shift());
    const problem = /^@big 30 80 1 "\s*(\d+) \+ (\d+) ="/.exec(line);
    if (!problem) continue;
    for (const digit of String(Number(problem[1]) + Number(problem[2]))) await press(tab, digit);
    await press(tab, 'Enter');
    ++answered;
  }
}

// A whole set of ten, then stopped (which saves it).
async function playProblems(tab) {
  const press_ = (key) => press(tab, key);
  await startProblems(tab, 10);
  await tab.waitFor('ALL 10 WERE CORRECT');
  await press_(' ');
  await tab.waitFor('PRESS ESC TO STOP');
  await press_('Escape');
  await tab.waitFor('DO YOU WANT TO STOP?');
  await press_('y');
  await tab.waitFor(ACTIVITY_MENU);
  await press_('Escape');
  await tab.waitFor(OPERATION_MENU);
}

let status = 0;
try {
  const first = await openPage();
  await signIn(first);
  await first.waitFor(OPERATION_MENU);
  await playProblems(first);
  await until('the ten answers on the server', async () => rights(await serverFile('disk1', 'Plusdat')) === 10);
  // The first page is in the middle of its next set when the second takes over.
  await startProblems(first, 3);

  const second = await openPage();
  await signIn(second, { typed: true });
  await until('the second page told the pupil plays elsewhere', async () => (await second.panel()).includes(HELD));
  await second.click('button.here');
  await second.waitFor(OPERATION_MENU);
  const where = await second.page.evaluate(() => {
    const servers = '/data/calculia/servers';
    const klass = Module.FS.readdir(servers).find((n) => n[0] !== '.');
    const pupil = Module.FS.readdir(`${servers}/${klass}`).find((n) => n[0] !== '.');
    return `${servers}/${klass}/${pupil}/disk1/`;
  });
  const there = rights(await second.file(where + 'Plusdat'));
  if (there !== 10) fail(`the second page has ${there} right answers, not the first page's 10`);

  await first.waitFor('ANOTHER COMPUTER OR WINDOW.', TOLD_MS);
  // The set under way there ended and was saved, and its answers reach the server.
  await until('the first page\'s last three answers on the server',
    async () => rights(await serverFile('disk1', 'Plusdat')) === 13);
  const stopped = await first.page.evaluate(() => ({
    state: document.body.dataset.state, button: !document.getElementById('takeover').hidden }));
  if (stopped.state === 'running' || !stopped.button) {
    fail(`the first page plays on after the second took over: ${JSON.stringify(stopped)}`);
  }
  console.log('school page: sign-in, play, the answers on the server and on a second page; the first page told');
} catch (error) {
  console.error('FAIL:', error.message);
  status = 1;
} finally {
  for (const browser of browsers) await browser.close();
  server.kill('SIGTERM');
  await new Promise((done) => server.on('exit', done));
  rmSync(root, { recursive: true, force: true });
}
process.exit(status);
