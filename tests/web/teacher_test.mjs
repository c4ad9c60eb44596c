// The teacher's page in the system's headless Chromium against a real `calculia serve`:
// sign in (a wrong password refused first), a class of 25 made by pasting names, the sign-in
// cards read back, three pupils playing Problems sets in headless calculia on their own copies
// of their disks (uploaded through the pupils' API as a device does), the class table showing
// their answers within five seconds in the export's numbers, a work plan reaching a pupil's
// next set, a forged request and a second teacher refused, and screenshots on a laptop and a
// tablet.
//
// usage: node tests/web/teacher_test.mjs CALCULIA OUT_DIR [postgres]
// With "postgres" the server keeps the school in a private PostgreSQL cluster the test starts
// (initdb and pg_ctl on a socket in a folder of its own, as the account nobody when run as
// root), as the server's own tests do; else in SQLite.
// CHROMIUM=PATH picks the browser. Writes OUT_DIR/teacher-figures.json and the screenshots.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [binary, outDir, store] = process.argv.slice(2);
if (!binary || !outDir || (store && store !== 'postgres')) {
  console.error('usage: node tests/web/teacher_test.mjs CALCULIA OUT_DIR [postgres]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'calculia-teacher-'));
const dataDir = join(scratch, 'data');
const figures = {};
let server = null;
let browser = null;
let cluster = null;  // the PostgreSQL cluster's folder and programs, while it runs

function fail(message) {
  console.error('teacher_test: ' + message);
  if (browser) browser.process().kill('SIGKILL');
  if (server) server.kill('SIGKILL');
  stopPostgres();
  try {
    rmSync(scratch, { recursive: true, force: true, maxRetries: 5 });
  } catch {
    // the browser may still be going; its folder is a temporary one
  }
  process.exit(1);
}
function check(ok, message) {
  if (!ok) fail(message);
}

// A cluster of our own: no TCP port, only a socket in its folder; no fsync, it is thrown away.
function startPostgres() {
  const bin = spawnSync('pg_config', ['--bindir'], { encoding: 'utf8' }).stdout.trim();
  check(bin && existsSync(join(bin, 'initdb')), 'PostgreSQL is not installed (scripts/install-deps.sh installs postgresql-15)');
  const folder = mkdtempSync(join(tmpdir(), 'calculia-pg-'));
  const asRoot = process.getuid && process.getuid() === 0;
  const run = (program, args) => spawnSync(asRoot ? 'runuser' : program,
    asRoot ? ['-u', 'nobody', '--', program, ...args] : args, { encoding: 'utf8' });
  if (asRoot) spawnSync('chown', ['nobody', folder]);
  cluster = { folder, bin, run };
  const made = run(join(bin, 'initdb'), ['-D', join(folder, 'data'), '-A', 'trust', '-U', 'calculia', '-E', 'UTF8', '--locale=C', '--no-sync']);
  check(made.status === 0, 'initdb failed: ' + made.stderr);
  const started = run(join(bin, 'pg_ctl'), ['-D', join(folder, 'data'), '-l', join(folder, 'log'), '-w', '-t', '60',
    '-o', `-c listen_addresses='' -k ${folder} -c fsync=off -c full_page_writes=off`, 'start']);
  check(started.status === 0, 'pg_ctl could not start the cluster: ' + started.stdout + started.stderr);
  return `postgresql:///postgres?host=${folder}&user=calculia`;
}
function stopPostgres() {
  if (!cluster) return;
  const { folder, bin, run } = cluster;
  cluster = null;
  run(join(bin, 'pg_ctl'), ['-D', join(folder, 'data'), '-m', 'immediate', 'stop']);
  rmSync(folder, { recursive: true, force: true });
}
const dbArgs = store === 'postgres' ? ['--database', startPostgres()] : [];

function classroom(args, input = '') {
  const run = spawnSync(binary, ['classroom', '--data-dir', dataDir, ...dbArgs, ...args], { input, encoding: 'utf8' });
  check(run.status === 0, `calculia classroom ${args.join(' ')}: ${run.stderr}`);
  return run.stdout;
}

// ---- The server ----

classroom(['add-teacher', 'Mrs Green'], 'green apples 7\n');
classroom(['add-teacher', 'Mr Brown'], 'brown bread 9\n');
classroom(['add-class', '4A', '--teacher', 'Mr Brown']);

server = spawn(binary, ['serve', '--data-dir', dataDir, '--listen', '127.0.0.1:0', ...dbArgs], { stdio: ['ignore', 'pipe', 'pipe'] });
const base = await new Promise((resolve) => {
  let seen = '';
  const look = (chunk) => {
    seen += chunk;
    const found = seen.match(/listening on (http:\/\/[0-9.]+:[0-9]+)\//);
    if (found) {
      clearTimeout(late);
      check(store !== 'postgres' || !seen.includes('SQLite'), 'the server did not take PostgreSQL: ' + seen);
      resolve(found[1]);
    }
  };
  const late = setTimeout(() => fail('the server did not start: ' + seen), 20000);
  server.stdout.on('data', look);
  server.stderr.on('data', look);
  server.on('exit', () => fail('the server ended: ' + seen));
});

// ---- A pupil's device: the pupils' API from here, the program headless on its own copy ----

async function pupilApi(token, path, init = {}) {
  const headers = { ...(init.headers || {}) };
  if (token) headers.Authorization = 'Bearer ' + token;
  return fetch(base + '/api/' + path, { ...init, headers });
}

function today() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

// Plays a multiplication Problems set in headless calculia on the disks in `root`, reading
// each problem from the trace and answering it (rightly when `right`, else "0"); the facts
// asked, as "I X J".
function answerProblems(root, right) {
  return new Promise((resolve) => {
    const run = spawn(binary, ['--headless', '--trace', '--no-pdf', '--data-dir', root, '--date', today(), '--script', '-']);
    const asked = [];
    let seen = '';
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      // The set's end, then Esc and Y: the activity stops and saves, as a child who stops.
      run.stdin.end('wait 8\nkey SPACE\nwait 2\nkey ESC\nwait 1\nkey Y\nwait 3\nquit\n');
    };
    const late = setTimeout(finish, 60000);
    run.stdout.on('data', (chunk) => {
      seen += chunk;
      let end;
      while ((end = seen.indexOf('\n')) >= 0) {
        const line = seen.slice(0, end);
        seen = seen.slice(end + 1);
        const problem = line.match(/^@big \d+ \d+ \d+ " *(\d+) X (\d+|__) = ?(\d*)"/);
        if (!problem || done) continue;
        const first = Number(problem[1]);
        const second = problem[2] === '__' ? Number(problem[3]) / first : Number(problem[2]);
        asked.push(`${first} X ${second}`);
        const answer = !right ? 0 : problem[2] === '__' ? second : first * second;
        run.stdin.write(`wait 1\ntype ${answer}\nkey RETURN\n`);
        if (asked.length === 10) finish();
      }
    });
    run.stdin.write('wait 5\nkey X\nwait 1\nkey 2\nwait 1\nkey 1\n');
    run.on('exit', (status) => {
      clearTimeout(late);
      check(status === 0, 'a headless run ended with status ' + status);
      resolve(asked);
    });
  });
}

// Signs in, takes the lease, downloads both disks, plays a multiplication Problems set and
// sends every file that changed.
async function playProblems(className, pupil, code, right) {
  const signIn = await pupilApi(null, 'sign-in', { method: 'POST', body: JSON.stringify({ class: className, pupil, code }) });
  check(signIn.ok, `${pupil} could not sign in: ${signIn.status}`);
  const { token } = await signIn.json();
  const device = 'device-' + pupil.replace(/\W/g, '');
  check((await pupilApi(token, 'lease', { method: 'POST', body: JSON.stringify({ device }) })).ok, 'no lease');
  const root = join(scratch, 'device-' + device);
  const versions = {};
  const { files } = await (await pupilApi(token, 'files')).json();
  for (const file of files) {
    const bytes = Buffer.from(await (await pupilApi(token, `files/${file.disk}/${file.name}`)).arrayBuffer());
    mkdirSync(join(root, file.disk), { recursive: true });
    writeFileSync(join(root, file.disk, file.name), bytes);
    versions[`${file.disk}/${file.name}`] = { version: file.version, bytes };
  }
  const asked = await answerProblems(root, right);
  for (const disk of ['disk1', 'disk2']) {
    for (const name of readdirSync(join(root, disk))) {
      const bytes = readFileSync(join(root, disk, name));
      const before = versions[`${disk}/${name}`];
      if (before && before.bytes.equals(bytes)) continue;
      const put = await pupilApi(token, `files/${disk}/${name}`, {
        method: 'PUT', body: bytes,
        headers: { 'X-Calculia-Device': device, 'X-Calculia-Base-Version': String(before ? before.version : 0) },
      });
      // A file every device makes for itself is not the server's to keep.
      check(put.ok || put.status === 400, `sending ${disk}/${name} of ${pupil}: ${put.status}`);
    }
  }
  await pupilApi(token, 'sign-out', { method: 'POST', body: JSON.stringify({ device }) });
  return { asked, root };
}

// ---- The teacher's page ----

// Every text shown is at least 4.5:1 against what it stands on.
async function checkContrast(view) {
  const lowContrast = await page.evaluate(() => {
  const rgb = (text) => (text.match(/[\d.]+/g) || []).map(Number);
  const luminance = ([r, g, b]) => {
    const lin = (c) => ((c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  };
  const backdrop = (node) => {
    for (let at = node; at; at = at.parentElement) {
      const colour = rgb(getComputedStyle(at).backgroundColor);
      if (colour.length === 3 || colour[3] > 0) return colour.slice(0, 3);
    }
    return [255, 255, 255];
  };
  const low = [];
  for (const node of document.querySelectorAll('body *')) {
    if (![...node.childNodes].some((c) => c.nodeType === 3 && c.textContent.trim())) continue;
    if (!node.getClientRects().length) continue;
    const a = luminance(rgb(getComputedStyle(node).color)), b = luminance(backdrop(node));
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (ratio < 4.5) low.push(`${node.tagName} "${node.textContent.trim().slice(0, 20)}" ${ratio.toFixed(2)}`);
  }
  return low;
});
  check(lowContrast.length === 0, `${view}: text below 4.5:1: ` + lowContrast.join('; '));
}


const executablePath = process.env.CHROMIUM || ['/usr/bin/chromium-headless-shell', '/usr/bin/chromium'].find((p) => existsSync(p));
check(executablePath, 'no Chromium: run scripts/install-deps.sh web');
const args = ['--no-first-run', '--disable-gpu'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root only
browser = await puppeteer.launch({ executablePath, headless: executablePath.endsWith('headless-shell') ? 'shell' : true, args, userDataDir: join(scratch, 'profile') });
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 800 });
const errors = [];
page.on('pageerror', (error) => errors.push(String(error)));
await page.goto(base + '/teacher/', { waitUntil: 'load' });
await page.waitForSelector('#sign-in-view:not([hidden])');

// Every control has a label; the sign-in's are "Name" and "Password".
const unlabelled = await page.evaluate(() => [...document.querySelectorAll('input, select, textarea')]
  .filter((c) => !c.labels.length && !c.getAttribute('aria-label')).map((c) => c.id || c.outerHTML));
check(unlabelled.length === 0, 'controls without a label: ' + unlabelled.join(', '));
const signInLabels = await page.evaluate(() => [document.getElementById('sign-in-name'), document.getElementById('sign-in-password')]
  .map((c) => c.labels[0].textContent));
check(signInLabels.join('|') === 'Name|Password', 'the sign-in fields are labelled ' + signInLabels.join(', '));

// By keyboard alone: the name field has the focus; Tab to the password, Return signs in.
// A click, named when it cannot be made.
async function click(selector) {
  try {
    await page.click(selector);
  } catch (error) {
    fail(`cannot click ${selector}: ${error.message}`);
  }
}

async function typeSignIn(name, password) {
  await page.evaluate(() => { document.getElementById('sign-in-name').value = ''; document.getElementById('sign-in-name').focus(); });
  await page.keyboard.type(name);
  await page.keyboard.press('Tab');
  await page.keyboard.type(password);
  await page.keyboard.press('Enter');
}
let started = Date.now();
await typeSignIn('Mrs Green', 'wrong password');
await page.waitForFunction(() => document.getElementById('notice').textContent.includes('do not go together'), { timeout: 10000 });
figures.wrong_password_ms = Date.now() - started;
check(figures.wrong_password_ms >= 900, 'a wrong password was answered at once');
started = Date.now();
await typeSignIn('Nobody Here', 'wrong password');
await page.waitForFunction(() => document.getElementById('notice').textContent.includes('do not go together'), { timeout: 10000 });
check(Date.now() - started >= 900, 'an unknown name was answered sooner than a wrong password');
await typeSignIn('mrs green', 'green apples 7');
await page.waitForSelector('#classes-view:not([hidden])', { timeout: 10000 });

// The session cookie: HttpOnly, SameSite=Strict, expiring.
const cookies = await page.cookies();
const session = cookies.find((c) => c.name === 'calculia_teacher');
check(session && session.httpOnly && session.sameSite === 'Strict' && session.expires > 0, 'the session cookie is ' + JSON.stringify(session));
check(await page.evaluate(() => !document.cookie.includes('calculia_teacher')), 'the page can read the session cookie');

// A class of 25 by pasting names.
await page.type('#new-class-name', '3B');
await click('#new-class button');
await page.waitForFunction(() => document.getElementById('class-title').textContent === 'Class 3B');
const names = ['Ann', 'Ben', 'Zoë', "Dan O'Neil", 'Eve', 'Finn', 'Gus', 'Hana', 'Ivo', 'Jo', 'Kai', 'Lea', 'Max',
  'Nia', 'Oli', 'Pia', 'Quin', 'Rosa', 'Sam', 'Tia', 'Uma', 'Vic', 'Wen', 'Xia', 'Yan'];
await click('#tab-pupils');
await page.$eval('#add-names', (area, text) => { area.value = text; }, names.join('\n') + '\n');
await click('#add-pupils button');
await page.waitForFunction(() => document.getElementById('notice').textContent === '25 pupils added.');
await click('#tab-table');
await page.waitForFunction(() => document.querySelectorAll('#class-table tbody tr').length === 25);

// The cards, read back.
const info = await page.evaluate(async () => (await fetch('/api/teacher/classes/' + state.classId)).json());
const cardsHref = await page.$eval('#link-cards', (a) => a.href);
const pdfBase64 = await page.evaluate(async (href) => {
  const bytes = new Uint8Array(await (await fetch(href)).arrayBuffer());
  let text = '';
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text);
}, cardsHref);
writeFileSync(join(outDir, 'cards.pdf'), Buffer.from(pdfBase64, 'base64'));
const cardsText = spawnSync('pdftotext', ['-layout', join(outDir, 'cards.pdf'), '-'], { encoding: 'utf8' });
check(cardsText.status === 0, 'pdftotext failed (scripts/install-deps.sh installs poppler-utils)');
check(cardsText.stdout.split('\f').length - 1 === 3, 'the cards are not on 3 sheets');
for (const pupil of info.pupils) {
  check(cardsText.stdout.includes(pupil.name), `the cards lack ${pupil.name}`);
  const after = cardsText.stdout.slice(cardsText.stdout.indexOf(pupil.name));
  check(new RegExp(pupil.code.split('').join('\\s+')).test(after), `the cards lack ${pupil.name}'s code`);
}
check(cardsText.stdout.includes('Class code ' + info.code), 'the cards lack the class code');

// Three pupils play; the table shows it within five seconds.
const cellsOf = (name) => page.evaluate((who) => {
  const row = [...document.querySelectorAll('#class-table tbody tr')].find((r) => r.cells[0].textContent === who);
  return row ? [...row.cells].map((c) => c.textContent) : null;
}, name);
const players = info.pupils.slice(0, 3);
for (const [n, pupil] of players.entries()) {
  const played = await playProblems('3B', pupil.name, pupil.code, n < 2);
  check(played.asked.length >= 5, `${pupil.name} was asked ${played.asked.length} problems`);
}
started = Date.now();
await page.waitForFunction((who) => who.every((name) => {
  const row = [...document.querySelectorAll('#class-table tbody tr')].find((r) => r.cells[0].textContent === name);
  return row && row.cells[6].textContent !== 'never';
}), { timeout: 5000 }, players.map((p) => p.name));
figures.table_shows_play_ms = Date.now() - started;

// The table's numbers are the export's.
const csv = await page.evaluate(async (id) => (await fetch(`/api/teacher/classes/${id}/class.csv`)).text(), info.id);
const csvRows = csv.trim().split('\r\n').slice(1).map((line) => line.split(','));
check(csvRows.length === 25, 'class.csv has ' + csvRows.length + ' rows');
for (const [n, pupil] of info.pupils.entries()) {
  const cells = await cellsOf(pupil.name);
  check(cells, 'no row for ' + pupil.name);
  const fromCsv = csvRows[n].slice(2, 7).join(',');
  check(cells.slice(1, 6).join(',') === fromCsv, `${pupil.name}: the table shows ${cells.slice(1, 6)}, class.csv ${fromCsv}`);
}
for (const pupil of players) {
  const cells = await cellsOf(pupil.name);
  check(cells[6].startsWith(today()), `${pupil.name} last played ${cells[6]}`);
}

// Sorting by a column by keyboard: the heading's button, Return.
await page.focus('#class-table thead th:nth-child(6) button');
await page.keyboard.press('Enter');
const sorted = await page.evaluate(() => [...document.querySelectorAll('#class-table tbody tr')].map((r) => Number(r.cells[5].textContent)));
check(sorted.every((v, i) => i === 0 || sorted[i - 1] >= v), 'minutes not sorted: ' + sorted);

await checkContrast('the class table');

await page.screenshot({ path: join(outDir, 'teacher-table-laptop.png'), fullPage: false });
await page.setViewport({ width: 820, height: 1180, deviceScaleFactor: 2 });
await page.screenshot({ path: join(outDir, 'teacher-table-tablet.png'), fullPage: false });
await page.setViewport({ width: 1280, height: 800 });

// The class table of 30 drawn (timed in the page, after the data is there).
figures.table_draw_ms = await page.evaluate(() => {
  const rows = state.table.rows;
  while (state.table.rows.length < 30) state.table.rows.push({ ...rows[0], id: 1000 + state.table.rows.length });
  const start = performance.now();
  drawTable();
  return performance.now() - start;
});
await page.evaluate(() => refreshTable());
figures.table_bytes = Buffer.byteLength(await page.evaluate(async (id) => (await fetch(`/api/teacher/classes/${id}/table`)).text(), info.id));


// One pupil's page.
await page.setViewport({ width: 1280, height: 800 });
await page.evaluate((id) => openPupil(id), players[0].id);
await page.waitForFunction(() => !document.getElementById('pupil-view').hidden);
const gridCount = await page.evaluate(() => document.querySelectorAll('#pupil-grids svg').length);
check(gridCount === 4, 'the pupil page shows ' + gridCount + ' mastery pictures');
const pupilPage = await page.evaluate(async (id) => (await fetch('/api/teacher/pupils/' + id)).json(), players[0].id);
check(pupilPage.history.of >= 1, 'the pupil page shows no history');
await checkContrast("a pupil's page");
await page.screenshot({ path: join(outDir, 'teacher-pupil-laptop.png'), fullPage: true });
await page.setViewport({ width: 820, height: 1180, deviceScaleFactor: 2 });
await page.screenshot({ path: join(outDir, 'teacher-pupil-tablet.png'), fullPage: false });
await page.setViewport({ width: 1280, height: 800 });
await page.focus('#back');
await page.keyboard.press('Enter');

// The class's hardest facts: a picture per operation, the facts missed most named.
await page.waitForSelector('#class-view:not([hidden])');
await click('#tab-hardest');
await page.waitForFunction(() => document.querySelectorAll('#hardest-grids svg').length === 4);
check(await page.evaluate(() => document.getElementById('hardest-grids').textContent.includes('% missed')),
  'the hardest facts name none, though a pupil missed every answer');
await page.screenshot({ path: join(outDir, 'teacher-hardest-laptop.png'), fullPage: true });

// A work plan for the class: the 0s, 1s, 2s, 5s and 10s of multiplication.
await click('#tab-plans');
await click('#plan-focus input[data-sign="X"][value="EASY"]');
await click('#plan-form button[type=submit]');
await page.waitForFunction(() => document.getElementById('notice').textContent.includes('is sent to 25 pupils'));
await page.waitForFunction(() => document.getElementById('plan-list').textContent.includes('of 25 pupils have met it'));
const next = info.pupils[3];
const planned = await playProblems('3B', next.name, next.code, true);
check(readFileSync(join(planned.root, 'disk1', 'FOCUS.DAT'), 'latin1').includes('X EASY'), 'the plan is not in FOCUS.DAT');
const easy = (n) => [0, 1, 2, 5].includes(n);
check(planned.asked.length >= 5, 'the planned set asked ' + planned.asked.length);
for (const fact of planned.asked) {
  const [i, j] = fact.split(' X ').map(Number);
  check(easy(i) || easy(j), `the planned set asked ${fact}`);
}

// A forged request (no guard, or another's), and a second teacher's attempt at the class.
const forged = await page.evaluate(async (id) => [
  (await fetch('/api/teacher/classes', { method: 'POST', body: '{"name":"5C"}' })).status,
  (await fetch(`/api/teacher/classes/${id}/plans`, { method: 'POST', headers: { 'X-Calculia-Guard': 'x'.repeat(64) }, body: '{"focus":{"+":["ALL"]}}' })).status,
], info.id);
check(forged.join() === '403,403', 'forged requests were answered ' + forged);
const other = await browser.createBrowserContext();
const brown = await other.newPage();
await brown.goto(base + '/teacher/', { waitUntil: 'load' });
const seen = await brown.evaluate(async (id) => {
  const form = await fetch('/api/teacher/sign-in', { method: 'POST', body: JSON.stringify({ name: 'Mr Brown', password: 'brown bread 9' }) });
  if (form.status !== 415) return { classes: ['signed in by a body that is not JSON'], statuses: [] };
  await fetch('/api/teacher/sign-in', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ name: 'Mr Brown', password: 'brown bread 9' }) });
  const classes = await (await fetch('/api/teacher/classes')).json();
  const me = await (await fetch('/api/teacher/me')).json();
  const statuses = [];
  for (const path of [`classes/${id}`, `classes/${id}/table`, `classes/${id}/cards.pdf`, `classes/${id}/class.csv`, 'pupils/1']) {
    statuses.push((await fetch('/api/teacher/' + path)).status);
  }
  statuses.push((await fetch(`/api/teacher/classes/${id}/pupils`, { method: 'POST', headers: { 'X-Calculia-Guard': me.guard }, body: '{"names":"Intruder"}' })).status);
  return { classes: classes.classes.map((c) => c.name), statuses };
}, info.id);
check(seen.classes.join() === '4A', 'the second teacher sees ' + seen.classes);
check(seen.statuses.every((s) => s === 404), 'the second teacher got ' + seen.statuses);
await other.close();

// Signed out, the class is out of reach.
await click('#sign-out');
await page.waitForSelector('#sign-in-view:not([hidden])');
check(await page.evaluate(async () => (await fetch('/api/teacher/classes')).status) === 401, 'signed out, the classes still answer');

// The page's whole weight.
let gzipped = 0;
for (const name of ['', 'teacher.css', 'teacher.js']) {
  gzipped += gzipSync(Buffer.from(await (await fetch(base + '/teacher/' + name)).arrayBuffer())).length;
}
figures.page_gzipped_bytes = gzipped;
check(gzipped < 150 * 1024, 'the page weighs ' + gzipped + ' bytes gzipped');
check(errors.length === 0, 'the page threw: ' + errors.join('; '));

writeFileSync(join(outDir, 'teacher-figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log('teacher_test: passed', JSON.stringify(figures));
await browser.close();
server.removeAllListeners('exit');
server.kill('SIGTERM');
await new Promise((resolve) => server.on('exit', resolve));
stopPostgres();
rmSync(scratch, { recursive: true, force: true, maxRetries: 5 });
