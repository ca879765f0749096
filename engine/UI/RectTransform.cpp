#include "engine/UI/RectTransform.h"

#include "engine/Core/GameObject.h"

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), nullptr,
                                      parent ? parent->gameObject()->scene() : nullptr);
  auto* rt = go->ReplaceTransform<RectTransform>();
  if (parent) rt->SetParent(parent, false);
  return rt;
}

Engine::Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = Of(Parent())) return p->GetRect();
  return {};
}

Vector2 RectTransform::AnchorReference() const {
  Engine::Rect pr = ParentRect();
  Vector2 a = LerpUnclamped(m_anchorMin, m_anchorMax, m_pivot);
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::Size() const {
  Engine::Rect pr = ParentRect();
  return Mul({pr.width, pr.height}, m_anchorMax - m_anchorMin) + m_sizeDelta;
}

Engine::Rect RectTransform::GetRect() const {
  Vector2 size = Size();
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Sync() {
  Vector3 local = LocalPosition();
  if (local.x != m_syncedLocal.x || local.y != m_syncedLocal.y) {
    // Someone moved the transform itself: that is where the pivot is now.
    Vector2 ref = AnchorReference();
    m_anchoredPosition = {local.x - ref.x, local.y - ref.y};
  }
  Apply();
}

void RectTransform::Apply() {
  const Settings now{m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta};
  if (!(now == m_applied)) {
    // Moved only: its own tree's layout is the one to read it.
    Settings moved = m_applied;
    moved.anchoredPosition = m_anchoredPosition;
    if (moved == now)
      RectMoved();
    else
      LayoutInputs::Changed();
    m_applied = now;
  }
  Vector2 want = AnchorReference() + m_anchoredPosition;
  Vector3 local = LocalPosition();
  if (local.x != want.x || local.y != want.y) SetLocalPosition({want.x, want.y, local.z});
  m_syncedLocal = want;
}

void RectTransform::SyncWithParents() {
  if (RectTransform* p = Of(Parent())) p->SyncWithParents();
  Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Sync();
  m_anchorMin = v;
  Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  m_anchorMax = v;
  Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  m_anchorMin = min;
  m_anchorMax = max;
  Apply();
}
void RectTransform::SetPivot(Vector2 v) {
  Sync();
  m_pivot = v;
  Apply();
}
Vector2 RectTransform::AnchoredPosition() {
  Sync();
  return m_anchoredPosition;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  m_anchoredPosition = v;
  Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  m_sizeDelta = v;
  Apply();
}

Vector2 RectTransform::OffsetMin() {
  return AnchoredPosition() - Mul(m_sizeDelta, m_pivot);
}
Vector2 RectTransform::OffsetMax() {
  return AnchoredPosition() + Mul(m_sizeDelta, Vector2{1, 1} - m_pivot);
}
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - OffsetMin();
  m_sizeDelta -= offset;
  m_anchoredPosition += Mul(offset, Vector2{1, 1} - m_pivot);
  Apply();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - OffsetMax();
  m_sizeDelta += offset;
  m_anchoredPosition += Mul(offset, m_pivot);
  Apply();
}
void RectTransform::StretchToParent() {
  Sync();
  m_anchorMin = {0, 0};
  m_anchorMax = {1, 1};
  m_sizeDelta = {0, 0};
  m_anchoredPosition = {0, 0};
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Sync();
  Engine::Rect pr = ParentRect();
  if (axis == 0) {
    m_sizeDelta.x = size - pr.width * (m_anchorMax.x - m_anchorMin.x);
  } else {
    m_sizeDelta.y = size - pr.height * (m_anchorMax.y - m_anchorMin.y);
  }
  Apply();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
  SyncWithParents();
  Engine::Rect r = GetRect();
  corners[0] = TransformPoint({r.x, r.y, 0});
  corners[1] = TransformPoint({r.x, r.YMax(), 0});
  corners[2] = TransformPoint({r.XMax(), r.YMax(), 0});
  corners[3] = TransformPoint({r.XMax(), r.y, 0});
}

Engine::Rect RectTransform::ScreenRect() {
  Vector3 c[4];
  GetWorldCorners(c);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) {
  SyncWithParents();
  Vector3 local = InverseTransformPoint({screen.x, screen.y, Position().z});
  return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
  Vector3 scale = LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // shrunk to nothing
  Vector2 p = ScreenToLocalPoint(screen);
  Engine::Rect r = GetRect();
  return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

}  // namespace Engine
