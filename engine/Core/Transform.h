#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the
// parent/child tree. World values are computed through the parents.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/Math/Math.h"

namespace Engine {

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override = default;

  Vector3 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vector3 p) {
    if (m_rect && !(p == m_localPosition)) RectMoved();
    m_localPosition = p;
    Touch();
  }
  Quaternion LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(Quaternion q) {
    if (m_rect && !(q == m_localRotation)) LayoutInputs::Turned();
    m_localRotation = q;
    Touch();
  }
  Vector3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vector3 s) {
    if (m_rect && !(s == m_localScale)) LayoutInputs::Turned();
    m_localScale = s;
    Touch();
  }
  Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDeg)); }

  // A UI rectangle (a RectTransform), known without a type test.
  bool IsRect() const { return m_rect; }

  // Goes up whenever a transform is made or its placement or parent changes.
  static std::uint64_t ChangeSerial() { return s_changeSerial; }
  // Whether the world placement may have changed since ChangeSerial() was
  // `serial`: this transform's or a parent's placement, or its parent.
  bool ChangedSince(std::uint64_t serial) const {
    for (const Transform* t = this; t; t = t->m_parent)
      if (t->m_changed > serial) return true;
    return false;
  }
  Transform* Parent() const { return m_parent; }
  // With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return m_children.size(); }
  Transform* GetChild(std::size_t index) const { return m_children.at(index); }
  const std::vector<Transform*>& Children() const { return m_children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A direct child by name, or a path "a/b/c" of names.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Root() const;

 protected:
  // A UI rectangle: its placement is an input of the UI layout.
  void MarkAsRect() { m_rect = true; }
  // A UI rectangle's own placement changed: only its tree's layout reads it.
  void RectMoved() const {
    const Transform* root = this;
    while (root->m_parent) root = root->m_parent;
    LayoutInputs::Moved(root);
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class WorldImpl;
  void Touch() { m_changed = ++s_changeSerial; }

  static inline std::uint64_t s_changeSerial = 0;
  std::uint64_t m_changed = ++s_changeSerial;
  bool m_rect = false;
  Vector3 m_localPosition{};
  Quaternion m_localRotation{};
  Vector3 m_localScale{1, 1, 1};
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
};

}  // namespace Engine
