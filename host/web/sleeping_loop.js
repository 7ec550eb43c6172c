// The page's frame loop on a display refresh, which sleeps on a still screen:
// after half a second of frames that changed nothing, a frame runs four times
// a second instead of sixty (what is due then, a timer or an action, runs at
// most that late, and the game clock catches up), and any touch, click or key
// brings the display-refresh loop back at once, as does a new window size (the
// browser clears a resized canvas, so the screen is drawn again in that frame).
// The game's frame (web_main.cpp) says whether it drew or still has files to
// bring ahead.
Module['runSleepingLoop'] = function (runFrame) {
  var stillFramesBeforeSleep = 30;
  var sleepMs = 250;
  var stillFrames = 0;
  var refreshAsked = false;
  var sleeper = 0;

  function frame(slept) {
    refreshAsked = false;
    var result = runFrame(slept ? sleepMs / 1000 : 0);  // 0: the game ended; 1: drawn or busy; 2: nothing changed
    if (Module['postMainLoop']) Module['postMainLoop']();
    if (result === 0) return;
    stillFrames = result === 2 ? stillFrames + 1 : 0;
    if (stillFrames < stillFramesBeforeSleep) askRefresh();
    else sleeper = setTimeout(function () { sleeper = 0; frame(true); }, sleepMs);
    Module['loopAsleep'] = !!sleeper;
  }

  function askRefresh() {
    if (refreshAsked) return;
    refreshAsked = true;
    requestAnimationFrame(function () { frame(false); });
  }

  function wake() {
    if (!sleeper) return;
    clearTimeout(sleeper);
    sleeper = 0;
    stillFrames = 0;
    Module['loopAsleep'] = false;
    askRefresh();
  }

  ['pointerdown', 'pointermove', 'touchstart', 'touchmove', 'mousedown', 'mousemove', 'keydown', 'wheel', 'resize']
    .forEach(function (type) { window.addEventListener(type, wake, {capture: true, passive: true}); });
  askRefresh();
};
