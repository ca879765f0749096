#include "engine/Core/PersistentStorage.h"

#include "engine/Core/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdint>

// The data folder is an IDBFS mount. Once the saved data has been read from
// IndexedDB, Emscripten's file system is wrapped where the program changes it
// (close after writing, rename, unlink, rmdir, mkdir): a change under the
// folder schedules one IndexedDB write for after the current frame, and changes
// made while one is running schedule the next, so one write runs at a time and
// the last one holds the newest state. (Wrapping before the read would turn
// the read's own files into changes and start a write while it runs.) The
// first change asks the browser to keep the site's storage when the phone runs
// short of space. Module.jurosStorage shows the state to the page and tests.
// clang-format off
EM_JS(void, juros_storage_mount, (const char* path, int ready), {
  var root = UTF8ToString(path);
  FS.mkdirTree(root);
  FS.mount(IDBFS, {}, root);
  var state = Module.jurosStorage = {
    root: root, syncing: false, pending: false, changes: 0, writes: 0, error: null,
    overlaps: 0, persisted: null
  };
  var running = 0;  // syncfs calls in flight, counted to show there is never more than one
  var under = function(p) { return typeof p === 'string' && (p === root || p.indexOf(root + '/') === 0); };
  var sync = function() {
    if (state.syncing) { state.pending = true; return; }
    state.pending = false;
    state.syncing = true;
    if (++running > 1) state.overlaps++;
    FS.syncfs(false, function(err) {
      running--;
      state.syncing = false;
      if (err) {
        state.error = String(err);
        state.pending = true;
        console.warn('Storage: cannot write the data folder to IndexedDB: ' + err);
      } else {
        state.writes++;
        state.error = null;
      }
      if (state.pending) setTimeout(sync, err ? 1000 : 0);
    });
  };
  var scheduled = false;
  var keep = function() {
    var storage = navigator.storage;
    if (!storage || !storage.persist) { state.persisted = 'unavailable'; return; }
    state.persisted = 'asked';
    storage.persist().then(function(granted) {
      state.persisted = granted ? 'granted' : 'denied';
    }).catch(function(e) { state.persisted = 'failed: ' + e; });
  };
  var changed = function(p) {
    if (!under(p)) return;
    if (state.changes++ === 0) keep();
    state.pending = true;
    if (scheduled) return;
    scheduled = true;
    setTimeout(function() { scheduled = false; sync(); }, 0);
  };
  state.flush = function() {
    if (Module.jurosBeforeFlush) dynCall('v', Module.jurosBeforeFlush, []);
    if (state.pending || state.syncing) sync();
  };
  var watch = function() {
    var close = FS.close;
    FS.close = function(stream) {
      var path = stream.path;
      var writing = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      close(stream);
      if (writing) changed(path);
    };
    var rename = FS.rename;
    FS.rename = function(from, to) { rename(from, to); changed(from); changed(to); };
    ['unlink', 'rmdir', 'mkdir'].forEach(function(name) {
      var original = FS[name];
      FS[name] = function(p) {
        var result = original.apply(FS, arguments);
        changed(p);  // the system calls pass absolute paths
        return result;
      };
    });
  };
  running++;
  FS.syncfs(true, function(err) {
    running--;
    if (err) console.warn('Storage: cannot read the saved data from IndexedDB: ' + err);
    watch();
    dynCall('v', ready, []);
  });
});
EM_JS(int, juros_storage_busy, (), {
  var s = Module.jurosStorage;
  return s && (s.pending || s.syncing) ? 1 : 0;
});
EM_JS(void, juros_storage_flush, (), {
  if (Module.jurosStorage) Module.jurosStorage.flush();
});
EM_JS(void, juros_storage_before_flush, (int callback), {
  Module.jurosBeforeFlush = callback || null;
});
// clang-format on

namespace Engine {

void PersistentStorage::Mount(void (*ready)()) {
  // The page calls `ready` through the module's table of functions.
  juros_storage_mount(Application::PersistentDataPath().c_str(),
                      static_cast<int>(reinterpret_cast<std::intptr_t>(ready)));
}

bool PersistentStorage::Busy() {
  return juros_storage_busy() != 0;
}

void PersistentStorage::Flush() {
  juros_storage_flush();
}

void PersistentStorage::SetBeforeFlush(void (*callback)()) {
  juros_storage_before_flush(static_cast<int>(reinterpret_cast<std::intptr_t>(callback)));
}

}  // namespace Engine

#else

namespace Engine {

void PersistentStorage::Mount(void (*ready)()) {
  Application::PersistentDataPath();  // creates the folder
  ready();
}

bool PersistentStorage::Busy() {
  return false;
}

void PersistentStorage::Flush() {}

void PersistentStorage::SetBeforeFlush(void (*)()) {}

}  // namespace Engine

#endif
