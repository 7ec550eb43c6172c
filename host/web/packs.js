// The game's data files: data.json says which file of /assets lies where in
// which pack. The first pack (the splash picture) holds the game's
// start; the others follow one at a time in their order while it plays, each
// written into /assets as it arrives and told to the game, which waits for a
// screen's files before it shows that screen.
'use strict';

window.pobblewickPacks = {
  // download(name, counted, size) gives a file's bytes; fail(line) tells a failure.
  // allBeforeStart: every pack holds the start (a play that must match frame for frame).
  create(download, fail, allBeforeStart) {
    let table = null;
    let before = null;  // the packs the start waits for, with their bytes
    let holding = false;

    function place(pack, bytes) {
      for (const [path, start, end] of pack.files) {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes.subarray(start, end), {canOwn: true});
      }
    }
    function told(e) {
      fail(e.message);
      throw e;
    }
    function release() {
      before.then((arrived) => {
        for (const {pack, bytes} of arrived) place(pack, bytes);
        removeRunDependency('first data');
      }, () => {});
    }

    return {
      loadFirst(progress) {
        table = download('data.json', false).then((bytes) => JSON.parse(new TextDecoder().decode(bytes))).catch(told);
        before = table.then((data) => {
          const needed = allBeforeStart ? data.packs : data.packs.slice(0, 1);
          for (const pack of needed) progress.expect(pack.size);
          return Promise.all(needed.map((pack) => download(pack.file, true, pack.size).then((bytes) => ({pack, bytes}))));
        }).catch(told);
        Module['filesStillArriving'] = !allBeforeStart;
        if (holding) release();
      },
      // Run before the game's start: it waits for the first pack.
      holdStart() {
        FS.mkdir('/pictures');
        holding = true;
        addRunDependency('first data');
        if (before) release();
      },
      // The later packs in order, each placed as it arrives and counted anew on
      // the bar (shown while the game waits for them); settles when all are in.
      async loadLater(progress) {
        const data = await table;
        const later = allBeforeStart ? [] : data.packs.slice(1);
        progress.restart(later.reduce((sum, pack) => sum + pack.size, 0));
        for (const [i, pack] of later.entries()) {
          const bytes = await download(pack.file, true, pack.size).catch(told);
          place(pack, bytes);
          if (i === later.length - 1) Module['filesStillArriving'] = false;
          Module['_pobblewick_files_arrived']();
        }
      },
    };
  },
};
