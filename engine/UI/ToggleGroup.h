#pragma once
// Keeps at most one of its toggles on (radio buttons, page dots). With
// allow-switch-off false a group that has toggles always has one on: the last
// one on cannot be turned off by a click, and when the group starts with none
// on the first becomes on.

#include <vector>

#include "engine/Core/Component.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
  JUROS_COMPONENT(ToggleGroup)
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other);
  ~ToggleGroup() override;

  bool AllowSwitchOff() const { return m_allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

  // The group's enabled toggles, in the order they joined.
  const std::vector<Toggle*>& Toggles() const { return m_toggles; }
  bool AnyTogglesOn() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  // `toggle` was turned on: every other toggle goes off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  // At most one on; at least one unless switching off is allowed.
  void EnsureValidState();

  void Start() override;

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);

  bool m_allowSwitchOff = false;
  std::vector<Toggle*> m_toggles;
};

}  // namespace Engine
