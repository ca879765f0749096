#include "engine/UI/LayoutRebuilder.h"

#include <cstdint>

#include "engine/Core/GameObject.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UITree.h"

namespace Engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  rect->SyncWithParents();
  UITree::Layout(rect->gameObject());
}

void LayoutRebuilder::UpdateAllCanvases() {
  // The screen's size and the scalers are read every frame; the rest only
  // when one of the layout's inputs changed since the last pass began.
  FitCanvasesToScreen();
  static std::uint64_t s_laidOut = 0;
  if (LayoutInputs::Epoch() == s_laidOut) return;
  s_laidOut = LayoutInputs::Epoch();
  const auto& all = Canvas::All();
  // Layout may enable objects (and so canvases): index, do not iterate.
  for (std::size_t i = 0; i < all.size(); ++i) {
    Canvas* canvas = all[i];
    if (!canvas->IsRootCanvas() || !canvas->rectTransform()) continue;
    canvas->FitToScreen();
    UITree::Layout(canvas->gameObject());
  }
}

void LayoutRebuilder::FitCanvasesToScreen() {
  const auto& all = Canvas::All();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->IsRootCanvas()) all[i]->FitToScreen();
}

}  // namespace Engine
