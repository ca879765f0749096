#pragma once
// Where the persistent data folder is kept. On the desktop the folder is on disk
// and there is nothing to do. In a browser the folder is in memory and kept in
// the page's IndexedDB: Mount() loads it before the game starts, and every
// change to a file in it (a write, a rename, a removal) is written through to
// IndexedDB right after the frame that made it. A file reaches IndexedDB whole
// or not at all, so a save that never leaves a broken file on disk leaves none
// in the browser either.

#include <string>

namespace Engine {

class PersistentStorage {
 public:
  // Makes the data folder ready, then calls `ready`: at once on the desktop,
  // in a browser once IndexedDB has answered (from the browser's event loop).
  static void Mount(void (*ready)());
  // Browser: whether changes are waiting to reach IndexedDB, or being written.
  static bool Busy();
  // Browser: starts writing what changed now (the page calls it when hidden).
  static void Flush();
  // Browser: `callback` runs first whenever the page asks for that write
  // (hidden, left), so writes still held elsewhere get into it.
  static void SetBeforeFlush(void (*callback)());
};

}  // namespace Engine
