#pragma once
// A dark layer over its rectangle (stretch it over the canvas for the whole
// screen) with holes where the enabled Unmask components below it are. It
// catches the pointer everywhere except in the holes, so a tutorial can leave
// only the highlighted controls usable.

#include <vector>

#include "engine/Render/OverlayHole.h"
#include "engine/UI/Graphic.h"

namespace Engine {

class CutoutOverlay : public Graphic {
  JUROS_COMPONENT(CutoutOverlay)
 public:
  CutoutOverlay() { SetColor({0, 0, 0, 0.75f}); }

  // The holes as they are now, screen pixels with y up.
  void CollectHoles(std::vector<OverlayHole>& out);

  void Submit(RenderServer& server, const UIDrawContext& context) override;
  bool Raycast(Vector2 screen) override;

 private:
  void Collect(GameObject* go, std::vector<OverlayHole>& out, bool top);

  std::vector<OverlayHole> m_holes;  // the frame's holes in server pixels
};

}  // namespace Engine
