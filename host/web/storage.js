// The game's writable folder (/data) kept in the browser's IndexedDB: read in
// before the game starts, copied back after every store flush. Each copy is
// one IndexedDB transaction holding the files as they are on disk, and the
// store writes a temporary file and renames it over the old one, so the
// saved copy is always the last complete store. Copies never overlap: a flush
// during a copy starts another once it is done.
// Storage the browser refuses (no IndexedDB, blocked, or no answer within a
// short wait) leaves the game playing from memory: nothing is copied, and the
// page tells the grown-up once (Module.onStorageUnusable). The saved progress
// is read when Module.storageTurn settles: the page lets one tab play at a time.
(function () {
  var kAnswerWaitMs = 3000;
  var usable = true;

  function unusable(why) {
    usable = false;
    if (Module['onStorageUnusable']) Module['onStorageUnusable'](String(why));
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('saved-progress');
    // Another tab of the game may be playing: the progress is read once it is this tab's turn.
    Promise.resolve(Module['storageTurn']).then(readSavedProgress);
  });

  function readSavedProgress() {
    var answered = false;
    function readIn(error) {
      if (answered) return;
      answered = true;
      if (error) unusable('saved progress cannot be read from this browser: ' + error);
      removeRunDependency('saved-progress');
    }
    // Emscripten's IndexedDB layer stops the whole program when there is none.
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      readIn('this browser has no IndexedDB');
      return;
    }
    setTimeout(function () { readIn('no answer from IndexedDB in ' + kAnswerWaitMs / 1000 + ' s'); }, kAnswerWaitMs);
    try {
      FS.syncfs(true, readIn);
    } catch (e) {
      readIn(e);
    }
  }

  var copying = false;
  var again = false;
  Module['savedCopies'] = 0;
  Module['persistWritableFolder'] = function () {
    if (!usable) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        unusable('progress not saved in this browser: ' + error);
        return;
      }
      Module['savedCopies']++;
      if (Module['onProgressSaved']) Module['onProgressSaved']();
      if (again) {
        again = false;
        Module['persistWritableFolder']();
      }
    });
  };
})();
