#pragma once
// The back end that plays through SDL_mixer's channels. Each voice is one
// channel playing a buffer of the clip resampled to the voice's pitch; a
// channel's generation tells a voice apart from a later one on the same channel.

#include <memory>
#include <vector>

#include "engine/Audio/AudioBackend.h"

struct Mix_Chunk;

namespace Engine {

struct PcmBuffer;

class SdlMixerBackend final : public AudioBackend {
 public:
  // The mixer must be open (SdlMixerDevice) for as long as this lives.
  explicit SdlMixerBackend(bool audible);
  ~SdlMixerBackend() override;

  const char* Name() const override { return "sdl_mixer"; }
  bool IsSilent() const override { return !m_audible; }
  VoiceId Start(const AudioClip& clip, float pitch, bool loop, float gain) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(float unscaledDeltaTime) override;
  void StopAll() override;

  // The channel volume (0..128) of a playing voice, -1 for none.
  int ChannelVolume(VoiceId voice) const;

 private:
  struct Channel {
    std::uint32_t generation = 0;
    std::shared_ptr<const PcmBuffer> buffer;  // kept alive while the channel plays it
    Mix_Chunk* chunk = nullptr;               // a view of `buffer`
  };
  int ChannelOf(VoiceId voice) const;
  void ReleaseChannel(int channel);
  int FreeChannel();

  bool m_audible;
  std::vector<Channel> m_channels;
};

}  // namespace Engine
