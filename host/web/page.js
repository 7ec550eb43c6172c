// What makes the page a tablet app around the game: its shape kept when the
// window turns, the canvas in device pixels, the screen kept awake in play,
// the saved progress kept from eviction, and the files kept for offline play.
'use strict';

window.pobblewickPage = {
  // The largest canvas, in device pixels, that a tablet still draws smoothly.
  maxDevicePixels: 2732 * 2048,

  // Within the design's orientation the game fills the window (the exact fit
  // it asks for); turned the other way, the design shows whole at its own
  // aspect, centred on the background. The game's window follows the box.
  keepShape(canvas, portrait) {
    const design = portrait ? {width: 768, height: 1024} : {width: 1024, height: 768};
    const box = () => {
      const width = window.innerWidth, height = window.innerHeight;
      if ((width >= height) === (design.width >= design.height)) return {left: 0, top: 0, width, height};
      const scale = Math.min(width / design.width, height / design.height);
      const w = Math.round(design.width * scale), h = Math.round(design.height * scale);
      return {left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h};
    };
    const place = () => {
      const b = box();
      const whole = b.width === window.innerWidth && b.height === window.innerHeight;
      canvas.style.left = b.left + 'px';
      canvas.style.top = b.top + 'px';
      canvas.style.width = whole ? '' : b.width + 'px';
      canvas.style.height = whole ? '' : b.height + 'px';
      let ratio = window.devicePixelRatio || 1;
      ratio = Math.max(1, Math.min(ratio, Math.sqrt(this.maxDevicePixels / (b.width * b.height))));
      const game = window.Module;
      if (game && game['_pobblewick_resize_window'])
        game['_pobblewick_resize_window'](Math.round(b.width * ratio), Math.round(b.height * ratio));
      return b;
    };
    this.startBox = place();
    this.placeCanvas = place;
    window.addEventListener('resize', place);
    // An installed page may hold the design's orientation where the browser allows it.
    const lock = screen.orientation && screen.orientation.lock;
    if (lock && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches)
      screen.orientation.lock(portrait ? 'portrait' : 'landscape').catch(() => {});
  },

  // The screen stays awake while the game shows; the lock is let go when the
  // page is hidden and taken again when it shows.
  whileInPlay() {
    if (!navigator.wakeLock) return;
    let lock = null;
    const take = () => {
      if (document.visibilityState !== 'visible' || lock) return;
      navigator.wakeLock.request('screen').then((l) => {
        lock = l;
        lock.addEventListener('release', () => { lock = null; });
      }, (e) => console.log('pobblewick: the screen may dim: ' + e.message));
    };
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') take();
      else if (lock) lock.release();
    });
    take();
  },

  // Once the child has played (progress saved after the first touch), the
  // browser is asked not to evict the saved progress.
  keepStorage() {
    if (this.storageAsked || !navigator.storage || !navigator.storage.persist) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    this.storageAsked = true;
    navigator.storage.persist().then((kept) => console.log('pobblewick: saved progress ' +
        (kept ? 'kept by the browser' : 'may be cleared by the browser when space runs low')));
  },

  // The static site's service worker keeps this build's files for offline play.
  keepOffline(site) {
    if (!site.serviceWorker || !navigator.serviceWorker) return;
    navigator.serviceWorker.register(site.serviceWorker).then(
        () => console.log('pobblewick: kept for offline play'),
        (e) => console.log('pobblewick: not kept for offline play: ' + e.message));
  },
};
