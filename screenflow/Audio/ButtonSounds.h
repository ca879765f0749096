#pragma once
// Click sounds of the controls: on a button, every click plays `m_soundName`
// through the audio manager; on a toggle, every change of its value does.
// BtnSound and ButtonSound are the same component under two names.

#include <string>

#include "engine/Core/Component.h"

namespace Core::Audio {

class ButtonSound : public Engine::Component {
  JUROS_COMPONENT(ButtonSound)
 public:
  std::string m_soundName = "Click";
  void Awake() override;
  void OnDestroy() override;

 private:
  void Play();
};

class BtnSound : public ButtonSound {
  JUROS_COMPONENT(BtnSound)
};

class ToggleSound : public Engine::Component {
  JUROS_COMPONENT(ToggleSound)
 public:
  std::string m_soundName = "Click";
  void Awake() override;
  void OnDestroy() override;

 private:
  void Play(bool);
};

}  // namespace Core::Audio
