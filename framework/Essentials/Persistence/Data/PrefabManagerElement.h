#pragma once
// Names the template a saved object is re-created from: an id (the record's
// "prefabId") and the template's resource path. Elements are data assets in
// the resource folder of PersistenceSettings::m_prefabElementFolder.

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/ScriptableObject.h"

namespace Essentials::Persistence::Data {

class PrefabManagerElement : public Engine::ScriptableObject {
 public:
  PrefabManagerElement() = default;
  PrefabManagerElement(std::string id, std::string templatePath) {
    SetPrefab(std::move(id), std::move(templatePath));
  }

  const std::string& Id() const { return m_id; }
  // The template object, or null when the resources hold none at the path.
  Engine::GameObject* GameObject() const { return Engine::Resources::LoadTemplate(m_gameObject); }
  const std::string& TemplatePath() const { return m_gameObject; }

  void SetPrefab(std::string newId, std::string templatePath) {
    m_id = std::move(newId);
    m_gameObject = std::move(templatePath);
  }
  void UpdateId(std::string newId) { m_id = std::move(newId); }

 private:
  std::string m_id;
  std::string m_gameObject;  // resource path of the template
};

}  // namespace Essentials::Persistence::Data
