#include "framework/Essentials/Debugging/Console/DebuggerMover.h"

#include "engine/UI/RectTransform.h"

namespace Essentials::Debugging::Console {

void DebuggerMover::Awake() {
  if (!m_debugSettings) m_debugSettings = Settings::DebugSettings::GetDebugSettings();
  if (auto* target = m_moveTarget.Get())
    target->SetAnchoredPosition(m_debugSettings->ConsolePosition());
}

void DebuggerMover::OnPointerDown(Engine::PointerEventData& data) {
  Engine::RectTransform* target = m_moveTarget.Get();
  if (!target) return;
  m_pointer.Begin(data);
  m_initialClickPosition = data.position;
  m_initialPosition = target->AnchoredPosition();
  m_isMoving = true;
}

void DebuggerMover::OnPointerUp(Engine::PointerEventData& data) {
  if (!m_isMoving) return;
  // The last movement may come in the same frame as the release.
  MoveTo(data.position);
  m_isMoving = false;
}

void DebuggerMover::OnDisable() {
  m_isMoving = false;
}

void DebuggerMover::Update() {
  if (m_isMoving) MoveTo(m_pointer.Position());
}

void DebuggerMover::MoveTo(Engine::Vector2 pointerPosition) {
  Engine::RectTransform* target = m_moveTarget.Get();
  if (!target) return;
  const Engine::Vector2 position =
      m_initialPosition + DragPointer::LocalDelta(target, m_initialClickPosition, pointerPosition);
  target->SetAnchoredPosition(position);
  m_debugSettings->OverwriteConsolePosition(position);
}

}  // namespace Essentials::Debugging::Console
