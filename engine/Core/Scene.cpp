#include "engine/Core/Scene.h"

#include <algorithm>

#include "engine/Core/GameObject.h"

namespace Engine {

Scene::~Scene() = default;

void Scene::AddRoot(GameObject* object, int index) {
  if (index < 0 || index >= static_cast<int>(m_roots.size())) {
    m_roots.push_back(object);
  } else {
    m_roots.insert(m_roots.begin() + index, object);
  }
}

void Scene::RemoveRoot(GameObject* object) {
  m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), object), m_roots.end());
}

void Scene::Own(std::unique_ptr<GameObject> object) {
  object->m_scene = this;
  m_objects.push_back(std::move(object));
  GameObject::StructureChanged();
  GameObject::HierarchyChanged();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
    if (it->get() == object) {
      std::unique_ptr<GameObject> out = std::move(*it);
      m_objects.erase(it);
      GameObject::StructureChanged();
      GameObject::HierarchyChanged();
      return out;
    }
  }
  return nullptr;
}

}  // namespace Engine
