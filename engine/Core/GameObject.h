#pragma once
// A scene object: a name, an active flag, a transform and components. Objects are
// owned by their scene (or, for templates, by the resource registry); code holds
// raw pointers for the frame or Engine::Ref across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"

namespace Engine {

class Scene;

// `c` as a T, or null when its class is not T nor derived from it: what
// dynamic_cast gives, without its search of the class tree after the first
// time a class is asked about (GCC's compares the classes' names as text).
// Each T keeps the answers for the component classes it was asked about.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);
  } else {
    const std::type_info* type = &typeid(*c);
    if (type == &typeid(T)) return static_cast<T*>(c);
    struct Answer {
      const std::type_info* type;
      bool is;
    };
    static constexpr int kKept = 32;
    static Answer s_answers[kKept];
    static int s_count = 0;
    for (int i = 0; i < s_count; ++i)
      if (s_answers[i].type == type) return s_answers[i].is ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    if (s_count < kKept) s_answers[s_count++] = {type, t != nullptr};
    return t;
  }
}

class GameObject final : public Object {
 public:
  // Creates an object in `scene` (the scene being built, else the active one),
  // under `parent` when given (then in the parent's scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Transform* transform() const { return m_transform; }
  Scene* scene() const { return m_scene; }

  bool ActiveSelf() const { return m_activeSelf; }
  // Active itself, its parents active and its scene live. Kept until anything
  // that could change it changes (see HierarchyChanged).
  bool ActiveInHierarchy() const {
    if (m_activeEpoch == s_hierarchyEpoch) return m_activeInHierarchy;
    return ComputeActiveInHierarchy();
  }
  void SetActive(bool active);

  int Layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return m_tag == tag; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    c->m_frameWork = Component::FrameWorkOf<T>();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  // Replaces the plain transform by a derived one (a UI rectangle) right after creation.
  template <class T>
  T* ReplaceTransform() {
    auto t = std::make_unique<T>();
    T* raw = t.get();
    t->m_frameWork = Component::FrameWorkOf<T>();
    ReplaceTransformImpl(std::move(t), true);
    return raw;
  }

  bool IsDestroyRequested() const { return m_destroyRequested; }

  // Goes up whenever objects are created, destroyed or moved between scenes,
  // or components are added or removed: the frame loop's lists of per-frame
  // work are made again then.
  static std::uint64_t StructureEpoch() { return s_structureEpoch; }
  // Goes up whenever an active flag, a parent, an object's scene or a scene's
  // live state changes.
  static std::uint64_t HierarchyEpoch() { return s_hierarchyEpoch; }

 protected:
  void RequestDestroy() override;

 private:
  friend class Scene;
  friend class World;
  friend class WorldImpl;
  friend class Component;
  friend class Transform;
  friend class Resources;
  friend GameObject* Instantiate(const GameObject* original, Transform* parent,
                                 bool worldPositionStays);

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  // `keepPlacement`: the new transform takes the old one's local placement
  // (a fresh one does; a copy made by Instantiate brings its own).
  void ReplaceTransformImpl(std::unique_ptr<Transform> t, bool keepPlacement);
  // Brings every component in line with the object's active-in-hierarchy state.
  void RefreshActivation();
  void RefreshActivationRecursive();
  void SetSceneRecursive(Scene* scene);
  bool ComputeActiveInHierarchy() const;
  // Every cached active-in-hierarchy state is stale: called by whatever changes
  // an active flag, a parent, an object's scene or a scene's live state.
  static void HierarchyChanged() {
    ++s_hierarchyEpoch;
    LayoutInputs::Changed();
  }
  static void StructureChanged() {
    ++s_structureEpoch;
    LayoutInputs::Changed();
  }

  static inline std::uint64_t s_hierarchyEpoch = 1;
  static inline std::uint64_t s_structureEpoch = 1;

  std::vector<std::unique_ptr<Component>> m_components;
  Transform* m_transform = nullptr;
  Scene* m_scene = nullptr;
  bool m_activeSelf = true;
  bool m_destroyRequested = false;
  int m_layer = 0;
  std::string m_tag = "Untagged";
  mutable std::uint64_t m_activeEpoch = 0;
  mutable bool m_activeInHierarchy = false;
};

// Copies `original` and its children, with copies of their components whose
// internal references point into the copy. The copy goes under `parent`, or to
// the root of the active scene. Throws when a component cannot be copied.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(originalComponent->gameObject(), parent, false);
  return copy->GetComponent<T>();
}

template <class T>
T* Component::GetComponent() const {
  return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (std::size_t i = 0; i < m_transform->ChildCount(); ++i)
    if (auto* t =
            m_transform->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
      return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (std::size_t i = 0; i < m_transform->ChildCount(); ++i)
    for (T* t : m_transform->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive))
      out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = m_transform; t; t = t->Parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace Engine
