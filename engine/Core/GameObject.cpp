#include "engine/Core/GameObject.h"

#include <stdexcept>

#include "engine/Core/Scene.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->m_frameWork = Component::FrameWorkOf<Transform>();
  t->m_gameObject = this;
  m_transform = t.get();
  m_components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, Scene* scene) {
  Scene* target = parent ? parent->gameObject()->scene() : (scene ? scene : World::CreationScene());
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  target->Own(std::move(owned));
  HierarchyChanged();
  if (parent) {
    go->m_transform->m_parent = parent;
    parent->m_children.push_back(go->m_transform);
  } else {
    target->AddRoot(go);
  }
  return go;
}

bool GameObject::ComputeActiveInHierarchy() const {
  bool active = false;
  if (m_activeSelf) {
    const Transform* p = m_transform->m_parent;
    active = p ? p->gameObject()->ActiveInHierarchy() : (m_scene && m_scene->m_live);
  }
  m_activeInHierarchy = active;
  m_activeEpoch = s_hierarchyEpoch;
  return active;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  HierarchyChanged();
  RefreshActivationRecursive();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->m_gameObject = this;
  m_components.push_back(std::move(c));
  StructureChanged();
  if (!ActiveInHierarchy()) return;
  raw->m_awoken = true;
  raw->Awake();
  if (raw->m_enabled && !raw->m_enabledCalled && ActiveInHierarchy() && !raw->m_destroyed) {
    raw->m_enabledCalled = true;
    raw->OnEnable();
    World::QueueStart(raw);
  }
}

void GameObject::ReplaceTransformImpl(std::unique_ptr<Transform> t, bool keepPlacement) {
  if (m_transform->m_parent || !m_transform->m_children.empty())
    throw std::logic_error(
        "ReplaceTransform: only right after creation, before children are added");
  t->m_gameObject = this;
  if (keepPlacement) {
    t->m_localPosition = m_transform->m_localPosition;
    t->m_localRotation = m_transform->m_localRotation;
    t->m_localScale = m_transform->m_localScale;
    t->Touch();
  }
  m_transform = t.get();
  m_components[0] = std::move(t);
  StructureChanged();
  HierarchyChanged();
}

void GameObject::RefreshActivation() {
  bool active = ActiveInHierarchy();
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (c->m_destroyed) continue;
    if (active) {
      if (!c->m_awoken) {
        c->m_awoken = true;
        c->Awake();
        if (!ActiveInHierarchy()) return;  // Awake switched the object off
      }
      if (c->m_enabled && !c->m_enabledCalled) {
        c->m_enabledCalled = true;
        c->OnEnable();
        if (!c->m_started) World::QueueStart(c);
      }
    } else {
      if (c->m_enabledCalled) {
        c->m_enabledCalled = false;
        c->OnDisable();
      }
      World::StopRoutinesOf(c);
    }
  }
}

void GameObject::RefreshActivationRecursive() {
  RefreshActivation();
  // Children may be re-parented by callbacks: walk a copy.
  std::vector<Transform*> children = m_transform->m_children;
  for (Transform* child : children)
    if (child->m_parent == m_transform) child->gameObject()->RefreshActivationRecursive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  Scene* old = m_scene;
  if (old && old != scene) {
    auto owned = old->Release(this);
    if (owned) scene->Own(std::move(owned));
  }
  m_scene = scene;
  HierarchyChanged();
  for (Transform* child : m_transform->m_children) child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::RequestDestroy() {
  if (m_destroyRequested) return;
  m_destroyRequested = true;
  World::QueueDestroy(this);
}

}  // namespace Engine
