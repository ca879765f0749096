#include "engine/UI/Toggle.h"

#include "engine/UI/Graphic.h"
#include "engine/UI/ToggleGroup.h"

namespace Engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      m_isOn(other.m_isOn),
      m_onValueChanged(other.m_onValueChanged),
      m_group(other.m_group),
      m_graphic(other.m_graphic) {}

Toggle::~Toggle() {
  Leave();
}

void Toggle::Leave() {
  if (m_registered)
    if (ToggleGroup* g = m_group.Get()) g->Unregister(this);
  m_registered = false;
}

void Toggle::SetGroup(ToggleGroup* group) {
  Leave();
  m_group = group;
  if (group && IsActiveAndEnabled()) {
    group->Register(this);
    m_registered = true;
    if (m_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  m_graphic = graphic;
  ShowState();
}

void Toggle::Set(bool on, bool notify) {
  if (m_isOn == on) return;
  m_isOn = on;
  ToggleGroup* group = m_group.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Turning the last one of a strict group off is refused.
    if (m_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      m_isOn = true;
      group->NotifyToggleOn(this, notify);
    }
  }
  ShowState();
  if (notify && m_isOn == on) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowState() {
  if (Graphic* g = m_graphic.Get()) g->SetFadeAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = m_group.Get(); group && !m_registered) {
    group->Register(this);
    m_registered = true;
  }
  ShowState();
}

void Toggle::OnDisable() {
  Leave();
  Selectable::OnDisable();
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  m_group.Remap(map);
  m_graphic.Remap(map);
  m_registered = false;
}

}  // namespace Engine
