// The game's service worker: after one visit the game starts from what it
// keeps, with or without a network, and each file is downloaded once.
//
// Two caches. The app shell (the page, its manifest and icons) has one per
// build, named by the build stamp that web/tools/page.py puts in this file.
// The game's module and content live in one cache, "juros-files", under names
// that hold a hash of their content, so a file that did not change between
// builds is never fetched again.
//
// - First visit: the page waits for this worker before it fetches the game,
//   so its one fetch of each file passes through here and is kept.
// - Every start: the shell comes from the cache at once, the network never
//   waited for (a network that accepts and never answers cannot hold the game
//   up); the browser looks for a new sw.js behind it.
// - A new build: its worker installs while the old build plays, fetching the
//   new shell and only the module files it does not have; it then takes over
//   and drops what the new build no longer names. The next start is the new
//   build; the page hears of it ("juros-updated").
// Whatever the worker fetches itself has a time limit, so a stalled network
// fails an install (the browser tries again later) instead of hanging it.
'use strict';
var BUILD = '{{BUILD}}';
var SHELL_CACHE = 'juros-' + BUILD;
var FILES_CACHE = 'juros-files';
var SHELL = ['index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
             'icon-maskable-512.png'];
var FILES = ['{{JS}}', '{{WASM}}', '{{DATA}}'];
var SHELL_LIMIT_MS = 15000;
var FILE_LIMIT_MS = 120000;

function fetchWithin(request, ms) {
  var stop = new AbortController();
  var timer = setTimeout(function () { stop.abort(); }, ms);
  return fetch(request, { signal: stop.signal }).then(function (response) {
    clearTimeout(timer);
    if (!response.ok) throw new Error(request.url + ': HTTP ' + response.status);
    return response;
  }, function (e) {
    clearTimeout(timer);
    throw e;
  });
}

// The module files this build names and the cache lacks.
function keepFiles() {
  return caches.open(FILES_CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (name) {
      return cache.match(name, { ignoreVary: true }).then(function (found) {
        if (found) return null;
        return fetchWithin(new Request(name), FILE_LIMIT_MS).then(function (response) {
          return cache.put(name, response);
        });
      });
    }));
  });
}

// The page of this build in the shell cache. On a first visit the page the
// pupil opened is this build's, and the browser still holds it: taken from
// the browser's cache ('force-cache'), it is not downloaded a second time.
function keepPage(url) {
  return caches.open(SHELL_CACHE).then(function (cache) {
    return cache.match('index.html', { ignoreVary: true }).then(function (found) {
      if (found) return null;
      return fetch(new Request(url, { cache: 'force-cache' })).then(function (response) {
        return response.clone().text().then(function (text) {
          if (response.ok && text.indexOf("var BUILD = '" + BUILD + "'") >= 0)
            return cache.put('index.html', response);
          return fetchWithin(new Request('index.html', { cache: 'no-cache' }), SHELL_LIMIT_MS)
            .then(function (fresh) { return cache.put('index.html', fresh); });
        });
      });
    });
  });
}

self.addEventListener('install', function (event) {
  var update = !!self.registration.active;
  // A first visit's page comes with the page's request to keep the game
  // (below); an update's page is a new one, fetched now.
  var shell = update ? SHELL : SHELL.filter(function (name) { return name !== 'index.html'; });
  event.waitUntil(caches.open(SHELL_CACHE).then(function (cache) {
    // 'no-cache': the browser asks the server whether its copy is still the
    // one, so what the page itself loaded a moment ago is not sent again.
    return Promise.all(shell.map(function (name) {
      return fetchWithin(new Request(name, { cache: 'no-cache' }), SHELL_LIMIT_MS)
        .then(function (response) { return cache.put(name, response); });
    }));
  }).then(function () {
    // A first visit's page fetches the module through this worker; an update
    // fetches what changed now, while the old build still plays.
    return update ? keepFiles() : null;
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('juros-') === 0 && n !== SHELL_CACHE && n !== FILES_CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () {
    return caches.open(FILES_CACHE);
  }).then(function (cache) {
    return cache.keys().then(function (requests) {
      return Promise.all(requests.filter(function (r) {
        return FILES.indexOf(new URL(r.url).pathname.split('/').pop()) < 0;
      }).map(function (r) { return cache.delete(r); }));
    });
  }).then(function () {
    return self.clients.claim();
  }).then(function () {
    return self.clients.matchAll({ type: 'window' });
  }).then(function (clients) {
    clients.forEach(function (client) { client.postMessage({ type: 'juros-updated', build: BUILD }); });
  }));
});

// The page asks, once the game runs, that this build's files be kept (they
// are, when its fetches came through here; a page that could not wait for
// the worker fetched them past it).
self.addEventListener('message', function (event) {
  if (!event.data || event.data.type !== 'juros-keep') return;
  var source = event.source;
  event.waitUntil(keepPage(event.data.url).then(keepFiles).then(function () {
    source.postMessage({ type: 'juros-kept', build: BUILD });
  }, function (e) {
    source.postMessage({ type: 'juros-keep-failed', build: BUILD, error: String(e) });
  }));
});

function fromShell(name) {
  return caches.open(SHELL_CACHE).then(function (cache) { return cache.match(name, { ignoreVary: true }); });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;  // the level service and links: the network's
  var name = url.pathname.split('/').pop();
  if (request.mode === 'navigate') name = 'index.html';
  if (FILES.indexOf(name) >= 0) {
    // A module file: kept for ever under its name; a miss is fetched once
    // and kept on its way to the page.
    event.respondWith(caches.open(FILES_CACHE).then(function (cache) {
      return cache.match(name, { ignoreVary: true }).then(function (found) {
        if (found) return found;
        return fetch(request).then(function (response) {
          if (response.ok) {
            var copy = response.clone();
            event.waitUntil(cache.put(name, copy).catch(function () {}));
          }
          return response;
        });
      });
    }));
    return;
  }
  if (SHELL.indexOf(name) >= 0) {
    event.respondWith(fromShell(name).then(function (found) {
      return found || fetch(request);
    }));
  }
  // Anything else (sw.js itself, build.json) is the network's.
});
