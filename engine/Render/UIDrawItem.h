#pragma once
// One thing to draw on the screen above the world this frame: an image (a sprite
// or a plain colour), a text block, or a dark overlay with see-through holes.
// Rectangles are screen pixels with the origin at the top-left. Items are drawn
// by order, then submission order; an item may be clipped to a rectangle (a
// scroll view's mask). Pointers must stay valid until the frame is rendered.

#include <cstdint>

#include "engine/Math/Math.h"
#include "engine/Render/ImageFill.h"
#include "engine/Render/OverlayHole.h"

namespace Engine {

class Sprite;
class TextBlock;

struct UIDrawItem {
  enum class Kind : std::uint8_t { Image, Text, Overlay };

  Kind kind = Kind::Image;
  Rect rect;
  Color color = Color::White();
  int order = 0;
  bool clip = false;
  Rect clipRect;

  // Kind::Image
  const Sprite* sprite = nullptr;  // null: the rectangle in `color`
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;     // see FillOrigin
  float fillAmount = 1;   // clamped to 0..1
  bool clockwise = true;  // Radial360
  float rotation = 0;     // Simple: degrees counter-clockwise about the pivot
  Vector2 pivot{0.5f, 0.5f};
  float borderScale = 1;  // Sliced: screen pixels per sprite border pixel

  // Kind::Text
  TextBlock* text = nullptr;

  // Kind::Overlay: `rect` darkened with `color` except inside the holes.
  const OverlayHole* holes = nullptr;
  int holeCount = 0;

  std::uint32_t sequence = 0;  // set by the server: submission order

  static UIDrawItem Image(Rect rect, const Sprite* sprite, Color color = Color::White(),
                          int order = 0) {
    UIDrawItem item;
    item.kind = Kind::Image;
    item.rect = rect;
    item.sprite = sprite;
    item.color = color;
    item.order = order;
    return item;
  }
  static UIDrawItem Filled(Rect rect, const Sprite* sprite, Color color, FillMethod method,
                           int origin, float amount, int order = 0) {
    UIDrawItem item = Image(rect, sprite, color, order);
    item.imageType = ImageType::Filled;
    item.fillMethod = method;
    item.fillOrigin = origin;
    item.fillAmount = amount;
    return item;
  }
  static UIDrawItem Text(Rect rect, TextBlock* text, int order = 0) {
    UIDrawItem item;
    item.kind = Kind::Text;
    item.rect = rect;
    item.text = text;
    item.order = order;
    return item;
  }
  static UIDrawItem Overlay(Rect rect, Color color, const OverlayHole* holes, int holeCount,
                            int order = 0) {
    UIDrawItem item;
    item.kind = Kind::Overlay;
    item.rect = rect;
    item.color = color;
    item.holes = holes;
    item.holeCount = holeCount;
    item.order = order;
    return item;
  }
};

}  // namespace Engine
