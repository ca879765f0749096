#pragma once
// A data asset holding one collection of sounds: the background musics of a
// game, or one group of its sound effects.

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/ScriptableObject.h"
#include "framework/Essentials/Audio/AudioData.h"

namespace Essentials::Audio {

class AudioTrack : public Engine::ScriptableObject {
 public:
  explicit AudioTrack(std::string name = "AudioTrack", std::vector<AudioData> audios = {})
      : Engine::ScriptableObject(std::move(name)), m_audios(std::move(audios)) {}

  const std::vector<AudioData>& Audios() const { return m_audios; }

  // Authoring.
  void SetAudios(std::vector<AudioData> audios) { m_audios = std::move(audios); }
  void AddAudio(AudioData audio) { m_audios.push_back(std::move(audio)); }

  std::string TypeName() const override { return "AudioTrack"; }

 private:
  std::vector<AudioData> m_audios;
};

}  // namespace Essentials::Audio
