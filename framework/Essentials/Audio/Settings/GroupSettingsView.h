#pragma once
// One row of a sound settings screen: a mute toggle and a volume slider (0 to
// 1) bound to one mixer group through an AudioMixerController. Binding shows
// the group's state on both controls without raising their change handlers;
// from then on a toggle change mutes or unmutes the group and a slider change
// sets its volume. Binding with no controller or no group name unbinds.
//
// The view adds and removes only its own handlers, so other listeners of the
// same controls (a click sound on the toggle) keep working. A missing control
// is skipped: a row may have only a slider.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Slider;
class Toggle;
}  // namespace Engine

namespace Essentials::Audio::Settings {

class AudioMixerController;

class GroupSettingsView : public Engine::Component {
  JUROS_COMPONENT(GroupSettingsView)
 public:
  GroupSettingsView() = default;
  // A copy has the controls (pointed into the copied tree) but no binding.
  GroupSettingsView(const GroupSettingsView& other);
  ~GroupSettingsView() override;

  // Binds the row to the group `groupName` of `controller`. Throws
  // std::invalid_argument, changing nothing, for a name the controller does not
  // know. A null controller or an empty name removes the view's handlers.
  void SetGroupSettings(std::shared_ptr<AudioMixerController> controller, std::string groupName);

  const std::string& GroupName() const { return m_groupName; }
  const std::shared_ptr<AudioMixerController>& Controller() const { return m_controller; }

  // Authoring: the row's controls.
  Engine::Toggle* ToggleMute() const { return m_toggleMute.Get(); }
  void SetToggleMute(Engine::Toggle* toggle) { m_toggleMute = toggle; }
  Engine::Slider* VolumeSlider() const { return m_volumeSlider.Get(); }
  void SetVolumeSlider(Engine::Slider* slider) { m_volumeSlider = slider; }

  void RemapReferences(const Engine::CloneMap& map) override;
  void OnDestroy() override { RemoveHandlers(); }

 private:
  void OnMuteChanged(bool value);
  void OnVolumeChanged(float value);
  void RemoveHandlers();

  Engine::Ref<Engine::Toggle> m_toggleMute;
  Engine::Ref<Engine::Slider> m_volumeSlider;
  std::string m_groupName;
  std::shared_ptr<AudioMixerController> m_controller;
  // The controls that carry this view's handlers, which may differ from the
  // wired ones if those were changed after binding.
  Engine::Ref<Engine::Toggle> m_boundToggle;
  Engine::Ref<Engine::Slider> m_boundSlider;
};

}  // namespace Essentials::Audio::Settings
