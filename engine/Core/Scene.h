#pragma once
// A loaded scene: the objects it owns in creation order and its root objects in
// sibling order. Scenes are made by the builder registered with the scene manager.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_name; }
  int BuildIndex() const { return m_buildIndex; }
  // Loaded and live: its objects receive callbacks.
  bool IsLoaded() const { return m_live; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return m_roots; }
  std::size_t ObjectCount() const { return m_objects.size(); }
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;
  friend class WorldImpl;
  friend class Resources;
  void AddRoot(GameObject* object, int index = -1);
  void RemoveRoot(GameObject* object);
  void Own(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);

  std::string m_name;
  int m_buildIndex;
  bool m_live = false;
  bool m_unloading = false;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_roots;
};

}  // namespace Engine
