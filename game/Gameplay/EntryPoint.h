#pragma once
// Runs once when the application starts, before the first scene: registers the
// game's data store classes with the data store registry, in this order:
// LevelStore, GameObjectStore, CompletedLevelStore.

namespace Gameplay {

class EntryPoint {
 public:
  // Later calls do nothing.
  static void RegisterStores();
};

}  // namespace Gameplay
