#include "engine/UI/Graphic.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
  return RectTransform::Of(transform());
}

Canvas* Graphic::GetCanvas() const {
  return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = m_color * m_tint;
  c.a *= m_fadeAlpha * groupAlpha;
  return c;
}

Rect Graphic::DrawRect(float* rotation) const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  rt->SyncWithParents();
  Vector3 p = rt->Position();
  Vector3 s = rt->LossyScale();
  Rect r = rt->GetRect();
  float x0 = p.x + r.x * s.x, x1 = p.x + r.XMax() * s.x;
  float y0 = p.y + r.y * s.y, y1 = p.y + r.YMax() * s.y;
  if (rotation) *rotation = rt->EulerAngles().z;
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

bool Graphic::Raycast(Vector2 screen) {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace Engine
