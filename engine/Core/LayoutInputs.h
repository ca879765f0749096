#pragma once
// A count of the changes that a UI layout pass reads: a UI rectangle's
// placement or size, an object's activity, parent or sibling order, components
// added, removed, enabled or disabled, texts and pictures whose size a layout
// asks for, and the layout components' settings. The UI lays its canvases out
// again only when the count moved since its last pass; a pass that changes
// nothing leaves it as it was, so the layout stops once it has settled.

#include <cstdint>

namespace Engine {

class LayoutInputs {
 public:
  static std::uint64_t Epoch() { return s_epoch; }
  static void Changed() { ++s_epoch; }

 private:
  static inline std::uint64_t s_epoch = 1;
};

}  // namespace Engine
