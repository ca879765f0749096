#include "framework/Essentials/Persistence/DataStoreRegistry.h"

#include <stdexcept>

namespace Essentials::Persistence {

namespace {

void NothingToDo(const StoreType&) {}

struct State {
  State() { onStoreRegistered.Add(&NothingToDo); }
  DataStoreRegistry::Registry m_registry;
  Engine::CallbackList<void(const StoreType&)> onStoreRegistered;
};

State& S() {
  // Never destroyed: statics of other files may unsubscribe at exit.
  static State* s_state = new State();
  return *s_state;
}

}  // namespace

void DataStoreRegistry::AddStoreToRegistry(const StoreType& type) {
  for (const auto& [key, registered] : S().m_registry)
    if (key == type.Key())
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  key);
  S().m_registry.emplace_back(type.Key(), &type);
  S().onStoreRegistered.Invoke(type);
}

const DataStoreRegistry::Registry& DataStoreRegistry::GetRegisteredStores() {
  return S().m_registry;
}

bool DataStoreRegistry::IsRegistered(const StoreType& type) {
  for (const auto& [key, registered] : S().m_registry)
    if (key == type.Key()) return true;
  return false;
}

Engine::CallbackList<void(const StoreType&)>& DataStoreRegistry::OnStoreRegistered() {
  return S().onStoreRegistered;
}

void DataStoreRegistry::ResetForTests() {
  S().m_registry.clear();
  S().onStoreRegistered.Clear();
  S().onStoreRegistered.Add(&NothingToDo);
}

}  // namespace Essentials::Persistence
