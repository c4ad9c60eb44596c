'use strict';
// The page around the program: the canvas, the keyboard, the speaker, the child's disks in the
// browser's storage and the printouts. calculia.js (the program) comes after this file and
// finds all of it on Module.
(function () {
  const DATA_ROOT = '/data/calculia';
  const AREA_W = 320;  // the 4:3 monitor area of one scale step
  const AREA_H = 240;

  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const frame = document.createElement('canvas');  // the frame at its own size
  frame.width = 320;
  frame.height = 200;
  let frameImage = null;

  function say(text) { status.textContent = text; }

  // --- picture -------------------------------------------------------------------------
  // The largest whole multiple of the 4:3 area that fits (in device pixels), centred on the
  // border colour. The frame is blown up by whole numbers to at least that size and then
  // smoothed down to it, so every pixel stays sharp and even (200 rows do not go into 240).
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.floor(stage.clientWidth * dpr);
    const h = Math.floor(stage.clientHeight * dpr);
    const scale = Math.floor(Math.min(w / AREA_W, h / AREA_H));
    let areaW = AREA_W * scale;
    let areaH = AREA_H * scale;
    if (scale < 1) {
      areaW = Math.max(1, Math.min(w, Math.floor(h * 4 / 3)));
      areaH = Math.max(1, Math.floor(areaW * 3 / 4));
    }
    screen.style.width = areaW / dpr + 'px';
    screen.style.height = areaH / dpr + 'px';
    screen.width = frame.width * Math.max(1, Math.ceil(areaW / frame.width));
    screen.height = frame.height * Math.max(1, Math.ceil(areaH / frame.height));
    draw();
  }

  function draw() {
    const ctx = screen.getContext('2d');
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(frame, 0, 0, screen.width, screen.height);
  }

  function show(pixels, width, height, borderRgb) {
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

  // --- keyboard ------------------------------------------------------------------------
  const EXTENDED = 256;
  const NAMED_KEYS = {
    Enter: 13, Escape: 27, Backspace: 8, Tab: 9,
    Home: EXTENDED + 71, ArrowUp: EXTENDED + 72, PageUp: EXTENDED + 73,
    ArrowLeft: EXTENDED + 75, ArrowRight: EXTENDED + 77, End: EXTENDED + 79,
    ArrowDown: EXTENDED + 80, PageDown: EXTENDED + 81, Insert: EXTENDED + 82,
    Delete: EXTENDED + 83,
  };
  for (let n = 1; n <= 10; ++n) NAMED_KEYS['F' + n] = EXTENDED + 58 + n;
  const keys = [];

  // The program's code for a key event, or null for a key the browser keeps (F11, F12...).
  function keyCode(event) {
    if (event.metaKey) return null;
    if (event.key in NAMED_KEYS) return NAMED_KEYS[event.key];
    if (event.ctrlKey && !event.altKey) {
      const letter = /^Key([A-Z])$/.exec(event.code);
      return letter ? letter[1].charCodeAt(0) - 64 : null;
    }
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code < 127) return code;
    }
    return null;
  }

  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) {
      return;  // a button's own key
    }
    const code = keyCode(event);
    if (code === null) return;
    event.preventDefault();
    startAudio();
    keys.push(code);
  });

  // --- speaker -------------------------------------------------------------------------
  // A square wave per note, each starting where the last one ends; a tone on a quiet speaker
  // gets a short lead so the next note is queued before it runs out. Browsers allow sound only
  // after the child has pressed a key or clicked.
  const AUDIO_LEAD_S = 0.03;
  const HIGHEST_AUDIBLE_HZ = 20000;
  let audio = null;
  let volume = null;
  let audioEnd = 0;

  function startAudio() {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    if (audio === null) {
      audio = new AudioContext();
      volume = audio.createGain();
      volume.gain.value = 0.08;
      volume.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
  }

  function sound(freqHz, durationMs) {
    if (audio === null || audio.state !== 'running') return;
    const silent = freqHz <= 0 || freqHz >= HIGHEST_AUDIBLE_HZ;
    const now = audio.currentTime;
    if (audioEnd < now) {
      if (silent) return;
      audioEnd = now + AUDIO_LEAD_S;
    }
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
  }

  // --- storage -------------------------------------------------------------------------
  // The data root lives in the browser's IndexedDB. The program writes whole files and renames
  // them into place; every change is copied to IndexedDB (in one transaction a copy) as soon as
  // the program waits, so a reload finds every record.
  let storageDirty = false;
  let syncing = null;
  let storageFault = false;

  function copyToStorage() {
    if (syncing !== null || !storageDirty) return syncing || Promise.resolve();
    storageDirty = false;
    syncing = new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        syncing = null;
        if (error && !storageFault) {
          storageFault = true;
          say('The browser did not keep the last changes: they last only until the page closes.');
        }
        resolve();
        if (storageDirty) copyToStorage();
      });
    });
    return syncing;
  }

  function changed() {
    if (!storageDirty) {
      storageDirty = true;
      setTimeout(copyToStorage, 0);
    }
  }

  function watchChanges() {
    for (const name of ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate', 'ftruncate']) {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        changed();
        return result;
      };
    }
  }

  // Every tab of the page in this browser shares the one copy in IndexedDB, and each tab copies
  // its own files back whole: two tabs at once would undo each other's answers. So the disks
  // are open in one tab at a time: a tab holds the lock until it closes, and a second one says
  // so and starts by itself, from the first one's last copy, once the lock is free (the first
  // tab closed, or its program ended).
  const PAGE_LOCK = 'calculia-disks';
  let releaseDisks = () => {};  // once the program has ended and its last copy is made
  const WAITING = 'Calculia is open in another tab or window of this browser: ' +
    'it starts here as soon as that one closes.';

  function whenDisksFree(start) {
    if (!navigator.locks) {  // an old browser: nothing to keep a second tab off
      start();
      return;
    }
    const holdForever = () => new Promise((release) => { releaseDisks = release; });
    navigator.locks.request(PAGE_LOCK, { ifAvailable: true }, (lock) => {
      if (lock !== null) {
        start();
        return holdForever();
      }
      say(WAITING);
      navigator.locks.request(PAGE_LOCK, () => {
        say('Loading Calculia...');
        start();
        return holdForever();
      });
      return undefined;
    });
  }

  function mountStorage() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('calculia-storage');
    whenDisksFree(loadStorage);
  }

  function loadStorage() {
    FS.syncfs(true, (error) => {
      if (error) {
        storageFault = true;
        say('This browser keeps no data for the page: records last only until it closes.');
      } else {
        say('');
      }
      watchChanges();
      removeRunDependency('calculia-storage');
    });
  }

  // Resolves once every change so far is in IndexedDB.
  async function synced() {
    while (storageDirty || syncing !== null) {
      await (syncing || copyToStorage());
    }
  }

  // --- printouts -----------------------------------------------------------------------
  const listBox = document.getElementById('printout-list');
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

  function listPrintouts() {
    listBox.replaceChildren();
    const folder = DATA_ROOT + '/printer';
    const files = printoutFiles(folder, []);
    if (files.length === 0) listBox.textContent = 'Nothing has been printed yet.';
    for (const path of files) {
      const name = path.slice(folder.length + 1);
      const type = MIME[name.split('.').pop().toLowerCase()] || 'application/octet-stream';
      const link = document.createElement('a');
      link.textContent = name;
      link.download = name.replaceAll('/', '-');
      link.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type }));
      listBox.append(link);
    }
  }

  document.getElementById('printouts').addEventListener('click', (event) => {
    listBox.hidden = !listBox.hidden;
    if (!listBox.hidden) listPrintouts();
    event.currentTarget.blur();
    screen.focus();
  });

  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    screen.focus();
  });

  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('pagehide', copyToStorage);
  window.addEventListener('load', () => { layout(); screen.focus(); });

  const args = ['--data-dir', DATA_ROOT];
  if (new URLSearchParams(location.search).has('trace')) args.push('--trace');

  window.Module = {
    arguments: args,
    preRun: [mountStorage],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onExit: () => {
      synced().then(() => releaseDisks());
      say('Calculia has ended. Reload the page to start again.');
    },
    calcPage: { keys, show, sound, synced },
  };
})();
