#pragma once
// The back end without a device: a voice plays for its clip's length at its
// pitch, counted from the frame times given to Update, and then ends; a looping
// voice plays until stopped.

#include <vector>

#include "engine/Audio/AudioBackend.h"

namespace Engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  bool IsSilent() const override { return true; }
  VoiceId Start(const AudioClip& clip, float pitch, bool loop, float gain) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(float unscaledDeltaTime) override;
  void StopAll() override { m_voices.clear(); }

  // The gain a voice was last given; 0 for no voice.
  float Gain(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = 0;
    double remaining = 0;  // seconds
    bool loop = false;
    float gain = 0;
  };
  std::vector<Voice> m_voices;
  VoiceId m_next = 1;
};

}  // namespace Engine
