// The offline copy of the page: at the first visit every file the game needs is kept
// in one cache named by this build, and served from there ever after, so the page
// reloads and plays without a network. The build's name changes whenever any file
// does: the browser then installs this worker anew, which fills a fresh cache whole
// before it takes over and drops every older one, so one page never mixes two builds.
'use strict';
var kBuild = '@PINEFALL_WEB_BUILD@';
var kCache = 'pinefall-' + kBuild;
var kFiles = ['./', 'index.html', 'page.js', 'page.css', 'pinefall.js', 'pinefall.wasm',
              'pinefall.data'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    // Past the browser's own cache: it may still hold an older build's file.
    return cache.addAll(kFiles.map(function (file) {
      return new Request(file, {cache: 'reload'});
    }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('pinefall-') === 0 && name !== kCache;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The page's own files from the cache (the page itself by its folder's address too);
// anything else, such as the licences, from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
