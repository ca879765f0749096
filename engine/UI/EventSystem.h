#pragma once
// Turns the frame's pointer and keyboard input into UI events. Each pointer
// (the mouse, each finger) is followed on its own: a press goes to the topmost
// element under it (the last drawn: later canvases, later siblings), and from
// there up the parents to the first object that takes the event; moving past
// the drag threshold starts a drag on the first object that takes drags (a
// press on a button inside a scroll view then stops counting as a click);
// release gives pointer-up, and a click when it ends on the object that took
// the press. Hovering sends enter and exit. The selected object (an input field
// being typed in, the last pressed control) receives the keyboard's events.

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Input/KeyboardInput.h"
#include "engine/Input/PointerInput.h"
#include "engine/UI/PointerEventData.h"

namespace Engine {

class EventSystem {
 public:
  static GameObject* CurrentSelectedGameObject();
  // Deselects the old object (its components get OnDeselect) and selects the
  // new one (OnSelect). Null only deselects.
  static void SetSelectedGameObject(GameObject* object);

  // The topmost object whose graphic catches a screen point (y up), or null.
  static GameObject* Raycast(Vector2 screen);
  // Every object hit, topmost first.
  static void RaycastAll(Vector2 screen, std::vector<GameObject*>& hits);
  // The pointer is over a UI element that catches it.
  static bool IsPointerOverGameObject(int pointerId = kMousePointerId);

  static float DragThreshold() { return s_dragThreshold; }
  static void SetDragThreshold(float pixels) { s_dragThreshold = pixels; }

  // Handles this frame's input events (the UI system calls it each frame).
  static void Process();
  static void ProcessPointer(const PointerInput& input);
  static void ProcessKeyboard(const KeyboardInput& input);
  // Forgets pointers and the selection.
  static void Reset();

  // The object that takes event T for a hit on `object`: it or its nearest
  // parent with an enabled component deriving from T.
  template <class T>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* go = object; go;
         go = go->transform()->Parent() ? go->transform()->Parent()->gameObject() : nullptr)
      if (HasHandler<T>(go)) return go;
    return nullptr;
  }
  template <class T>
  static bool HasHandler(GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    for (auto& c : object->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    return false;
  }
  // Calls `f` with every enabled component of `object` deriving from T;
  // returns whether there was one.
  template <class T, class F>
  static bool Execute(GameObject* object, F&& f) {
    if (!object || !object->ActiveInHierarchy()) return false;
    bool any = false;
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<T*>(c)) {
        any = true;
        f(handler);
      }
    }
    return any;
  }

 private:
  static inline float s_dragThreshold = 10;
};

}  // namespace Engine
