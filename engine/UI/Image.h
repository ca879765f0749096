#pragma once
// A UI picture: a sprite (or a plain rectangle in its colour when there is
// none), stretched, nine-sliced or partly filled. The fill amount (0..1) shows
// a share of the image horizontally, vertically or as a radial sweep from the
// fill origin; bars and unrolling menu backgrounds animate it. A sprite with
// nine-slice borders filled horizontally or vertically stays nine-sliced: the
// fill uncovers a share of the sliced picture instead of stretching a part.

#include <memory>

#include "engine/Core/LayoutInputs.h"
#include "engine/Render/ImageFill.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"

namespace Engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
  JUROS_COMPONENT(Image)
 public:
  Image() = default;
  explicit Image(std::shared_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite != m_sprite) LayoutInputs::Changed();  // its size is a layout input
    m_sprite = std::move(sprite);
  }
  ImageType Type() const { return m_type; }
  void SetType(ImageType type) { m_type = type; }
  FillMethod GetFillMethod() const { return m_fillMethod; }
  void SetFillMethod(FillMethod method) { m_fillMethod = method; }
  // See FillOrigin in ImageFill.h.
  int FillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int origin) { m_fillOrigin = origin; }
  float FillAmount() const { return m_fillAmount; }
  // Clamped to 0..1 (a NaN counts as 0).
  void SetFillAmount(float amount);
  bool FillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }

  // The sprite's own size in canvas units (pixels at 100 pixels per unit).
  Vector2 NativeSize() const;
  // Resizes the rectangle to the sprite's own size.
  void SetNativeSize();

  void Submit(RenderServer& server, const UIDrawContext& context) override;
  float MinSize(int) override { return 0; }
  float PreferredSize(int axis) override;

 private:
  std::shared_ptr<Sprite> m_sprite;
  ImageType m_type = ImageType::Simple;
  FillMethod m_fillMethod = FillMethod::Horizontal;
  int m_fillOrigin = 0;
  float m_fillAmount = 1;
  bool m_fillClockwise = true;
};

}  // namespace Engine
