// Starts the game in the page: downloads the program and the first data file
// with the loading screen's bar fed by the bytes received, then the later data
// files in the background. The address's query becomes the desktop program's
// command line:
//   ?autoplay  the built-in player plays every car (on a timer loop, which also
//              runs in a headless browser on virtual time); its summary line
//              lands in #autoplay-result
//   ?ads=simulate|fail|none   the services stand-in's ads
//   ?speed=N   game seconds per real second (0: exact 1/60 s steps, ?steps=N of them a frame)
//   ?portrait  the 768 x 1024 design
//   ?timer     the timer loop without the player
//   ?held      no loop at all: a test advances the frames itself with
//              pobblewickAdvance(N), which draws only the last of them
//   ?frames=N&screenshot=NAME.png  stop after N frames, keeping that frame as /pictures/NAME.png
//   ?frame-stats  frame figures printed at the end
// Every failure shows one message in plain words with "Try again", and one
// console line naming the file and what went wrong.
'use strict';

(function () {
  const query = new URLSearchParams(window.location.search);
  // The static site's versioned file names and sizes (written into index.html
  // by the site build); a development build has plain names and no sizes.
  const site = window.pobblewickSite || {files: {}};
  const urlOf = (name) => (site.files[name] ? site.files[name].url : name);
  const sizeOf = (name) => (site.files[name] ? site.files[name].size : 0);
  const byId = (id) => document.getElementById(id);
  const timing = {started: performance.now(), firstFrame: 0, frames: 0};
  window.pobblewickTiming = timing;
  if (site.version) console.log('pobblewick: build ' + site.version);

  // Failures, told to the grown-up.
  const advice = {
    download: 'The game could not be downloaded. Please check the internet connection, then try again.',
    start: 'The game could not start in this browser. Please try again, or update the browser.',
    webgl: 'This browser cannot draw the game: its graphics (WebGL) are turned off or missing. ' +
               'Turning on hardware acceleration in the browser\u2019s settings, or another browser, will help.',
    wasm: 'This browser is too old for the game (it cannot run WebAssembly). ' +
              'Please update it, or use another browser.',
    stopped: 'The game stopped unexpectedly. Please try again.',
    otherTab: 'The game is open in another tab or window. Close it there, and it will start here.',
  };
  let failed = false;
  function fail(kind, line) {
    if (failed) return;
    failed = true;
    console.log('pobblewick: ' + line);
    byId('message-text').textContent = advice[kind];
    byId('message').style.display = 'flex';
    byId('loading').style.display = 'none';
    byId('try-again').focus();
  }
  byId('try-again').addEventListener('click', () => window.location.reload());

  function showNotice(text) {
    byId('notice-text').textContent = text;
    byId('notice').style.display = 'flex';
  }
  byId('notice-close').addEventListener('click', () => { byId('notice').style.display = 'none'; });

  function hasWebGL() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
    } catch (e) {
      return false;
    }
  }

  // The loading screen's bar: bytes received of everything the first frame needs.
  const progress = {
    total: 0,
    received: 0,
    expect(bytes) { this.total += bytes; this.show(); },
    restart(total) { this.total = total; this.received = 0; this.show(); },
    add(bytes) { this.received += bytes; this.show(); },
    show() {
      const percent = this.total ? Math.min(100, Math.round((100 * this.received) / this.total)) : 0;
      byId('progress-fill').style.width = percent + '%';
      byId('progress').setAttribute('aria-valuenow', String(percent));
    },
  };

  class DownloadFailure extends Error {}

  // The whole body of one file, each chunk counted as it arrives; a file that
  // ends before its known size is a failure, not a short file.
  async function download(name, counted, knownSize) {
    const url = urlOf(name);
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new DownloadFailure(`${name} (${url}): no answer (${e.message})`);
    }
    if (!response.ok) throw new DownloadFailure(`${name} (${url}): HTTP ${response.status}`);
    const declared = response.headers.has('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'));
    const known = knownSize || sizeOf(name);
    const size = known || declared || 0;
    if (counted && !known) progress.expect(size);
    const chunks = [];
    let got = 0;
    try {
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        got += value.length;
        if (counted) progress.add(value.length);
      }
    } catch (e) {
      throw new DownloadFailure(`${name} (${url}): cut short after ${got} bytes (${e.message})`);
    }
    if (size && got !== size) throw new DownloadFailure(`${name} (${url}): cut short, ${got} of ${size} bytes`);
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  function commandLine() {
    const box = window.pobblewickPage.startBox;
    const args = ['--data-dir', '/data', '--width', String(box.width), '--height', String(box.height)];
    const flags = {autoplay: '--autoplay', portrait: '--portrait', 'frame-stats': '--frame-stats'};
    const values = {ads: '--ads', speed: '--speed', steps: '--steps', frames: '--frames'};
    query.forEach((value, key) => {
      if (flags[key]) args.push(flags[key]);
      else if (values[key]) args.push(values[key], value);
      // A picture goes to the pictures folder under a plain name, never over the saved progress.
      else if (key === 'screenshot' && /^[\w-]+(\.[\w-]+)*\.png$/.test(value)) args.push('--screenshot', '/pictures/' + value);
      else if (key === 'screenshot') console.log(`pobblewick: screenshot "${value}" refused: a plain NAME.png, kept in /pictures`);
      else if (key !== 'timer' && key !== 'held') console.log('pobblewick: unknown option "' + key + '" left alone');
    });
    return args;
  }

  // Sharing: the Web Share API where the browser has it, else a download.
  function offerPicture(path) {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.log('pobblewick: no picture at ' + path);
      return 0;
    }
    const file = new File([bytes], 'ScreenShot.png', {type: 'image/png'});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: 'Pobblewick'}).catch((e) => console.log('pobblewick: share cancelled: ' + e));
      return 1;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = 'ScreenShot.png';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    return 1;
  }

  if (typeof WebAssembly !== 'object') {
    fail('wasm', 'this browser has no WebAssembly');
    return;
  }
  if (!hasWebGL()) {
    fail('webgl', 'this browser gives no WebGL context');
    return;
  }

  const canvas = byId('canvas');
  window.pobblewickPage.keepShape(canvas, query.has('portrait'));
  // The canvas keeps its picture between frames, so the game redraws only
  // what a frame changed (the main screen's shower, not the whole screen).
  const makeContext = canvas.getContext.bind(canvas);
  canvas.getContext = (type, attributes) => makeContext(type, {...attributes, preserveDrawingBuffer: true});
  canvas.addEventListener('webglcontextlost', (e) => {
    fail('stopped', 'the WebGL context was lost');
    e.preventDefault();
  });

  // The data files: the first before the game starts, the others after; all
  // before for a play that must match the native one frame for frame (the
  // built-in player's, one kept as pictures, or one a test steps itself).
  const packs = window.pobblewickPacks.create(download, (line) => fail('download', line),
                                              ['autoplay', 'frames', 'held'].some((key) => query.has(key)));
  const program = download('pobblewick.wasm', true)
      .catch((e) => { throw e instanceof DownloadFailure ? e : new DownloadFailure('pobblewick.wasm: ' + e.message); })
      .then((bytes) => WebAssembly.compile(bytes).catch((e) => {
        throw new Error(`pobblewick.wasm: not a program this browser can run (${e.message})`);
      }));
  program.catch((e) => fail(e instanceof DownloadFailure ? 'download' : 'start', e.message));
  if (sizeOf('pobblewick.wasm')) progress.expect(sizeOf('pobblewick.wasm'));

  // Tabs of one browser share the saved progress: one plays, and each other
  // tab says so and starts, reading the progress afresh, once that one closes.
  const ownTab = new Promise((resolve) => {
    if (!navigator.locks) return resolve();
    const play = () => {
      if (!failed) byId('message').style.display = 'none';
      resolve();
      return new Promise(() => {});  // held as long as the page
    };
    navigator.locks.request('pobblewick-play', {ifAvailable: true}, (lock) => {
      if (lock) return play();
      console.log('pobblewick: the game is open in another tab; it starts here once that one is closed');
      byId('message-text').textContent = advice.otherTab;
      byId('try-again').style.display = 'none';
      byId('message').style.display = 'flex';
      navigator.locks.request('pobblewick-play', play);
    });
  });

  // The first frame ends the loading screen and sends for the later files.
  function framesRan(count) {
    const first = timing.frames === 0 && count > 0;
    timing.frames += count;
    if (!first) return;
    timing.firstFrame = performance.now() - timing.started;
    byId('loading').style.display = 'none';
    window.pobblewickPage.placeCanvas();
    window.pobblewickPage.whileInPlay();
    packs.loadLater(progress).then(() => window.pobblewickPage.keepOffline(site), () => {});
  }
  // Nothing runs before the game has started (the stand-ins of the code's
  // functions throw until it has loaded).
  window.pobblewickAdvance = (frames) => {
    if (!Module.heldReady) return 0;
    const ran = Module._pobblewick_advance(frames);
    framesRan(ran);
    return ran;
  };

  let storageTold = false;
  window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    timerLoop: query.has('autoplay') || query.has('timer'),
    heldLoop: query.has('held'),
    preRun: [() => packs.holdStart()],
    storageTurn: ownTab,
    instantiateWasm(imports, receive) {
      program.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((e) => fail('start', 'pobblewick.wasm: ' + e.message));
      return {};
    },
    print(line) {
      console.log(line);
      if (/^autoplay/.test(line)) byId('autoplay-result').textContent = line;
    },
    printErr(line) {
      console.log(line);
      if (/^autoplay failed/.test(line)) byId('autoplay-result').textContent = line;
    },
    postMainLoop: () => framesRan(1),
    // A screen waits for its files: the loading look until they are in.
    onWaitingForFiles(waiting) {
      byId('loading').style.display = waiting ? 'flex' : 'none';
    },
    offerPicture: offerPicture,
    onStorageUnusable(line) {
      console.log('pobblewick: progress cannot be kept: ' + line);
      if (storageTold) return;
      storageTold = true;
      showNotice('For grown-ups: this browser does not let the game save, so progress will not be kept on this device.');
    },
    onProgressSaved: () => window.pobblewickPage.keepStorage(),
    onGameEnded(status) {
      console.log('pobblewick: the game ended with status ' + status);
      document.title = 'Pobblewick (ended)';
      window.pobblewickEnded = status;
      // The back key on the main screen ends the game: the page offers a fresh one.
      if (!query.has('autoplay') && !query.has('frames')) byId('play-again').style.display = 'flex';
    },
    onAbort(what) {
      fail('stopped', 'the game stopped: ' + what);
    },
  };
  byId('play-again').addEventListener('click', () => window.location.reload());
  packs.loadFirst(progress);

  const script = document.createElement('script');
  script.src = urlOf('pobblewick.js');
  script.onerror = () => fail('download', `pobblewick.js (${script.src}): not loaded`);
  document.body.appendChild(script);
})();
