#include "engine/UI/Image.h"

#include <cmath>

#include "engine/Render/RenderServer.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
// Canvas units per world unit of a sprite: sprites made at 100 pixels per unit
// show at their pixel size.
constexpr float kReferencePixelsPerUnit = 100;
}  // namespace

void Image::SetFillAmount(float amount) {
  m_fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Vector2 Image::NativeSize() const {
  if (!m_sprite) return {};
  Rect r = m_sprite->TextureRect();
  float k = kReferencePixelsPerUnit / m_sprite->PixelsPerUnit();
  return {r.width * k, r.height * k};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !m_sprite) return;
  Vector2 size = NativeSize();
  rt->SetSizeWithCurrentAnchors(0, size.x);
  rt->SetSizeWithCurrentAnchors(1, size.y);
}

float Image::PreferredSize(int axis) {
  Vector2 size = NativeSize();
  return axis == 0 ? size.x : size.y;
}

void Image::Submit(RenderServer& server, const UIDrawContext& context) {
  float rotation = 0;
  Rect r = DrawRect(&rotation);
  if (r.width <= 0 || r.height <= 0) return;
  Color color = DrawColor(context.alpha);
  if (color.a <= 0) return;
  UIDrawItem item = UIDrawItem::Image(context.ToServer(r), m_sprite.get(), color, context.order);
  item.imageType = m_type;
  if (m_type == ImageType::Filled) {
    item.fillMethod = m_fillMethod;
    item.fillOrigin = m_fillOrigin;
    item.fillAmount = m_fillAmount;
    item.clockwise = m_fillClockwise;
    if (m_fillAmount <= 0) return;
  } else if (m_type == ImageType::Sliced && m_sprite) {
    item.borderScale = context.scale * kReferencePixelsPerUnit / m_sprite->PixelsPerUnit();
  }
  if (m_type == ImageType::Simple && rotation != 0) {
    RectTransform* rt = rectTransform();
    item.rotation = rotation;
    item.pivot = rt->Pivot();
  }
  item.clip = context.clip;
  if (context.clip) item.clipRect = context.ToServer(context.clipRect);
  server.Submit(item);
}

}  // namespace Engine
