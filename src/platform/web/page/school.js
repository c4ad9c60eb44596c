'use strict';
// The page served by a school server: the pupil signs in (class, name from the list, code with
// a picture for each digit), the pupil's disks come from the server into the browser's storage,
// the program plays on them there, and each file it saves goes back with the version it grew
// from. Offline first: with the server away the page plays on, says so once, and sends the
// files when the server answers again. One pupil in one place: the lease is renewed while the
// page plays; a page whose pupil another device took over is told and stops.
// page.js calls window.calculiaSchool.begin(start) once the browser's storage is loaded.
(function () {
  const API = 'api/';
  const RENEW_MS = 20000;
  const RETRY_MS = 5000;
  const STATE_KEY = 'calculia-school';
  const UNREACHABLE = 'THE SCHOOL SERVER CANNOT BE REACHED: PLAYING ON HERE';
  const playingElsewhere = (name) => name.toUpperCase() + ' IS PLAYING ON ANOTHER COMPUTER OR WINDOW';

  // What this browser keeps: the device's id, the pupil signed in here last, and for each
  // pupil's copy here, per file, the server's version it grew from and whether the server
  // still lacks it.
  let state = { device: '', pupil: null, token: '', copies: {} };
  let files = {};  // the copy of the pupil playing here
  let root = '';       // the pupil's data folder in the page's file system
  let online = false;
  let toldAway = false;
  let leaseLost = false;
  let flushing = null;
  let renewTimer = null;

  function loadState() {
    try {
      const kept = JSON.parse(localStorage.getItem(STATE_KEY) || 'null');
      if (kept && typeof kept.device === 'string' && kept.device) state = Object.assign(state, kept);
    } catch (e) { /* a damaged or refused store: a new device */ }
    if (!state.device) {
      const bytes = crypto.getRandomValues(new Uint8Array(16));
      state.device = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    if (!state.copies || typeof state.copies !== 'object') state.copies = {};
  }

  function saveState() {
    try { localStorage.setItem(STATE_KEY, JSON.stringify(state)); } catch (e) { /* kept in memory */ }
  }

  // --- requests ------------------------------------------------------------------------
  // An answer, or { status: 0 } when the server cannot be reached (or is in trouble, 5xx).
  async function request(method, path, { json, body, headers = {} } = {}) {
    const init = { method, headers: { ...headers }, cache: 'no-store' };
    if (state.token) init.headers.Authorization = 'Bearer ' + state.token;
    if (json !== undefined) {
      init.headers['Content-Type'] = 'application/json';
      init.body = JSON.stringify(json);
    } else if (body !== undefined) {
      init.headers['Content-Type'] = 'application/octet-stream';
      init.body = body;
    }
    try {
      const answer = await fetch(API + path, init);
      if (answer.status >= 500) return { status: 0 };
      return answer;
    } catch (e) {
      return { status: 0 };
    }
  }

  async function jsonOf(answer) {
    try { return await answer.json(); } catch (e) { return {}; }
  }

  const segment = (text) => encodeURIComponent(text);

  // --- the sign-in screen ----------------------------------------------------------------
  const panel = document.createElement('div');
  panel.id = 'school';
  panel.hidden = true;
  // Keys typed here are the screen's own, not the program's; the code screen takes digits.
  let typed = null;
  panel.addEventListener('keydown', (event) => {
    event.stopPropagation();
    if (typed !== null && typed(event.key)) event.preventDefault();
  });

  function line(text, className) {
    const row = document.createElement('p');
    row.textContent = text;
    if (className) row.className = className;
    return row;
  }

  function button(text, act, className) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    if (className) b.className = className;
    b.addEventListener('click', act);
    return b;
  }

  function showScreen(...children) {
    typed = null;
    panel.replaceChildren(...children.filter(Boolean));
    panel.hidden = false;
    const first = panel.querySelector('input, button');
    if (first) first.focus();
  }

  // A digit as a picture a child counts: that many dots, five to a row, and a ring for 0.
  function digitPicture(digit) {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', '0 0 50 22');
    svg.setAttribute('class', 'dots');
    svg.setAttribute('aria-hidden', 'true');
    const n = Number(digit);
    if (n === 0) {
      const ring = document.createElementNS(ns, 'circle');
      ring.setAttribute('cx', '25'); ring.setAttribute('cy', '11'); ring.setAttribute('r', '7');
      ring.setAttribute('class', 'ring');
      svg.append(ring);
    }
    for (let i = 0; i < n; ++i) {
      const dot = document.createElementNS(ns, 'circle');
      dot.setAttribute('cx', String(5 + (i % 5) * 10));
      dot.setAttribute('cy', String(i < 5 ? 5 : 17));
      dot.setAttribute('r', '4');
      svg.append(dot);
    }
    return svg;
  }

  function askClass(done, told) {
    const input = document.createElement('input');
    input.id = 'school-class';
    input.maxLength = 30;
    input.autocomplete = 'off';
    input.setAttribute('aria-label', 'Class');
    try { input.value = localStorage.getItem(STATE_KEY + '-class') || ''; } catch (e) { /* none */ }
    const go = () => { if (input.value.trim()) done(input.value.trim()); };
    input.addEventListener('keydown', (event) => { if (event.key === 'Enter') go(); });
    showScreen(line('CALCULIA AT SCHOOL', 'title'), line('WHAT IS YOUR CLASS?'),
      told && line(told, 'told'), input, button('OK', go, 'ok'));
  }

  function askName(klass, pupils, done, back) {
    const list = document.createElement('div');
    list.className = 'names';
    for (const pupil of pupils) list.append(button(pupil.name, () => done(pupil), 'name'));
    showScreen(line('CLASS ' + klass.toUpperCase(), 'title'), line('WHO ARE YOU?'), list,
      button('ANOTHER CLASS', back, 'back'));
  }

  function askCode(pupil, done, back, told) {
    let code = '';
    const shown = document.createElement('div');
    shown.className = 'code';
    const redraw = () => {
      shown.replaceChildren();
      for (const digit of code) {
        const cell = document.createElement('span');
        cell.textContent = digit;
        cell.append(digitPicture(digit));
        shown.append(cell);
      }
    };
    const pad = document.createElement('div');
    pad.className = 'digits';
    for (const digit of '1234567890') {
      const key = button(digit, () => {
        if (code.length < 8) code += digit;
        redraw();
      }, 'digit');
      key.dataset.digit = digit;
      key.append(digitPicture(digit));
      pad.append(key);
    }
    const rub = () => { code = code.slice(0, -1); redraw(); };
    const ok = () => { if (code) done(code); };
    pad.append(button('\u232b', rub, 'rub'));
    showScreen(line(pupil.name.toUpperCase(), 'title'), line('YOUR CODE, PLEASE'),
      told && line(told, 'told'), shown, pad, button('OK', ok, 'ok'),
      button('ANOTHER CHILD', back, 'back'));
    typed = (key) => {
      if (/^[0-9]$/.test(key) && code.length < 8) { code += key; redraw(); return true; }
      if (key === 'Backspace') { rub(); return true; }
      if (key === 'Enter') { ok(); return true; }  // not a click of the digit key in focus
      return false;
    };
  }

  function askWhenHeld(name, choose) {
    showScreen(line(playingElsewhere(name), 'title'),
      button('TRY AGAIN', () => choose('again'), 'again'),
      button('PLAY HERE INSTEAD', () => choose('here'), 'here'),
      button('ANOTHER CHILD', () => choose('another'), 'back'));
  }

  // --- sign-in -----------------------------------------------------------------------------
  // Resolves with the pupil signed in and leased here, or null when the server went away on
  // the way (then the page plays on the copy of an earlier sign-in, if it has one).
  async function signIn() {
    let told = '';
    for (;;) {
      const klass = await new Promise((done) => askClass(done, told));
      told = '';
      const list = await request('GET', 'classes/' + segment(klass) + '/pupils');
      if (list.status === 0) return null;
      if (!list.ok) { told = 'THERE IS NO CLASS ' + klass.toUpperCase() + '.'; continue; }
      try { localStorage.setItem(STATE_KEY + '-class', klass); } catch (e) { /* none */ }
      const { code: classCode, pupils = [] } = await jsonOf(list);
      for (;;) {
        const pupil = await new Promise((done) => askName(klass, pupils, done, () => done(null)));
        if (pupil === null) break;
        const signedIn = await askCodeUntilRight(klass, pupil);
        if (signedIn === undefined) return null;
        if (signedIn === null) continue;
        state.pupil = { classCode, klass, id: pupil.id, name: pupil.name };
        useCopyOf(state.pupil);
        state.token = signedIn;
        const leased = await leaseHere(pupil.name);
        if (leased === undefined) return null;
        if (leased) return state.pupil;
        await request('POST', 'sign-out');
        state.token = '';
      }
    }
  }

  // The token, null to choose another child, undefined when the server went away.
  async function askCodeUntilRight(klass, pupil) {
    let told = '';
    for (;;) {
      const code = await new Promise((done) => askCode(pupil, done, () => done(null), told));
      if (code === null) return null;
      state.token = '';
      const answer = await request('POST', 'sign-in', { json: { class: klass, pupil: pupil.name, code } });
      if (answer.status === 0) return undefined;
      const body = await jsonOf(answer);
      if (answer.ok && body.token) return body.token;
      if (answer.status === 423) {
        const minutes = Math.max(1, Math.ceil((body.retry_after_s || 60) / 60));
        told = 'TOO MANY WRONG CODES: TRY AGAIN IN ' + minutes + (minutes === 1 ? ' MINUTE.' : ' MINUTES.');
      } else {
        told = 'THAT IS NOT YOUR CODE. TRY AGAIN.';
      }
    }
  }

  // True once the pupil's lease is this device's, false to choose another child, undefined
  // when the server went away.
  async function leaseHere(name) {
    let takeOver = false;
    for (;;) {
      const json = { device: state.device };
      if (takeOver) json.take_over = true;
      const answer = await request('POST', 'lease', { json });
      if (answer.status === 0) return undefined;
      if (answer.ok) return true;
      if (answer.status !== 409) return false;
      const choice = await new Promise((done) => askWhenHeld(name, done));
      if (choice === 'another') return false;
      takeOver = choice === 'here';
    }
  }

  // --- the pupil's files ---------------------------------------------------------------
  function useCopyOf(pupil) {
    const key = pupil.classCode + '/' + pupil.id;
    if (!state.copies[key] || typeof state.copies[key] !== 'object') state.copies[key] = {};
    files = state.copies[key];
  }

  const fileKey = (disk, name) => disk + '/' + name.toLowerCase();
  const pathOf = (disk, name) => root + '/' + disk + '/' + name;

  function plainName(name) {
    return typeof name === 'string' && name.length > 0 && name.length <= 64 && name[0] !== '.' &&
      !/[\/\\:\x00-\x1f\x7f]/.test(name);
  }

  // The file of that name in the copy, whatever the case of its letters there.
  function localName(disk, name) {
    let names = [];
    try { names = FS.readdir(root + '/' + disk); } catch (e) { return name; }
    return names.find((n) => n.toLowerCase() === name.toLowerCase()) || name;
  }

  function writeLocal(disk, name, bytes) {
    FS.mkdirTree(root + '/' + disk);
    FS.writeFile(pathOf(disk, localName(disk, name)), bytes);
  }

  async function fetchFile(disk, name) {
    const answer = await request('GET', 'files/' + segment(disk) + '/' + segment(name));
    if (answer.status === 0) { goneAway(); return false; }
    if (!answer.ok) return false;
    const version = Number(answer.headers.get('X-Calculia-Version'));
    writeLocal(disk, name, new Uint8Array(await answer.arrayBuffer()));
    files[fileKey(disk, name)] = { disk, name, version, unsent: false };
    return true;
  }

  async function download() {
    await flush();
    if (!online) return;
    const answer = await request('GET', 'files');
    if (answer.status === 0) { goneAway(); return; }
    if (!answer.ok) return;
    const { files: listed = [] } = await jsonOf(answer);
    for (const file of listed) {
      if (file.disk !== 'disk1' && file.disk !== 'disk2') continue;
      if (!plainName(file.name)) continue;
      const kept = files[fileKey(file.disk, file.name)];
      if (kept && kept.unsent) continue;
      if (kept && kept.version === file.version && FS.analyzePath(pathOf(file.disk, localName(file.disk, file.name))).exists) continue;
      if (!await fetchFile(file.disk, file.name)) break;
    }
    saveState();
  }

  // Sends every file the server lacks, one after the other.
  function flush() {
    if (flushing === null) flushing = sendUnsent().finally(() => { flushing = null; });
    return flushing;
  }

  async function sendUnsent() {
    // A page taken over sends still: the set its run saved as it ended is merged on the server.
    for (let again = true; again && online;) {
      again = false;
      for (const file of Object.values(files)) {
        if (!file.unsent) continue;
        let bytes = null;
        try { bytes = FS.readFile(pathOf(file.disk, localName(file.disk, file.name))); } catch (e) { bytes = null; }
        if (bytes === null) { file.unsent = false; continue; }
        const answer = await request('PUT', 'files/' + segment(file.disk) + '/' + segment(file.name), {
          body: bytes,
          headers: { 'X-Calculia-Device': state.device, 'X-Calculia-Base-Version': String(file.version || 0) },
        });
        if (answer.status === 0) { goneAway(); return; }
        if (answer.status === 409) { takenOver(); return; }
        const body = await jsonOf(answer);
        // A file the server refuses stays here only; the others go on.
        file.unsent = false;
        if (answer.ok) {
          file.version = body.version;
          if (body.merged) await fetchFile(file.disk, file.name);
          if (body.lease === 'lost') takenOver();
        }
        saveState();
        again = true;  // a save may have come meanwhile
      }
    }
    saveState();
  }

  // The program saved a file of the pupil's disks.
  function saved(path) {
    const prefix = root + '/';
    if (!path.startsWith(prefix)) return;
    const [disk, name, more] = path.slice(prefix.length).split('/');
    if ((disk !== 'disk1' && disk !== 'disk2') || more !== undefined || !plainName(name)) return;
    const key = fileKey(disk, name);
    const file = files[key] || { disk, name, version: 0 };
    file.unsent = true;
    files[key] = file;
    saveState();
    if (online) flush();
  }

  function watchSaves() {
    const original = FS.rename;
    FS.rename = function (from, to) {
      const result = original.apply(this, [from, to]);
      let full = null;
      try { full = FS.lookupPath(to).path; } catch (e) { full = null; }
      if (full) saved(full);
      return result;
    };
  }

  // --- on and off line -----------------------------------------------------------------
  function goneAway() {
    if (online) toldAway = false;
    online = false;
    if (!toldAway) {
      toldAway = true;
      window.calculiaPage.say(UNREACHABLE);
    }
    schedule(RETRY_MS);
  }

  function takenOver() {
    if (leaseLost) return;
    leaseLost = true;
    clearTimeout(renewTimer);
    // The screen's lines hold 40 characters.
    window.calculiaPage.stopHere(state.pupil.name.toUpperCase() + ' IS PLAYING ON\n' +
      'ANOTHER COMPUTER OR WINDOW.\nEVERY RECORD IS SAVED.\n' +
      'PRESS "USE CALCULIA HERE" BELOW\nTO PLAY HERE AGAIN.');
  }

  function schedule(delayMs) {
    clearTimeout(renewTimer);
    if (!leaseLost) renewTimer = setTimeout(renew, delayMs);
  }

  async function renew() {
    if (!state.token) {
      schedule(RETRY_MS);  // signed in elsewhere only: the next sign-in here renews
      return;
    }
    const answer = await request('POST', 'lease', { json: { device: state.device } });
    if (answer.status === 0) { goneAway(); return; }
    if (answer.status === 409) { takenOver(); return; }
    if (answer.ok) {
      const back = !online;
      online = true;
      if (back) window.calculiaPage.say('');
      flush();
    }
    schedule(RENEW_MS);
  }

  // --- start ---------------------------------------------------------------------------
  function rootOf(pupil) {
    const safe = (text) => String(text).replace(/[^A-Za-z0-9]/g, '_');
    return window.calculiaPage.DATA_ROOT + '/servers/' + safe(pupil.classCode) + '/' + safe(pupil.id);
  }

  async function begin(start) {
    const answer = await request('GET', 'server');
    const body = answer.status === 200 ? await jsonOf(answer) : {};
    if (body.server !== 'calculia') {
      // Not a school server: the page's own disks, as ever. Away (offline, the page from the
      // browser's cache) after a sign-in here: the school's page without its server.
      loadState();
      if (answer.status !== 0 || !state.pupil) { start(window.calculiaPage.DATA_ROOT); return; }
    }
    loadState();
    document.getElementById('stage').append(panel);
    const pupil = answer.status === 0 ? null : await signIn();
    if (pupil === null) {
      // The copy of the pupil signed in here last is there to play on, if it is theirs.
      const choice = await new Promise((done) => showScreen(
        line(UNREACHABLE.split(':')[0] + '.', 'title'),
        state.pupil && button('PLAY AS ' + state.pupil.name.toUpperCase(), () => done('play'), 'here'),
        button('TRY AGAIN', () => done('again'), 'again')));
      if (choice === 'again') { location.reload(); return; }
    }
    panel.hidden = true;
    root = rootOf(state.pupil);
    useCopyOf(state.pupil);
    online = pupil !== null;
    saveState();
    if (online) await download(); else goneAway();
    watchSaves();
    schedule(RENEW_MS);
    window.addEventListener('pagehide', () => { if (online) flush(); });
    start(root);
  }

  window.calculiaSchool = { begin };
})();
