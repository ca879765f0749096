#include "engine/UI/LayoutRebuilder.h"

#include "engine/Core/GameObject.h"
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
