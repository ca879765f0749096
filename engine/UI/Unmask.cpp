#include "engine/UI/Unmask.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "engine/Render/Camera.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
Vector3 Divide(Vector3 a, Vector3 b) {
  auto safe = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
Vector3 ParentScale(const Transform* t) {
  return t->Parent() ? t->Parent()->LossyScale() : Vector3::One();
}
}  // namespace

RectTransform* Unmask::rectTransform() const {
  return RectTransform::Of(transform());
}

void Unmask::SetFitTarget(Transform* target) {
  m_fitTarget = target;
}

void Unmask::FitTo(RectTransform* target) {
  RectTransform* rt = rectTransform();
  if (!rt || !target) return;
  target->SyncWithParents();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot(target->Pivot());
  rt->SetSizeDelta(target->Size());
  rt->SetPosition(target->Position());
  rt->SetRotation(target->Rotation());
  rt->SetLocalScale(Divide(target->LossyScale(), ParentScale(rt)));
}

void Unmask::FitTo(Transform* target, Vector2 size, Vector3 offset) {
  RectTransform* rt = rectTransform();
  if (!rt || !target) return;
  if (auto* ui = dynamic_cast<RectTransform*>(target)) {
    ui->SyncWithParents();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetPosition(ui->Position() + offset);
    rt->SetRotation(ui->Rotation());
    rt->SetLocalScale(Divide(ui->LossyScale(), ParentScale(rt)));
    return;
  }
  m_worldSize = size;
  m_worldOffset = offset;
  Camera* camera = Camera::Main();
  if (!camera || camera->PixelHeight() <= 0 || camera->OrthographicSize() <= 0) return;
  Vector3 screen = camera->WorldToScreenPoint(target->Position() + offset);
  float pixelsPerUnit = camera->PixelHeight() / (2 * camera->OrthographicSize());
  Vector3 ts = target->LossyScale();
  Vector3 ps = ParentScale(rt);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetLocalScale(Vector3::One());
  rt->SetSizeDelta({ps.x != 0 ? size.x * std::fabs(ts.x) * pixelsPerUnit / ps.x : 0,
                    ps.y != 0 ? size.y * std::fabs(ts.y) * pixelsPerUnit / ps.y : 0});
  rt->SetPosition({screen.x, screen.y, rt->Position().z});
  float turn = target->EulerAngles().z - camera->transform()->EulerAngles().z;
  rt->SetRotation(Quaternion::Euler(0, 0, turn));
}

void Unmask::Refit() {
  Transform* target = m_fitTarget.Get();
  if (!target) return;
  if (auto* ui = dynamic_cast<RectTransform*>(target)) {
    FitTo(ui);
  } else {
    FitTo(target, m_worldSize, m_worldOffset);
  }
}

Rect Unmask::HoleRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->ScreenRect() : Rect();
}

void Unmask::LateUpdate() {
  if (m_fitOnLateUpdate) Refit();
}

void Unmask::RemapReferences(const CloneMap& map) {
  m_fitTarget.Remap(map);
}

}  // namespace Engine
