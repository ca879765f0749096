#include "engine/UI/Image.h"

#include <algorithm>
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
  if (m_type == ImageType::Filled && m_sprite && !m_sprite->Border().IsZero() &&
      m_fillMethod != FillMethod::Radial360) {
    // A picture with nine-slice borders keeps its corners when filled: it is
    // drawn sliced over the whole rectangle and the fill uncovers part of it.
    if (m_fillAmount <= 0) return;
    Rect shown = r;
    if (m_fillMethod == FillMethod::Horizontal) {
      shown.width = r.width * m_fillAmount;
      if (m_fillOrigin == 1) shown.x = r.XMax() - shown.width;
    } else {
      shown.height = r.height * m_fillAmount;
      if (m_fillOrigin == 1) shown.y = r.YMax() - shown.height;
    }
    if (context.clip) {
      const Rect& c = context.clipRect;
      float x0 = std::max(shown.x, c.x), y0 = std::max(shown.y, c.y);
      float x1 = std::min(shown.XMax(), c.XMax()), y1 = std::min(shown.YMax(), c.YMax());
      if (x1 <= x0 || y1 <= y0) return;
      shown = {x0, y0, x1 - x0, y1 - y0};
    }
    item.imageType = ImageType::Sliced;
    item.borderScale = context.scale * kReferencePixelsPerUnit / m_sprite->PixelsPerUnit();
    item.clip = true;
    item.clipRect = context.ToServer(shown);
    server.Submit(item);
    return;
  }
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
