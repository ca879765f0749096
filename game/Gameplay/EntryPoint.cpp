/*
 * Registers the store classes once, so that later code can get them by type.
 */
#include "game/Gameplay/EntryPoint.h"

#include "framework/Essentials/Persistence/DataStoreRegistry.h"
#include "framework/Essentials/Persistence/GameObjects/GameObjectStore.h"
#include "game/Persistence/CompletedLevelStore.h"
#include "game/Persistence/LevelStore.h"

namespace Gameplay {

void EntryPoint::RegisterStores() {
  using Essentials::Persistence::DataStoreRegistry;
  using Essentials::Persistence::StoreType;
  // LevelStore stands for the whole group: it is added first, and finding it registered skips all
  // three, so a new store belongs below this check with the others.
  if (DataStoreRegistry::IsRegistered(StoreType::Of<Persistence::LevelStore>())) return;
  DataStoreRegistry::AddStoreToRegistry<Persistence::LevelStore>();
  DataStoreRegistry::AddStoreToRegistry<Essentials::Persistence::GameObjects::GameObjectStore>();
  DataStoreRegistry::AddStoreToRegistry<Persistence::CompletedLevelStore>();
}

}  // namespace Gameplay
