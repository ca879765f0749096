// The game's service worker: after one visit the game starts with no network.
// Every build has its own cache, named by the build stamp that Page.cmake puts
// in this file, so a new build served makes the browser install this worker
// afresh; it fetches the new build's files, takes over and drops the old
// caches. The page itself is asked from the network first (a new build shows
// on the next start while online) and from the cache when offline; the
// build's files carry the stamp in their address and never change, so they
// come from the cache first.
'use strict';
var BUILD = '{{BUILD}}';
var CACHE = 'juros-' + BUILD;
var FILES = [
  './', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
  'juros.js?v=' + BUILD, 'juros.wasm?v=' + BUILD, 'juros.data?v=' + BUILD
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('juros-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function fromCache(request) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: false });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;  // the level service and links: the network's
  if (request.mode === 'navigate') {
    // The page: the network's newest, the cached one without a network.
    event.respondWith(fetch(request).catch(function () {
      return fromCache('index.html').then(function (r) { return r || Response.error(); });
    }));
    return;
  }
  event.respondWith(fromCache(request).then(function (cached) {
    return cached || fetch(request);
  }));
});
