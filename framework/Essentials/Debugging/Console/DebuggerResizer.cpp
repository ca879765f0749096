#include "framework/Essentials/Debugging/Console/DebuggerResizer.h"

#include <algorithm>

#include "engine/UI/RectTransform.h"

namespace Essentials::Debugging::Console {

void DebuggerResizer::Awake() {
  if (!m_debugSettings) m_debugSettings = Settings::DebugSettings::GetDebugSettings();
  if (auto* content = m_consoleContent.Get()) content->SetSizeDelta(m_debugSettings->ConsoleSize());
}

void DebuggerResizer::OnPointerDown(Engine::PointerEventData& data) {
  Engine::RectTransform* content = m_consoleContent.Get();
  if (!content) return;
  m_pointer.Begin(data);
  m_initialClickPosition = data.position;
  m_initialSizeDelta = content->SizeDelta();
  m_isResizing = true;
}

void DebuggerResizer::OnPointerUp(Engine::PointerEventData& data) {
  if (!m_isResizing) return;
  ResizeTo(data.position);
  m_isResizing = false;
}

void DebuggerResizer::OnDisable() {
  m_isResizing = false;
}

void DebuggerResizer::Update() {
  if (m_isResizing) ResizeTo(m_pointer.Position());
}

void DebuggerResizer::ResizeTo(Engine::Vector2 pointerPosition) {
  Engine::RectTransform* content = m_consoleContent.Get();
  if (!content) return;
  Engine::Vector2 size = m_initialSizeDelta +
                         DragPointer::LocalDelta(content, m_initialClickPosition, pointerPosition);
  size.x = std::max(size.x, kMinimumSize.x);
  size.y = std::max(size.y, kMinimumSize.y);
  content->SetSizeDelta(size);
  m_debugSettings->OverwriteConsoleSize(size);
}

}  // namespace Essentials::Debugging::Console
