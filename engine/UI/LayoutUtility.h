#pragma once
// The minimum, preferred and flexible sizes of a UI rectangle along an axis (0
// width, 1 height), from the layout elements on its object: the highest
// priority answer wins, the largest among equals; no answer gives 0. The
// preferred size is never below the minimum.

namespace Engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(RectTransform* rect, int axis);
  static float GetPreferredSize(RectTransform* rect, int axis);
  static float GetFlexibleSize(RectTransform* rect, int axis);
};

}  // namespace Engine
