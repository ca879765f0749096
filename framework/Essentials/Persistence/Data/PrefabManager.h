#pragma once
// The templates saved objects can be re-created from, by template id.

#include <map>
#include <memory>
#include <string>

#include "framework/Essentials/Persistence/Data/PersistenceSettings.h"
#include "framework/Essentials/Persistence/Data/PrefabManagerElement.h"
#include "framework/Essentials/Persistence/Json.h"

namespace Essentials::Persistence::Data {

class PrefabManager {
 public:
  // Takes every PrefabManagerElement of the settings' element folder in the
  // resources. Two elements with one id throw std::invalid_argument.
  explicit PrefabManager(const PersistenceSettings& settings);

  // A copy of the template named by the record's "prefabId", named `jsonKey`,
  // with its PersistentGameObject's id set to `jsonKey` and the record loaded;
  // null when no template has that id.
  Engine::GameObject* InstantiatePrefab(const std::string& jsonKey, const Json& objectJson) const;

  std::size_t Count() const { return m_prefabHash.size(); }

 private:
  std::map<std::string, std::shared_ptr<PrefabManagerElement>> m_prefabHash;
};

}  // namespace Essentials::Persistence::Data
