'use strict';
// The page around the program: the canvas, the keyboard and the on-screen keys, the speaker,
// the child's disks in the browser's storage (one tab at a time), the printouts and the
// offline copy. calculia.js (the program) comes after this file and finds all of it on Module.
(function () {
  const DATA_MOUNT = '/data';
  const DATA_ROOT = DATA_MOUNT + '/calculia';
  const ROWS = 200;  // the frame's rows; the canvas shows them 4:3

  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const how = document.getElementById('how');
  const takeOverButton = document.getElementById('takeover');
  const frame = document.createElement('canvas');  // the frame at its own size
  frame.width = 320;
  frame.height = ROWS;
  let frameImage = null;

  function say(text) { status.textContent = text; }

  // --- picture -------------------------------------------------------------------------
  // The largest whole multiple of the frame's rows that fits (in device pixels), 4:3 to the
  // nearest pixel, centred on the border colour. Every row is the same whole number of device
  // pixels and no pixel is blended, so only the palette's colours show. The stage starts at
  // the page's corner, so a place in whole device pixels keeps the canvas on them.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.floor(stage.clientWidth * dpr);
    const h = Math.floor(stage.clientHeight * dpr);
    const rowScale = Math.floor(Math.min(h / frame.height, (w * 3) / (4 * frame.height)));
    let areaH = frame.height * rowScale;
    if (rowScale < 1) areaH = Math.max(1, Math.min(h, Math.floor((w * 3) / 4)));
    const areaW = Math.round((areaH * 4) / 3);
    screen.width = areaW;
    screen.height = areaH;
    screen.style.width = areaW / dpr + 'px';
    screen.style.height = areaH / dpr + 'px';
    screen.style.left = Math.floor((w - areaW) / 2) / dpr + 'px';
    screen.style.top = Math.floor((h - areaH) / 2) / dpr + 'px';
    draw();
  }

  function draw() {
    const ctx = screen.getContext('2d');
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(frame, 0, 0, screen.width, screen.height);
  }

  function show(pixels, width, height, borderRgb) {
    if (frameImage === null) performance.mark('calculia-first-frame');
    const resized = width !== frame.width || height !== frame.height;
    if (resized || frameImage === null) {
      frame.width = width;
      frame.height = height;
      frameImage = new ImageData(width, height);
    }
    frameImage.data.set(pixels);
    frame.getContext('2d').putImageData(frameImage, 0, 0);
    stage.style.background = '#' + borderRgb.toString(16).padStart(6, '0');
    if (resized) layout(); else draw();
  }

  // --- keys ----------------------------------------------------------------------------
  // Only the keys the programs read are taken from the browser: characters, Return, Esc,
  // Backspace, the arrows, Page Up and Down, F1 and F2 (the races) and Ctrl+P. Tab, the other
  // function keys and every other Ctrl or Alt key do what they do on any page. The codes are
  // the key texts of platform/keys.h (extended keys from EXTENDED up); a test checks them.
  const EXTENDED = 256;
  const CTRL_P = 16;
  const NAMED_KEYS = {
    Enter: 13, Escape: 27, Backspace: 8,
    ArrowUp: EXTENDED + 72, PageUp: EXTENDED + 73, ArrowLeft: EXTENDED + 75,
    ArrowRight: EXTENDED + 77, ArrowDown: EXTENDED + 80, PageDown: EXTENDED + 81,
    F1: EXTENDED + 59, F2: EXTENDED + 60,
  };
  const keys = [];
  const faults = [];  // names of files the browser's storage did not take, for the notice
  let wakeOnInput = null;
  let running = false;  // the program has started in this tab
  let stopped = false;  // another tab has the disks: the program here never wakes again
  let ended = false;

  // The code page's accented letters by their first code, as the window and the scripts give
  // them: the names take them.
  const CP437_LETTERS = {
    128: '\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec' +
      '\u00c4\u00c5\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc',
    160: '\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1',
    225: '\u00df',
  };

  function keyCode(event) {
    if (event.metaKey) return null;
    const plain = !event.ctrlKey && !event.altKey;
    if (event.key in NAMED_KEYS) return plain ? NAMED_KEYS[event.key] : null;
    if (event.ctrlKey && !event.altKey) return event.code === 'KeyP' && !event.shiftKey ? CTRL_P : null;
    // Ctrl and Alt together are AltGr on some keyboards, which types characters.
    if (event.key.length === 1 && (plain || (event.ctrlKey && event.altKey))) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code < 127) return code;
      for (const [first, letters] of Object.entries(CP437_LETTERS)) {
        const at = letters.indexOf(event.key);
        if (at >= 0) return Number(first) + at;
      }
    }
    return null;
  }

  function inputCame() {
    if (wakeOnInput !== null) wakeOnInput();
  }

  function sendKey(code) {
    if (!running || stopped) return;
    startAudio();
    ended = false;
    keys.push(code);
    inputCame();
  }

  document.addEventListener('keydown', (event) => {
    if (event.key === 'Tab') document.body.classList.add('tabbing');
    const target = event.target;
    if ((target instanceof HTMLButtonElement || target instanceof HTMLAnchorElement) &&
        (event.key === 'Enter' || event.key === ' ')) {
      return;  // the button's or link's own key
    }
    const code = keyCode(event);
    if (code === null) return;
    event.preventDefault();
    sendKey(code);
  });

  // --- on-screen keys ------------------------------------------------------------------
  // For fingers: the digits and signs, the answers' keys and the arrows, and a layer of
  // letters. Ctrl+P (the parents' options) wants a long press, so a child does not open them
  // by chance.
  const keyPanel = document.getElementById('keys');
  const keysButton = document.getElementById('keys-button');
  const HOLD_MS = 800;
  const LAYERS = {
    numbers: [
      ['Esc', 27], ['7'], ['8'], ['9'], ['+'], ['\u232b', 8, 'Backspace'],
      ['Y'], ['4'], ['5'], ['6'], ['-'], ['\u2191', EXTENDED + 72, 'Up'],
      ['N'], ['1'], ['2'], ['3'], ['X'], ['\u2193', EXTENDED + 80, 'Down'],
      ['ABC', 'letters', 'Letters'], ['0'], ['.'], ['/'], ['\u2190', EXTENDED + 75, 'Left'],
      ['\u2192', EXTENDED + 77, 'Right'],
      ['Ctrl+P', 'hold', 'Ctrl+P: hold to open the parents\u2019 options', 2],
      ['Space', 32, 'Space', 2], ['Return', 13, 'Return', 2],
    ],
    letters: [
      ...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').map((c) => [c]),
      ['\''], [','], ['.'], ['\u232b', 8, 'Backspace'],
      ['123', 'numbers', 'Numbers', 2], ['Space', 32, 'Space', 2], ['Return', 13, 'Return', 2],
    ],
  };

  function showLayer(name) {
    keyPanel.replaceChildren();
    keyPanel.dataset.layer = name;
    for (const [label, action = label.charCodeAt(0), name_ = label, span = 1] of LAYERS[name]) {
      const key = document.createElement('button');
      key.type = 'button';
      key.tabIndex = -1;  // for fingers; Tab stays on the page's own buttons
      key.textContent = label;
      key.setAttribute('aria-label', name_);
      key.dataset.key = label;
      if (span > 1) key.style.gridColumn = 'span ' + span;
      if (action === 'hold') holdToSend(key, CTRL_P);
      else if (typeof action === 'string') onPress(key, () => showLayer(action));
      else onPress(key, () => sendKey(action));
      keyPanel.append(key);
    }
  }

  function onPress(key, act) {
    key.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      key.classList.add('down');
      act();
    });
    for (const up of ['pointerup', 'pointercancel', 'pointerleave']) {
      key.addEventListener(up, () => key.classList.remove('down'));
    }
  }

  function holdToSend(key, code) {
    let timer = null;
    key.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      key.classList.add('holding');
      timer = setTimeout(() => {
        timer = null;
        key.classList.remove('holding');
        sendKey(code);
      }, HOLD_MS);
    });
    for (const up of ['pointerup', 'pointercancel', 'pointerleave']) {
      key.addEventListener(up, () => {
        if (timer === null) return;
        clearTimeout(timer);
        timer = null;
        key.classList.remove('holding');
        say('Hold Ctrl+P down to open the parents\u2019 options.');
      });
    }
  }

  function showKeys(on) {
    keyPanel.hidden = !on;
    document.body.classList.toggle('with-keys', on);
    keysButton.setAttribute('aria-pressed', String(on));
    how.textContent = on
      ? 'Tap the keys to play: a choice\u2019s number or letter; Esc goes back. ' +
        'Hold Ctrl+P for the parents\u2019 options.'
      : 'Type on the keyboard to play: a choice\u2019s number or letter; Esc goes back. ' +
        'Tab reaches the buttons here.';
    layout();
  }

  const touchFirst = window.matchMedia && (window.matchMedia('(pointer: coarse)').matches ||
    (navigator.maxTouchPoints > 0 && !window.matchMedia('(pointer: fine)').matches));
  showLayer('numbers');
  keysButton.addEventListener('click', () => {
    showKeys(keyPanel.hidden);
    try { localStorage.setItem('calculia-keys', keyPanel.hidden ? 'off' : 'on'); } catch (e) { /* none kept */ }
  });

  document.addEventListener('pointerdown', () => document.body.classList.remove('tabbing'));
  screen.addEventListener('pointerdown', (event) => {
    screen.focus();
    if (ended) sendKey(13);
    else if (event.pointerType === 'touch' && keyPanel.hidden) showKeys(true);
  });

  // --- speaker -------------------------------------------------------------------------
  // A square wave per note, each starting where the last one ends; a tone on a quiet speaker
  // gets a short lead so the next note is queued before it runs out. Browsers allow sound only
  // after the child has pressed a key or clicked. A quiet speaker is suspended, so a waiting
  // menu costs nothing.
  const AUDIO_LEAD_S = 0.03;
  const QUIET_SUSPEND_MS = 1000;
  const HIGHEST_AUDIBLE_HZ = 20000;
  let audio = null;
  let volume = null;
  let audioEnd = 0;
  let quietTimer = null;

  function startAudio() {
    if (audio !== null) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    volume = audio.createGain();
    volume.gain.value = 0.08;
    volume.connect(audio.destination);
    suspendWhenQuiet();
  }

  function suspendWhenQuiet() {
    clearTimeout(quietTimer);
    const leftMs = Math.max(0, (audioEnd - audio.currentTime) * 1000);
    quietTimer = setTimeout(() => {
      if (audio.currentTime >= audioEnd && audio.state === 'running') audio.suspend();
    }, leftMs + QUIET_SUSPEND_MS);
  }

  function sound(freqHz, durationMs) {
    if (audio === null || audio.state === 'closed') return;
    const silent = freqHz <= 0 || freqHz >= HIGHEST_AUDIBLE_HZ;
    const now = audio.currentTime;
    if (audioEnd < now) {
      if (silent) return;
      audioEnd = now + AUDIO_LEAD_S;
    }
    if (audio.state === 'suspended') audio.resume();
    const seconds = durationMs / 1000;
    if (!silent) {
      const note = audio.createOscillator();
      note.type = 'square';
      note.frequency.value = freqHz;
      note.connect(volume);
      note.start(audioEnd);
      note.stop(audioEnd + seconds);
    }
    audioEnd += seconds;
    suspendWhenQuiet();
  }

  // --- waits ---------------------------------------------------------------------------
  // The program's waits: a timer, ended sooner by a key (or a save fault to tell) when the
  // program waits for one. Once another tab has the disks, nothing wakes the program here.
  function sleep(durationMs, wakesOnInput, wakeUp) {
    if (stopped) return;
    if (wakesOnInput && (keys.length > 0 || faults.length > 0)) {
      wakeUp();
      return;
    }
    const wake = () => {
      clearTimeout(timer);
      if (wakeOnInput === wake) wakeOnInput = null;
      if (!stopped) wakeUp();
    };
    const timer = setTimeout(wake, durationMs);
    if (wakesOnInput) wakeOnInput = wake;
  }

  // --- storage -------------------------------------------------------------------------
  // The data root lives in the browser's IndexedDB, in the layout of emscripten's IDBFS, which
  // loads it at the start. Saving copies only what this tab changed: every path a write,
  // rename or removal touched is put as it now is, or taken away when it is gone here. The
  // copy runs as soon as the program waits; a copy that fails is told on the screen and tried
  // again until it succeeds.
  const STORE = 'FILE_DATA';
  const RETRY_MS = 1000;
  const touched = new Set();
  let copying = null;
  let copyQueued = false;
  let storageKept = true;  // false when the browser keeps nothing for the page
  let faultsTold = new Set();
  let retryTimer = null;

  function touch(path) {
    if (!path.startsWith(DATA_MOUNT + '/')) return;
    touched.add(path);
    if (!copyQueued && storageKept) {
      copyQueued = true;
      setTimeout(copyToStorage, 0);
    }
  }

  function pathOf(path) {
    try { return FS.lookupPath(path).path; } catch (e) { return null; }
  }

  // Every path at and under path (which exists).
  function subtree(path, into = []) {
    into.push(path);
    let stat = null;
    try { stat = FS.stat(path); } catch (e) { return into; }
    if (!FS.isDir(stat.mode)) return into;
    for (const name of FS.readdir(path)) {
      if (name !== '.' && name !== '..') subtree(path + '/' + name, into);
    }
    return into;
  }

  function watchChanges() {
    const wrap = (name, before, after) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const kept = before ? before(...args) : null;
        const result = original.apply(this, args);
        after(result, kept, ...args);
        return result;
      };
    };
    wrap('mknod', null, (node) => touch(FS.getPath(node)));
    wrap('write', null, (written, kept, stream) => touch(stream.path));
    wrap('truncate', null, (result, kept, path) => {
      touch(typeof path === 'string' ? pathOf(path) || '' : FS.getPath(path));
    });
    wrap('ftruncate', null, (result, kept, fd) => touch(FS.getStream(fd).path));
    const gone = (path) => { const full = pathOf(path); return full ? subtree(full) : []; };
    wrap('unlink', gone, (result, paths) => paths.forEach(touch));
    wrap('rmdir', gone, (result, paths) => paths.forEach(touch));
    wrap('rename', gone, (result, paths, from, to) => {
      paths.forEach(touch);
      const full = pathOf(to);
      if (full) subtree(full).forEach(touch);
    });
  }

  function openStore(done) {
    IDBFS.getDB(DATA_MOUNT, (error, db) => {
      if (error) { done(error, null); return; }
      try {
        done(null, db.transaction([STORE], 'readwrite'));
      } catch (e) {
        done(e, null);
      }
    });
  }

  function copyToStorage() {
    copyQueued = false;
    if (copying !== null) {
      return copying.then(() => (touched.size > 0 ? copyToStorage() : undefined));
    }
    if (touched.size === 0 || !storageKept) return Promise.resolve();
    const paths = [...touched].sort();
    touched.clear();
    copying = new Promise((resolve) => {
      const finish = (ok) => {
        copying = null;
        if (ok) {
          faultsTold = new Set();
          say('');
        } else {
          failed(paths);
        }
        resolve();
      };
      openStore((error, transaction) => {
        if (error) { finish(false); return; }
        transaction.oncomplete = () => finish(true);
        transaction.onabort = () => finish(false);
        try {
          const store = transaction.objectStore(STORE);
          for (const path of paths) {
            let entry = null;
            IDBFS.loadLocalEntry(path, (missing, local) => { entry = missing ? null : local; });
            if (entry === null) {
              store.delete(path);
            } else {
              if (entry.contents) entry.contents = entry.contents.slice();
              store.put(entry, path);
            }
          }
        } catch (e) {
          transaction.abort();
        }
      });
    });
    return copying;
  }

  function failed(paths) {
    for (const path of paths) touched.add(path);
    for (const path of paths) {
      let file = false;  // a removal (a file renamed into place, say) is not told
      try { file = FS.isFile(FS.stat(path).mode); } catch (e) { file = false; }
      const name = path.slice(path.lastIndexOf('/') + 1);
      if (!file || faultsTold.has(name)) continue;
      faultsTold.add(name);
      faults.push(name);
    }
    say('The browser did not keep the last changes; Calculia tries again.');
    inputCame();
    clearTimeout(retryTimer);
    retryTimer = setTimeout(copyToStorage, RETRY_MS);
  }

  // Resolves once every change so far is in IndexedDB, or after a few failed copies.
  async function synced() {
    const TRIES = 3;
    for (let tries = 0; tries < TRIES && storageKept && (copying !== null || touched.size > 0); ++tries) {
      await copyToStorage();
    }
  }

  function loadDisks(done) {
    FS.syncfs(true, (error) => {
      if (error) {
        storageKept = false;
        say('This browser keeps no data for the page: records last only until it closes.');
      } else {
        say('');
      }
      const firstStart = !FS.analyzePath(DATA_ROOT).exists;
      watchChanges();
      if (firstStart && storageKept) keepStorage();
      done();
    });
  }

  // A child's records should outlive the browser's clean-ups when space runs low.
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then((kept) => (kept ? true : navigator.storage.persist()))
      .catch(() => {});
  }

  // --- one tab at a time ---------------------------------------------------------------
  // The tab that runs the program holds a browser lock on the disks. Another tab says so and
  // offers to take them over: it asks on a channel, and the holder saves, stops and lets go.
  // A tab told that a third took over waits behind that one.
  const LOCK = 'calculia-disks';
  const TAKE_OVER_MS = 5000;  // a holder that does not answer loses the lock by force
  const OTHER_TAB = 'CALCULIA IS OPEN IN ANOTHER TAB.\nONE TAB AT A TIME KEEPS\nEVERY RECORD SAFE.\n' +
                    'PRESS "USE CALCULIA HERE" BELOW\nTO PLAY IN THIS TAB.';
  const MOVED = 'CALCULIA HAS MOVED TO ANOTHER TAB.\nEVERY RECORD IS SAVED THERE.\n' +
                'PRESS "USE CALCULIA HERE" BELOW\nTO PLAY IN THIS TAB AGAIN.';
  const TAKE_OVER_FLAG = 'calculia-take-over';
  const tabId = Math.random().toString(36).slice(2);
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('calculia') : null;
  let holding = false;
  let releaseLock = () => {};
  let waitingRequest = null;  // the AbortController of a queued lock request
  let forcing = false;
  let forceTimer = null;

  function message(text) {
    Module.ccall('calc_page_message', null, ['string'], [text]);
  }

  // Asks for the lock; resolves true once held (and keeps it until the page goes or stops).
  function requestLock(options) {
    return new Promise((granted) => {
      navigator.locks.request(LOCK, options, (lock) => {
        if (!lock) { granted(false); return undefined; }
        granted(true);
        return new Promise((release) => { releaseLock = release; });
      }).catch(() => granted(false));
    });
  }

  function waitForLock() {
    if (waitingRequest !== null) waitingRequest.abort();
    const controller = new AbortController();
    waitingRequest = controller;
    return requestLock({ signal: controller.signal }).then((got) => {
      if (waitingRequest === controller) waitingRequest = null;
      return got;
    });
  }

  function offerTakeOver(text) {
    message(text);
    document.body.dataset.state = 'elsewhere';
    takeOverButton.hidden = false;
    takeOverButton.focus();
  }

  async function claimDisks() {
    if (!navigator.locks) return;  // an old browser or a page not served securely: no guard
    if (channel) channel.onmessage = (event) => heard(event.data);
    let wanted = false;
    try {
      wanted = sessionStorage.getItem(TAKE_OVER_FLAG) === '1';
      sessionStorage.removeItem(TAKE_OVER_FLAG);
    } catch (e) { /* none kept */ }
    if (!wanted && await requestLock({ ifAvailable: true })) {
      holding = true;
      return;
    }
    if (wanted) takeOver(); else offerTakeOver(OTHER_TAB);
    // The holder lets go when asked to, or when it closes. A request given up because a third
    // tab asked first is made again, behind that one.
    for (;;) {
      if (await waitForLock()) break;
      if (forcing && await requestLock({ steal: true })) break;
    }
    clearTimeout(forceTimer);
    holding = true;
    say('');
  }

  function takeOver() {
    say('Taking Calculia over from the other tab...');
    if (channel) channel.postMessage({ takeOver: tabId });
    clearTimeout(forceTimer);
    forceTimer = setTimeout(() => {
      forcing = true;
      if (waitingRequest !== null) waitingRequest.abort();
    }, TAKE_OVER_MS);
  }

  takeOverButton.addEventListener('click', () => {
    takeOverButton.hidden = true;
    if (stopped) {
      try { sessionStorage.setItem(TAKE_OVER_FLAG, '1'); } catch (e) { /* none kept */ }
      location.reload();
    } else {
      takeOver();
    }
  });

  async function heard(data) {
    if (!data || !data.takeOver || data.takeOver === tabId) return;
    if (waitingRequest !== null) {
      waitingRequest.abort();  // to queue again behind the tab that asked
      return;
    }
    if (!holding || stopped) return;
    stopped = true;
    running = false;
    wakeOnInput = null;
    await synced();
    holding = false;
    document.body.dataset.state = 'moved';
    offerTakeOver(MOVED);
    releaseLock();
  }

  // --- printouts -----------------------------------------------------------------------
  // Each file of the printer folder can be downloaded; a printer job can also be printed as
  // the printer would give it (a page per form feed, ten characters an inch), which the
  // browser's print dialog can save as a PDF.
  const listBox = document.getElementById('printout-list');
  const printView = document.getElementById('print-view');
  const MIME = { txt: 'text/plain;charset=utf-8', csv: 'text/csv;charset=utf-8', pdf: 'application/pdf' };

  function printoutFiles(folder, into) {
    let names = [];
    try { names = FS.readdir(folder); } catch (e) { return into; }
    for (const name of names.sort()) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) printoutFiles(path, into); else into.push(path);
    }
    return into;
  }

  function printJob(text) {
    const doc = printView.contentDocument;
    doc.open();
    doc.write('<!doctype html><html><head><meta charset="utf-8"><title>Calculia printout</title>' +
      '<style>@page { margin: 0.5in; } body { margin: 0; }' +
      'pre { font: 12pt/1 "Courier New", Courier, "Liberation Mono", monospace; margin: 0;' +
      ' break-after: page; white-space: pre; } pre:last-child { break-after: auto; }</style>' +
      '</head><body></body></html>');
    doc.close();
    const pages = text.replace(/\r\n/g, '\n').split('\f');
    if (pages.length > 1 && pages[pages.length - 1].trim() === '') pages.pop();
    for (const page of pages) {
      const sheet = doc.createElement('pre');
      sheet.textContent = page;
      doc.body.append(sheet);
    }
    printView.contentWindow.focus();
    printView.contentWindow.print();
  }

  function listPrintouts() {
    listBox.replaceChildren();
    const folder = DATA_ROOT + '/printer';
    const files = printoutFiles(folder, []);
    if (files.length === 0) listBox.textContent = 'Nothing has been printed yet.';
    for (const path of files) {
      const name = path.slice(folder.length + 1);
      const extension = name.split('.').pop().toLowerCase();
      const type = MIME[extension] || 'application/octet-stream';
      const row = document.createElement('div');
      const link = document.createElement('a');
      link.textContent = name;
      link.download = name.replaceAll('/', '-');
      link.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type }));
      row.append(link);
      if (/^job-\d+\.txt$/.test(name)) {
        const print = document.createElement('button');
        print.type = 'button';
        print.className = 'print';
        print.textContent = 'Print';
        print.setAttribute('aria-label', 'Print ' + name);
        print.addEventListener('click', () => printJob(FS.readFile(path, { encoding: 'utf8' })));
        row.append(' ', print);
      }
      listBox.append(row);
    }
  }

  document.getElementById('printouts').addEventListener('click', () => {
    listBox.hidden = !listBox.hidden;
    if (!listBox.hidden) listPrintouts();
  });

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
    screen.focus();
  });

  // --- start ---------------------------------------------------------------------------
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('pagehide', () => { copyToStorage(); });
  window.addEventListener('load', () => {
    let keysWanted = touchFirst;
    try {
      const kept = localStorage.getItem('calculia-keys');
      if (kept) keysWanted = kept === 'on';
    } catch (e) { /* none kept */ }
    showKeys(keysWanted);
    screen.focus();
  });
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  const args = ['--data-dir', DATA_ROOT];
  if (new URLSearchParams(location.search).has('trace')) args.push('--trace');

  function programEnded() {
    ended = true;
    copyToStorage();
  }

  window.Module = {
    noInitialRun: true,
    preRun: [() => { FS.mkdir(DATA_MOUNT); FS.mount(IDBFS, {}, DATA_MOUNT); }],
    onRuntimeInitialized: async () => {
      await claimDisks();
      takeOverButton.hidden = true;
      document.body.dataset.state = 'running';
      loadDisks(() => {
        if (stopped) return;  // taken over while loading
        running = true;
        Module.callMain(args);
      });
    },
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    calcPage: { keys, faults, show, sound, sleep, synced, ended: programEnded },
  };
})();
