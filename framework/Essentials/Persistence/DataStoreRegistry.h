#pragma once
// Every store class of the program, registered by class at start-up (before
// the first scene). The save manager makes one store of each; classes
// registered after it was created are announced through OnStoreRegistered.

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "framework/Essentials/Persistence/StoreType.h"

namespace Essentials::Persistence {

class DataStoreRegistry {
 public:
  using Registry = std::vector<std::pair<std::string, const StoreType*>>;

  // Adds S under its store key, then tells OnStoreRegistered. Registering a
  // class twice throws std::invalid_argument (a duplicate key).
  template <class S>
  static void AddStoreToRegistry() {
    AddStoreToRegistry(StoreType::Of<S>());
  }
  static void AddStoreToRegistry(const StoreType& type);

  // In registration order.
  static const Registry& GetRegisteredStores();
  static bool IsRegistered(const StoreType& type);
  static std::string TypeToString(const StoreType& type) { return type.Key(); }

  // Starts with one callback that does nothing.
  static Engine::CallbackList<void(const StoreType&)>& OnStoreRegistered();

  // Tests only: an empty registry and the starting callback list.
  static void ResetForTests();
};

}  // namespace Essentials::Persistence
