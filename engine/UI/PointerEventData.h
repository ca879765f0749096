#pragma once
// What a UI handler learns about a pointer event: where the pointer is (screen
// pixels, y up), how far it moved since the last event, where it was pressed,
// and which objects it pressed, drags and hovers. The object pointers are valid
// during the call only.

#include "engine/Math/Math.h"

namespace Engine {

class GameObject;

struct PointerEventData {
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  GameObject* pointerEnter = nullptr;     // the object under the pointer
  GameObject* pointerPress = nullptr;     // the object that took the press
  GameObject* rawPointerPress = nullptr;  // the object hit by the press
  GameObject* pointerDrag = nullptr;      // the object being dragged
  bool dragging = false;
  bool eligibleForClick = false;
  // An initialize-potential-drag handler may clear this to drag at once.
  bool useDragThreshold = true;
  int clickCount = 0;
};

}  // namespace Engine
