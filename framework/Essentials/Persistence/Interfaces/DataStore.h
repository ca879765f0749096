#pragma once
// One kind of saved game state: turns it into one section of the save file (a
// JSON object) and back. Every concrete store has a constructor that takes the
// SaveManager, and two static names that make its store key:
//   static constexpr const char* kStoreClassName = "Namespace.Class";
//   static constexpr const char* kStoreModuleName = "Module";

#include "framework/Essentials/Persistence/Interfaces/ISerializable.h"

namespace Essentials::Persistence {
class SaveManager;
}

namespace Essentials::Persistence::Interfaces {

class DataStore : public ISerializable {
 public:
  explicit DataStore(SaveManager& saveManager) : saveManager(&saveManager) {}
  ~DataStore() override = default;
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  // The section as last loaded or saved; null when a load handed none.
  const Json& Cache() const { return dataStoreCache; }
  SaveManager& Manager() const { return *saveManager; }

 protected:
  Json dataStoreCache = Json::object();
  SaveManager* saveManager;
};

}  // namespace Essentials::Persistence::Interfaces
