#include "engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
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
  // When UI rectangles only moved since the last pass, only the canvases of
  // their trees are laid out.
  const bool all = LayoutInputs::WideSince(s_laidOut);
  s_laidOut = LayoutInputs::Epoch();
  static std::vector<const void*> s_trees;  // kept: no allocation once grown
  s_trees.assign(LayoutInputs::MovedRoots().begin(), LayoutInputs::MovedRoots().end());
  LayoutInputs::ForgetMoved();  // what this pass moves is the next pass's
  const auto& canvases = Canvas::All();
  // Layout may enable objects (and so canvases): index, do not iterate.
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->IsRootCanvas() || !canvas->rectTransform()) continue;
    if (!all) {
      const Transform* root = canvas->transform();
      while (root->Parent()) root = root->Parent();
      if (std::find(s_trees.begin(), s_trees.end(), root) == s_trees.end()) continue;
    }
    canvas->FitToScreen();
    UITree::Layout(canvas->gameObject());
  }
}

namespace {
// What placing the root canvases over the screen depends on: the screen, the
// canvases and their scalers, and every UI rectangle (LayoutInputs).
struct FitInputs {
  std::uint64_t layout = 0, structure = 0, hierarchy = 0;
  int width = 0, height = 0;
  float pixelRatio = 0;
  bool touch = false;
  std::size_t canvases = 0;
  bool operator==(const FitInputs&) const = default;
};

FitInputs CurrentFitInputs() {
  return {LayoutInputs::Epoch(),
          GameObject::StructureEpoch(),
          GameObject::HierarchyEpoch(),
          Screen::Width(),
          Screen::Height(),
          Screen::PixelRatio(),
          Screen::IsTouchScreen(),
          Canvas::All().size()};
}
}  // namespace

void LayoutRebuilder::FitCanvasesToScreen() {
  // Where nothing it depends on changed since the canvases were placed, they
  // are still in place.
  static FitInputs s_placed;
  if (CurrentFitInputs() == s_placed) return;
  const auto& all = Canvas::All();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->IsRootCanvas()) all[i]->FitToScreen();
  s_placed = CurrentFitInputs();
}

}  // namespace Engine
