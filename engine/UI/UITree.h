#pragma once
// Walks the canvases' object trees in drawing order: bottom canvas first, and
// inside a canvas each object before its children and children in sibling
// order. Drawing, hit testing and layout share this order, so what is drawn on
// top is what the pointer hits first. Canvas groups (alpha, blocking) and
// rectangle masks apply to everything below them.

#include <vector>

#include "engine/Math/Math.h"

namespace Engine {

class GameObject;
class RenderServer;

class UITree {
 public:
  // Submits every visible element's draw items.
  static void Draw(RenderServer& server);
  // Objects whose graphics catch `screen` (y up), bottom first; returns the
  // topmost or null. `hits` may be null.
  static GameObject* Raycast(Vector2 screen, std::vector<GameObject*>* hits);
  // Runs the layout controllers below `root` (fitters, then groups, from the
  // top down).
  static void Layout(GameObject* root);
};

}  // namespace Engine
