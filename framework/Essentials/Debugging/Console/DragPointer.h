#pragma once
// The pointer that started a drag of the debugger window (its title bar or its
// resize corner), followed from frame to frame: the mouse's position, or the
// latest position of the finger that pressed. Both are screen pixels, y up;
// LocalDelta turns a movement into the units of the moved element's parent, so
// the window keeps under the pointer whatever the canvas's scale.

#include "engine/Input/Input.h"
#include "engine/Math/Math.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"

namespace Essentials::Debugging::Console {

class DragPointer {
 public:
  void Begin(const Engine::PointerEventData& data) {
    m_pointerId = data.pointerId;
    m_position = data.position;
  }

  // Where the pointer is now.
  Engine::Vector2 Position() {
    if (m_pointerId == Engine::kMousePointerId) {
      m_position = Engine::Input::MousePosition();
      return m_position;
    }
    for (const Engine::PointerInput& input : Engine::Input::PointerEvents()) {
      if (input.pointerId == m_pointerId && input.kind != Engine::PointerInput::Kind::Scroll) {
        m_position = input.position;
      }
    }
    return m_position;
  }

  // The movement from `from` to `to` (screen pixels) in the units of
  // `target`'s parent rectangle; plain pixels when it has none.
  static Engine::Vector2 LocalDelta(Engine::RectTransform* target, Engine::Vector2 from,
                                    Engine::Vector2 to) {
    auto* parent = target ? dynamic_cast<Engine::RectTransform*>(target->Parent()) : nullptr;
    if (!parent) return to - from;
    return parent->ScreenToLocalPoint(to) - parent->ScreenToLocalPoint(from);
  }

 private:
  int m_pointerId = Engine::kMousePointerId;
  Engine::Vector2 m_position;
};

}  // namespace Essentials::Debugging::Console
