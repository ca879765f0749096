/*
 * Connects a toggle and a slider to one mixer group. SetGroupSettings looks the group up, drops
 * the earlier handlers, shows the record's state and then subscribes; after that, control events
 * run through OnMuteChanged and OnVolumeChanged into the controller. The bound references remember
 * where handlers were added, and RemoveHandlers uses them to undo that on rebinding, OnDestroy and
 * destruction.
 */
#include "framework/Essentials/Audio/Settings/GroupSettingsView.h"

#include <utility>

#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "framework/Essentials/Audio/Settings/AudioMixerController.h"

namespace Essentials::Audio::Settings {

// The controller, group name and bound references stay at their defaults: the source's handlers
// point at the source, so the copy has none to remove and needs its own SetGroupSettings call.
GroupSettingsView::GroupSettingsView(const GroupSettingsView& other)
    : Engine::Component(other),
      m_toggleMute(other.m_toggleMute),
      m_volumeSlider(other.m_volumeSlider) {}

GroupSettingsView::~GroupSettingsView() {
  // The handlers are bound to this object's address, so they must not outlive it. After OnDestroy
  // the bound references are already reset and nothing is left to do.
  RemoveHandlers();
}

void GroupSettingsView::RemapReferences(const Engine::CloneMap& map) {
  m_toggleMute.Remap(map);
  m_volumeSlider.Remap(map);
}

void GroupSettingsView::SetGroupSettings(std::shared_ptr<AudioMixerController> controller,
                                         std::string groupName) {
  if (!controller || groupName.empty()) {
    RemoveHandlers();
    m_controller = std::move(controller);
    m_groupName = std::move(groupName);
    return;
  }

  // The reference stays valid when the controller pointer is moved below, since the controller's
  // index shares ownership of the record.
  const MixerGroupData& group = controller->GetGroupData(groupName);  // throws for a stranger
  RemoveHandlers();  // a second binding replaces the first
  m_controller = std::move(controller);
  m_groupName = std::move(groupName);

  // Show the state first, raising nothing, then listen.
  if (Engine::Toggle* toggle = m_toggleMute.Get()) {
    toggle->SetIsOnWithoutNotify(group.Mute());
    toggle->OnValueChanged().Add(Engine::Bind(this, &GroupSettingsView::OnMuteChanged));
    m_boundToggle = toggle;
  }
  if (Engine::Slider* slider = m_volumeSlider.Get()) {
    slider->SetValueWithoutNotify(group.Volume());
    slider->OnValueChanged().Add(Engine::Bind(this, &GroupSettingsView::OnVolumeChanged));
    m_boundSlider = slider;
  }
}

void GroupSettingsView::RemoveHandlers() {
  if (Engine::Toggle* toggle = m_boundToggle.Get()) {
    // Remove is given the same object and method pair as Add was; the two calls must stay matched.
    toggle->OnValueChanged().Remove(Engine::Bind(this, &GroupSettingsView::OnMuteChanged));
  }
  if (Engine::Slider* slider = m_boundSlider.Get()) {
    slider->OnValueChanged().Remove(Engine::Bind(this, &GroupSettingsView::OnVolumeChanged));
  }
  m_boundToggle.Reset();
  m_boundSlider.Reset();
}

void GroupSettingsView::OnMuteChanged(bool value) {
  if (m_controller) m_controller->SetMute(m_groupName, value);
}

void GroupSettingsView::OnVolumeChanged(float value) {
  if (m_controller) m_controller->SetVolume(m_groupName, value);
}

}  // namespace Essentials::Audio::Settings
