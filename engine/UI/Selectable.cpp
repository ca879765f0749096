#include "engine/UI/Selectable.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"

namespace Engine {

void Selectable::SetInteractable(bool on) {
  m_interactable = on;
  if (!on && EventSystem::CurrentSelectedGameObject() == gameObject())
    EventSystem::SetSelectedGameObject(nullptr);
  UpdateVisuals();
}

bool Selectable::IsInteractable() const {
  return m_interactable && CanvasGroup::Inherited(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* old = m_targetGraphic.Get(); old && old != graphic) old->SetTint(Color::White());
  m_targetGraphic = graphic;
  UpdateVisuals();
}

void Selectable::SetColors(const ColorBlock& colors) {
  m_colors = colors;
  UpdateVisuals();
}

void Selectable::SetTransition(Transition transition) {
  m_transition = transition;
  if (transition == Transition::None)
    if (Graphic* g = m_targetGraphic.Get()) g->SetTint(Color::White());
  UpdateVisuals();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
  if (m_selected) return SelectionState::Selected;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (!IsActiveAndEnabled()) return;
  EventSystem::SetSelectedGameObject(gameObject());
}

void Selectable::UpdateVisuals() {
  Graphic* g = m_targetGraphic.Get();
  if (!g || m_transition != Transition::ColorTint) return;
  Color c;
  switch (IsActiveAndEnabled() ? CurrentSelectionState() : SelectionState::Normal) {
    case SelectionState::Normal:
      c = m_colors.normal;
      break;
    case SelectionState::Highlighted:
      c = m_colors.highlighted;
      break;
    case SelectionState::Pressed:
      c = m_colors.pressed;
      break;
    case SelectionState::Selected:
      c = m_colors.selected;
      break;
    case SelectionState::Disabled:
      c = m_colors.disabled;
      break;
  }
  float k = m_colors.colorMultiplier;
  g->SetTint({Mathf::Clamp01(c.r * k), Mathf::Clamp01(c.g * k), Mathf::Clamp01(c.b * k),
              Mathf::Clamp01(c.a * k)});
}

void Selectable::Awake() {
  if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UpdateVisuals();
}

void Selectable::OnDisable() {
  m_pointerDown = m_pointerInside = false;
  if (EventSystem::CurrentSelectedGameObject() == gameObject())
    EventSystem::SetSelectedGameObject(nullptr);
  m_selected = false;
  UpdateVisuals();
}

void Selectable::LateUpdate() {
  // Canvas groups above may have changed without telling.
  UpdateVisuals();
}

void Selectable::RemapReferences(const CloneMap& map) {
  m_targetGraphic.Remap(map);
  m_pointerDown = m_pointerInside = m_selected = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  m_pointerDown = true;
  Select();
  UpdateVisuals();
}

void Selectable::OnPointerUp(PointerEventData&) {
  m_pointerDown = false;
  UpdateVisuals();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_pointerInside = true;
  UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_pointerInside = false;
  UpdateVisuals();
}

void Selectable::OnSelect() {
  m_selected = true;
  UpdateVisuals();
}

void Selectable::OnDeselect() {
  m_selected = false;
  UpdateVisuals();
}

}  // namespace Engine
