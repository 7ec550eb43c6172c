// The game's writable folder (/data) kept in the browser's IndexedDB: read in
// before the game starts, copied back after every store flush. Each copy is
// one IndexedDB transaction holding the files as they are on disk, and the
// store writes a temporary file and renames it over the old one, so the
// saved copy is always the last complete store. Copies never overlap: a flush
// during a copy starts another once it is done.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (error) {
    if (error) console.log('pobblewick: saved progress cannot be read from this browser: ' + error);
    removeRunDependency('saved-progress');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module['savedCopies'] = 0;
  Module['persistWritableFolder'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.log('pobblewick: progress not saved in this browser: ' + error);
      else Module['savedCopies']++;
      if (again) {
        again = false;
        Module['persistWritableFolder']();
      }
    });
  };
})();
