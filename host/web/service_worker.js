// The static site's service worker: keeps one build's files for offline play.
// Installing fetches every versioned file of its build and the build's own
// index.html into a cache named after the build; activating deletes every
// other build's cache. The page is asked for from the network first (so a new
// build is seen at once) and from the cache when offline; versioned files,
// whose names change with their contents, come from the cache. A page of one
// build therefore never loads another build's files.
'use strict';

const build = self.pobblewickBuild;  // {version, files}: written in by the site build
const cacheName = 'pobblewick-' + build.version;
const page = 'index.html';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await cache.addAll(build.files);
    // Only this build's page: one deployed since would name other files.
    const response = await fetch(page, {cache: 'no-cache'});
    const text = await response.clone().text();
    if (!response.ok || !text.includes(build.version)) throw new Error('index.html is not of build ' + build.version);
    await cache.put(page, response);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('pobblewick-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(async () => (await caches.open(cacheName)).match(page)));
    return;
  }
  event.respondWith((async () => (await caches.match(request, {ignoreSearch: true})) || fetch(request))());
});
