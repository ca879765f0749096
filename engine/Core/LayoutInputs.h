#pragma once
// A count of the changes that a UI layout pass reads: a UI rectangle's
// placement or size, an object's activity, parent or sibling order, components
// added, removed, enabled or disabled, texts and pictures whose size a layout
// asks for, and the layout components' settings. The UI lays its canvases out
// again only when the count moved since its last pass; a pass that changes
// nothing leaves it as it was, so the layout stops once it has settled.
//
// A UI rectangle that only moved, turned or was scaled (a tween flying an
// amount across the screen) is read by the layout of its own tree alone: it
// says which tree (Moved), and the next pass lays out only the canvases of the
// trees named since, unless a change of any other kind came too. A rectangle's
// turn or scale no layout reads at all (Turned): only where the canvases are
// placed over the screen is looked at again.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

class LayoutInputs {
 public:
  // Goes up on every change, of any kind.
  static std::uint64_t Epoch() { return s_epoch; }
  // A change that any canvas may read.
  static void Changed() {
    ++s_epoch;
    s_wide = s_epoch;
  }
  // A UI rectangle in the tree whose topmost object's transform is `root`
  // moved, turned or was scaled.
  static void Moved(const void* root) {
    ++s_epoch;
    if (std::find(s_moved.begin(), s_moved.end(), root) == s_moved.end()) s_moved.push_back(root);
  }
  // A UI rectangle turned or was scaled.
  static void Turned() { ++s_epoch; }
  // Whether a change of any canvas came after `epoch`.
  static bool WideSince(std::uint64_t epoch) { return s_wide > epoch; }
  // The trees named by Moved since the last ForgetMoved.
  static const std::vector<const void*>& MovedRoots() { return s_moved; }
  static void ForgetMoved() { s_moved.clear(); }

 private:
  static inline std::uint64_t s_epoch = 1;
  static inline std::uint64_t s_wide = 1;
  static inline std::vector<const void*> s_moved;
};

}  // namespace Engine
