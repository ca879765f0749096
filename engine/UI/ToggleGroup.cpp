#include "engine/UI/ToggleGroup.h"

#include <algorithm>

#include "engine/UI/Toggle.h"

namespace Engine {

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : Component(other), m_allowSwitchOff(other.m_allowSwitchOff) {}

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : m_toggles) t->m_registered = false;
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end())
    m_toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), toggle), m_toggles.end());
}

bool ToggleGroup::AnyTogglesOn() const {
  return GetFirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : m_toggles)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = m_allowSwitchOff;
  m_allowSwitchOff = true;
  // Listeners may change the list: walk a copy.
  std::vector<Toggle*> toggles = m_toggles;
  for (Toggle* t : toggles) t->Set(false, notify);
  m_allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  std::vector<Toggle*> toggles = m_toggles;
  for (Toggle* t : toggles) {
    if (t == toggle || !t->IsOn()) continue;
    // Turned off directly: the group has its one toggle on already.
    t->m_isOn = false;
    t->ShowState();
    if (notify) t->m_onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  if (!m_allowSwitchOff && !AnyTogglesOn() && !m_toggles.empty()) {
    m_toggles.front()->SetIsOn(true);
    return;
  }
  if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(first);
}

void ToggleGroup::Start() {
  EnsureValidState();
}

}  // namespace Engine
