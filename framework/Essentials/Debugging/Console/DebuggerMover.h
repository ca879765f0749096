#pragma once
// Drags the debugger window by the element it sits on (the title bar): while the
// pointer that pressed it is held, the window's anchored position follows the
// pointer's movement, and the settings' console position with it, so the place
// persists through the console settings file. When created it puts the window
// at the stored position.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/RectTransform.h"
#include "framework/Essentials/Debugging/Console/DragPointer.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class DebuggerMover : public Engine::Component,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler {
 public:
  bool IsMoving() const { return m_isMoving; }

  // ---- template wiring ----
  void SetDebugSettings(std::shared_ptr<Settings::DebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }
  void SetMoveTarget(Engine::RectTransform* target) { m_moveTarget = target; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;

 private:
  void MoveTo(Engine::Vector2 pointerPosition);

  Engine::Ref<Engine::RectTransform> m_moveTarget;
  bool m_isMoving = false;
  Engine::Vector2 m_initialClickPosition;
  Engine::Vector2 m_initialPosition;
  std::shared_ptr<Settings::DebugSettings> m_debugSettings;
  DragPointer m_pointer;
};

}  // namespace Essentials::Debugging::Console
