'use strict';
// The page around the program: the canvas, the keyboard and the on-screen keys, the speaker,
// the child's disks in the browser's storage (one tab at a time), the printouts and the
// offline copy. calculia.js (the program) comes after this file and finds all of it on Module.
(function () {
  const DATA_MOUNT = '/data';
  const DATA_ROOT = DATA_MOUNT + '/calculia';
  const ROWS = 200;  // the frame's rows; the canvas shows them 4:3

  const screen = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const how = document.getElementById('how');
  const takeOverButton = document.getElementById('takeover');
  const frame = document.createElement('canvas');  // the frame at its own size
  frame.width = 320;
  frame.height = ROWS;
  let frameImage = null;

  // The bar's text; the keys and the frame are laid out again for the bar's new height.
  function say(text) {
    if (status.textContent === text) return;
    status.textContent = text;
    layoutSoon();
  }

  let layoutFrame = null;
  function layoutSoon() {
    if (layoutFrame === null) {
      layoutFrame = requestAnimationFrame(() => {
        layoutFrame = null;
        layout();
      });
    }
  }

  // --- picture -------------------------------------------------------------------------
  // The canvas covers the stage in the stage's own device pixels (as the browser tells them),
  // so the browser never resamples it, whatever the pixel ratio. On it the frame is drawn at
  // the largest whole multiple of its rows that fits, 4:3 to the nearest pixel, at whole pixels
  // in the border colour: every row is the same height and no pixel is blended, so only the
  // palette's colours show.
  let deviceWidth = 1;
  let deviceHeight = 1;
  let borderColour = '#000000';

  function frameRect(width, height) {
    const rowScale = Math.floor(Math.min(height / frame.height, (width * 3) / (4 * frame.height)));
    let h = frame.height * rowScale;
    if (rowScale < 1) h = Math.max(1, Math.min(height, Math.floor((width * 3) / 4)));
    const w = Math.round((h * 4) / 3);
    return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h };
  }

  // The browser's own count of the canvas's device pixels where it gives one that fits the
  // pixel ratio (an emulated ratio may not), else the nearest.
  function measured(entries) {
    const entry = entries[entries.length - 1];
    const dpr = window.devicePixelRatio || 1;
    const width = entry.contentRect.width * dpr;
    const height = entry.contentRect.height * dpr;
    const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    const fits = box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1;
    deviceWidth = Math.max(1, fits ? box.inlineSize : Math.round(width));
    deviceHeight = Math.max(1, fits ? box.blockSize : Math.round(height));
    draw();
  }

  const sizes = new ResizeObserver(measured);
  try {
    sizes.observe(screen, { box: 'device-pixel-content-box' });
  } catch (e) {
    sizes.observe(screen);
  }

  function layout() {
    if (keyPanel.hidden) delete app.dataset.keys; else arrangeKeys();
  }

  function draw() {
    if (screen.width !== deviceWidth || screen.height !== deviceHeight) {
      screen.width = deviceWidth;
      screen.height = deviceHeight;
    }
    const ctx = screen.getContext('2d');
    ctx.imageSmoothingEnabled = false;
    ctx.fillStyle = borderColour;
    ctx.fillRect(0, 0, deviceWidth, deviceHeight);
    stage.style.background = borderColour;  // what an edge of the canvas may blend with
    const r = frameRect(deviceWidth, deviceHeight);
    ctx.drawImage(frame, r.x, r.y, r.w, r.h);
    screen.dataset.frame = [r.x, r.y, r.w, r.h].join(' ');
  }

  function show(pixels, width, height, borderRgb) {
    if (frameImage === null) performance.mark('calculia-first-frame');
    if (width !== frame.width || height !== frame.height || frameImage === null) {
      frame.width = width;
      frame.height = height;
      frameImage = new ImageData(width, height);
    }
    frameImage.data.set(pixels);
    frame.getContext('2d').putImageData(frameImage, 0, 0);
    borderColour = '#' + borderRgb.toString(16).padStart(6, '0');
    draw();
    readScreenSoon();
  }

  // The screen's rows as text for screen readers, in a live region: a row read out when it
  // changes. Read a little after the frame, so a screen being built is read once.
  const screenText = document.getElementById('screen-text');
  const READ_AFTER_MS = 300;
  let readTimer = null;

  function readScreenSoon() {
    if (readTimer === null) readTimer = setTimeout(readScreen, READ_AFTER_MS);
  }

  function readScreen() {
    readTimer = null;
    if (typeof Module._calc_screen_text !== 'function') return;
    const rows = Module.UTF8ToString(Module._calc_screen_text()).split('\n').slice(0, 25);
    while (screenText.children.length < rows.length) screenText.append(document.createElement('div'));
    rows.forEach((row, i) => {
      const text = row.trim();
      const line = screenText.children[i];
      if (line.textContent !== text) line.textContent = text;
    });
  }

  // --- keys ----------------------------------------------------------------------------
  // Only the keys the window gives the programs are taken from the browser: characters,
  // Return, Esc, Backspace, the arrows, Home, End, Page Up and Down, Insert, Delete, F1 and F2
  // (the races) and Ctrl+P. Tab, the other function keys and every other Ctrl or Alt key do
  // what they do on any page. The codes are the key texts of platform/keys.h (extended keys
  // from EXTENDED up); a test checks them.
  const EXTENDED = 256;
  const CTRL_P = 16;
  const NAMED_KEYS = {
    Enter: 13, Escape: 27, Backspace: 8,
    Home: EXTENDED + 71, ArrowUp: EXTENDED + 72, PageUp: EXTENDED + 73, ArrowLeft: EXTENDED + 75,
    ArrowRight: EXTENDED + 77, End: EXTENDED + 79, ArrowDown: EXTENDED + 80, PageDown: EXTENDED + 81,
    Insert: EXTENDED + 82, Delete: EXTENDED + 83, F1: EXTENDED + 59, F2: EXTENDED + 60,
  };
  // The keypad without Num Lock moves as the keys printed on it, as in the window, whatever
  // name the browser gives its keys then.
  const KEYPAD_MOVES = {
    Numpad7: 'Home', Numpad8: 'ArrowUp', Numpad9: 'PageUp', Numpad4: 'ArrowLeft',
    Numpad6: 'ArrowRight', Numpad1: 'End', Numpad2: 'ArrowDown', Numpad3: 'PageDown',
    Numpad0: 'Insert', NumpadDecimal: 'Delete',
  };
  const keys = [];
  const faults = [];  // names of files the browser's storage did not take, for the notice
  let wakeOnInput = null;
  let running = false;  // the program has started in this tab
  let stopped = false;  // another tab has the disks: the program here never wakes again
  let leaving = false;  // another tab asked for them: the run here ends, saving first
  // Another device of a school server took the pupil over: the tab keeps its lock, and says so.
  let keepLock = false;
  let leaveText = '';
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
    const numLockOff = event.code in KEYPAD_MOVES && event.getModifierState &&
      !event.getModifierState('NumLock') && !/^[0-9.,]$/.test(event.key);
    if (numLockOff) return plain ? NAMED_KEYS[KEYPAD_MOVES[event.code]] : null;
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
    if (!running || stopped || leaving) return;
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
  // Every key a program reads has a form here: the digits and signs with the answers' keys,
  // the arrows, Page Up and Down (the family editor's pages) and F1 and F2 (the races with a
  // friend); the letters; and the other signs. Each layer comes in two shapes of the same
  // size for every layer, so the frame stays put when the layer changes: wide (8 x 5) and
  // narrow (6 x 6, for an upright phone). A key is [label, code or layer or 'hold', name, span].
  const UP = ['\u2191', NAMED_KEYS.ArrowUp, 'Up'];
  const DOWN = ['\u2193', NAMED_KEYS.ArrowDown, 'Down'];
  const LEFT = ['\u2190', NAMED_KEYS.ArrowLeft, 'Left'];
  const RIGHT = ['\u2192', NAMED_KEYS.ArrowRight, 'Right'];
  const PG_UP = ['PgUp', NAMED_KEYS.PageUp, 'Page Up'];
  const PG_DN = ['PgDn', NAMED_KEYS.PageDown, 'Page Down'];
  const F1 = ['F1', NAMED_KEYS.F1, 'F1'];
  const F2 = ['F2', NAMED_KEYS.F2, 'F2'];
  const ESC = ['Esc', NAMED_KEYS.Escape, 'Esc'];
  const BACK = ['\u232b', NAMED_KEYS.Backspace, 'Backspace'];
  const space = (span) => [span > 1 ? 'Space' : '\u2423', 32, 'Space', span];
  const enter = (span) => [span > 1 ? 'Return' : '\u21b5', NAMED_KEYS.Enter, 'Return', span];
  const toLetters = (span) => ['ABC', 'letters', 'Letters', span];
  const toNumbers = (span) => ['123', 'numbers', 'Numbers', span];
  const toSigns = ['#+=', 'signs', 'Signs'];
  const ctrlP = (span) => ['Ctrl+P', 'hold', 'Ctrl+P: hold to open the parents\u2019 options', span];
  const chars = (text) => text.split('').map((c) => [c]);
  const LAYERS = {
    wide: {
      columns: 8,
      numbers: [ESC, ...chars('789+'), BACK, F1, F2, ...chars('Y456-%'), UP, PG_UP,
        ...chars('N123X'), LEFT, DOWN, RIGHT, toLetters(1), ...chars('0./='), toSigns, [':'], PG_DN,
        ctrlP(2), space(3), enter(3)],
      letters: [...chars('ABCDEFGHIJKLMNOPQRSTUVWXYZ\',.-'), PG_UP, PG_DN,
        toNumbers(2), toSigns, space(2), BACK, enter(2)],
      signs: [...chars('!"#$%&\'()*+,-./:;<=>?@[\\]^_`'), F1, F2, PG_UP, PG_DN,
        toLetters(1), toNumbers(1), space(3), BACK, enter(2)],
    },
    narrow: {
      columns: 6,
      numbers: [ESC, ...chars('789+'), BACK, ...chars('Y456-'), UP, ...chars('N123X'), DOWN,
        toLetters(1), ...chars('0./'), LEFT, RIGHT, toSigns, F1, F2, ['%'], PG_UP, PG_DN,
        ctrlP(2), space(2), enter(2)],
      letters: [...chars('ABCDEFGHIJKLMNOPQRSTUVWXYZ\'-.'), BACK,
        toNumbers(1), toSigns, PG_UP, PG_DN, space(1), enter(1)],
      signs: [...chars('!"#$%&\'()*+,-./:;<=>?@[\\]^_`'), F1, F2,
        toLetters(1), toNumbers(1), BACK, space(1), enter(2)],
    },
  };
  let keyShape = 'wide';
  let keyLayer = 'numbers';

  function keyRows(shape) {
    const cells = LAYERS[shape].numbers.reduce((sum, [, , , span = 1]) => sum + span, 0);
    return Math.ceil(cells / LAYERS[shape].columns);
  }

  function showLayer(name) {
    keyLayer = name;
    keyPanel.replaceChildren();
    keyPanel.dataset.layer = name;
    keyPanel.dataset.shape = keyShape;
    for (const [label, action = label.charCodeAt(0), name_ = label, span = 1] of LAYERS[keyShape][name]) {
      const key = document.createElement('button');
      key.type = 'button';
      key.tabIndex = -1;  // for fingers; Tab stays on the page's own buttons
      key.textContent = label;
      key.setAttribute('aria-label', name_);
      key.dataset.key = name_.split(':')[0];
      if (label.length > 2) key.classList.add('word');
      if (span > 1) key.style.gridColumn = 'span ' + span;
      if (action === 'hold') holdToSend(key, CTRL_P);
      else if (typeof action === 'string') onPress(key, () => showLayer(action));
      else onPress(key, () => sendKey(action));
      keyPanel.append(key);
    }
  }

  // The keys below the frame or beside it, in the shape that leaves the frame the most room;
  // never over it. Keys are at least KEY_MIN CSS pixels each way.
  const KEY_MIN = 44;
  const KEY_MAX = 64;
  const KEY_GAP = 4;
  const KEY_PAD = 6;
  const app = document.getElementById('app');

  function panelSpan(cells, key) {
    return cells * key + (cells - 1) * KEY_GAP + 2 * KEY_PAD;
  }

  // The frame's height in device pixels on the stage as it is laid out now.
  function frameHeightNow() {
    const dpr = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    if (box.width < 1 || box.height < 1) return 0;
    return frameRect(Math.round(box.width * dpr), Math.round(box.height * dpr)).h;
  }

  function placeKeys(way, key) {
    if (way.shape !== keyShape) {
      keyShape = way.shape;
      showLayer(keyLayer);
    }
    const columns = LAYERS[way.shape].columns;
    app.dataset.keys = way.place;
    keyPanel.style.gridTemplateColumns = `repeat(${columns}, minmax(0, 1fr))`;
    if (way.place === 'below') {
      keyPanel.style.gridAutoRows = key + 'px';
      keyPanel.style.width = '';
      keyPanel.style.maxWidth = panelSpan(columns, KEY_MAX * 1.5) + 'px';
    } else {
      const rows = keyRows(way.shape);
      const tallest = Math.floor((app.clientHeight - 2 * KEY_PAD + KEY_GAP) / rows - KEY_GAP);
      keyPanel.style.gridAutoRows = Math.max(KEY_MIN, Math.min(KEY_MAX, tallest)) + 'px';
      keyPanel.style.width = panelSpan(columns, key) + 'px';
      keyPanel.style.maxWidth = '';
    }
  }

  // Each shape below and beside is laid out and the frame it leaves measured; the keys then
  // grow into what the frame's whole rows leave over, up to KEY_MAX.
  function arrangeKeys() {
    const width = app.clientWidth;
    const height = app.clientHeight;
    let best = null;
    for (const shape of ['wide', 'narrow']) {
      const columns = LAYERS[shape].columns;
      const rows = keyRows(shape);
      const ways = [];
      if (panelSpan(columns, KEY_MIN) <= width) ways.push({ shape, place: 'below' });
      if (panelSpan(rows, KEY_MIN) <= height) ways.push({ shape, place: 'beside' });
      for (const way of ways) {
        placeKeys(way, KEY_MIN);
        way.frame = frameHeightNow();
        if (best === null || way.frame > best.frame) best = way;
      }
    }
    // A screen too small for either: the narrow keys below, as many as show.
    if (best === null) best = { shape: 'narrow', place: 'below' };
    let key = KEY_MIN;
    for (; key < KEY_MAX; ++key) {
      placeKeys(best, key + 2);  // a little to spare for the browser's rounding
      if (frameHeightNow() !== best.frame) break;
    }
    placeKeys(best, key);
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
    if (wakesOnInput && (keys.length > 0 || faults.length > 0 || leaving)) {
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
    say('');
    message(text);
    document.body.dataset.state = 'elsewhere';
    takeOverButton.hidden = false;
    layoutSoon();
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
    layoutSoon();
    if (stopped) {
      try { sessionStorage.setItem(TAKE_OVER_FLAG, '1'); } catch (e) { /* none kept */ }
      location.reload();
    } else {
      takeOver();
    }
  });

  // Stops the program here for good, every change saved, and says why with the take-over
  // button (a school server's other device took the pupil over). A run under way ends first,
  // as for another tab, so the set it was in is saved.
  function stopHere(text) {
    if (stopped || leaving) return;
    leaveText = text;
    keepLock = true;
    if (ended || !running) {
      letGo();
    } else {
      leaving = true;
      inputCame();
    }
  }

  // Asked for the disks: a run under way ends first, as under a closed window (its activity
  // saves what stopping it would), and lets go once it has.
  function heard(data) {
    if (!data || !data.takeOver || data.takeOver === tabId) return;
    if (waitingRequest !== null) {
      waitingRequest.abort();  // to queue again behind the tab that asked
      return;
    }
    if (!holding || stopped || leaving) return;
    if (ended) {
      letGo();
    } else {
      leaving = true;
      inputCame();
    }
  }

  async function letGo() {
    leaving = false;
    stopped = true;
    running = false;
    wakeOnInput = null;
    await synced();
    if (keepLock) {
      offerTakeOver(leaveText);
      return;
    }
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

  const tracing = new URLSearchParams(location.search).has('trace');
  // The disks of the data root, or of the pupil a school server signed in (school.js).
  function startProgram(dataRoot) {
    running = true;
    Module.callMain(['--data-dir', dataRoot].concat(tracing ? ['--trace'] : []));
  }
  window.calculiaPage = { DATA_ROOT, say, stopHere };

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
      layoutSoon();
    layoutSoon();
      document.body.dataset.state = 'running';
      loadDisks(() => {
        if (stopped) return;  // taken over while loading
        if (window.calculiaSchool) window.calculiaSchool.begin(startProgram);
        else startProgram(DATA_ROOT);
      });
    },
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    calcPage: {
      keys, faults, show, sound, sleep, synced, ended: programEnded, leaving: () => leaving && !ended, letGo,
    },
  };
})();
