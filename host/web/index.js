// Starts the game in the page. The address's query becomes the desktop
// program's command line:
//   ?autoplay  the built-in player plays every car (on a timer loop, which also
//              runs in a headless browser on virtual time); its summary line
//              lands in #autoplay-result
//   ?ads=simulate|fail|none   the services stand-in's ads
//   ?speed=N   game seconds per real second (0: exact 1/60 s steps, ?steps=N of them a frame)
//   ?portrait  the 768 x 1024 design
//   ?timer     the timer loop without the player
//   ?held      no loop at all: a test advances the frames itself with
//              pobblewickAdvance(N), which draws only the last of them
//   ?frames=N&screenshot=NAME  stop after N frames, keeping that frame as a PNG
//   ?frame-stats  frame figures printed at the end
'use strict';

(function () {
  var message = document.getElementById('message');
  var result = document.getElementById('autoplay-result');

  function showMessage(text) {
    console.log('pobblewick: ' + text);
    message.textContent = text;
    message.style.display = 'flex';
  }

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
    } catch (e) {
      return false;
    }
  }

  function commandLine(query) {
    var args = ['--data-dir', '/data', '--width', String(window.innerWidth), '--height', String(window.innerHeight)];
    var flags = {autoplay: '--autoplay', portrait: '--portrait', 'frame-stats': '--frame-stats'};
    var values = {ads: '--ads', speed: '--speed', steps: '--steps', frames: '--frames', screenshot: '--screenshot'};
    query.forEach(function (value, key) {
      if (flags[key]) args.push(flags[key]);
      else if (values[key]) args.push(values[key], value);
      else if (key !== 'timer' && key !== 'held') console.log('pobblewick: unknown option "' + key + '" left alone');
    });
    return args;
  }

  // Sharing: the Web Share API where the browser has it, else a download.
  function offerPicture(path) {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.log('pobblewick: no picture at ' + path);
      return 0;
    }
    var file = new File([bytes], 'ScreenShot.png', {type: 'image/png'});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: 'Pobblewick'}).catch(function (e) {
        console.log('pobblewick: share cancelled: ' + e);
      });
      return 1;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = 'ScreenShot.png';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    return 1;
  }

  if (typeof WebAssembly !== 'object') {
    showMessage('This browser cannot run the game: it has no WebAssembly.');
    return;
  }
  if (!hasWebGL()) {
    showMessage('This browser cannot draw the game: WebGL is off or missing.');
    return;
  }

  var query = new URLSearchParams(window.location.search);
  var timing = {started: performance.now(), firstFrame: 0, frames: 0};
  window.pobblewickTiming = timing;
  // Nothing runs before the game has started (the stand-ins of the code's
  // functions throw until it has loaded).
  window.pobblewickAdvance = function (frames) {
    if (!Module.heldReady) return 0;
    var ran = Module._pobblewick_advance(frames);
    timing.frames += ran;
    return ran;
  };
  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    showMessage('The game lost its drawing surface: reload the page.');
    e.preventDefault();
  });

  window.Module = {
    canvas: canvas,
    arguments: commandLine(query),
    timerLoop: query.has('autoplay') || query.has('timer'),
    heldLoop: query.has('held'),
    print: function (line) {
      console.log(line);
      if (/^autoplay/.test(line)) result.textContent = line;
    },
    printErr: function (line) {
      console.log(line);
      if (/^autoplay failed/.test(line)) result.textContent = line;
    },
    postMainLoop: function () {
      if (!timing.frames++) timing.firstFrame = performance.now() - timing.started;
    },
    offerPicture: offerPicture,
    onGameEnded: function (status) {
      console.log('pobblewick: the game ended with status ' + status);
      document.title = 'Pobblewick (ended)';
      window.pobblewickEnded = status;
    },
    onAbort: function (what) {
      showMessage('The game stopped: ' + what);
    },
  };

  var script = document.createElement('script');
  script.src = 'pobblewick.js';
  script.onerror = function () { showMessage('The game could not be loaded.'); };
  document.body.appendChild(script);
})();
