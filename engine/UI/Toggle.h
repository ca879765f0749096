#pragma once
// An on/off control. A click flips it; its graphic (a check mark) shows while it
// is on; listeners hear every change. In a toggle group, turning one on turns
// the others off, and unless the group allows it the last one on cannot be
// turned off.

#include "engine/Core/CallbackList.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  JUROS_COMPONENT(Toggle)
 public:
  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;

  bool IsOn() const { return m_isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  CallbackList<void(bool)>& OnValueChanged() { return m_onValueChanged; }

  ToggleGroup* Group() const { return m_group.Get(); }
  // Joins `group` (null leaves the current one).
  void SetGroup(ToggleGroup* group);
  // The graphic shown while on.
  Graphic* GetGraphic() const { return m_graphic.Get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowState();
  void Leave();

  bool m_isOn = false;
  CallbackList<void(bool)> m_onValueChanged;
  Ref<ToggleGroup> m_group;
  Ref<Graphic> m_graphic;
  bool m_registered = false;
};

}  // namespace Engine
