#pragma once
// Resizes the debugger window by the element it sits on (the corner handle):
// while the pointer that pressed it is held, the window's size follows the
// pointer's movement, and the settings' console size with it, so the size
// persists through the console settings file. When created it gives the window
// the stored size.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/RectTransform.h"
#include "framework/Essentials/Debugging/Console/DragPointer.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class DebuggerResizer : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
 public:
  // The window never gets smaller than this: below it the title bar's controls
  // and the handle itself would overlap, and a window too small to grab again
  // would be stored for the next runs.
  static constexpr Engine::Vector2 kMinimumSize{160.0f, 90.0f};

  bool IsResizing() const { return m_isResizing; }

  // ---- template wiring ----
  void SetDebugSettings(std::shared_ptr<Settings::DebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }
  void SetConsoleContent(Engine::RectTransform* content) { m_consoleContent = content; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;

 private:
  void ResizeTo(Engine::Vector2 pointerPosition);

  Engine::Ref<Engine::RectTransform> m_consoleContent;
  bool m_isResizing = false;
  Engine::Vector2 m_initialClickPosition;
  Engine::Vector2 m_initialSizeDelta;
  std::shared_ptr<Settings::DebugSettings> m_debugSettings;
  DragPointer m_pointer;
};

}  // namespace Essentials::Debugging::Console
