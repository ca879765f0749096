#include "engine/Audio/SdlMixerBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioClip.h"

namespace Engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

int ToMixVolume(float gain) {
  if (!(gain > 0)) return 0;
  return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixerBackend::SdlMixerBackend(bool audible) : m_audible(audible) {
  m_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
}

SdlMixerBackend::~SdlMixerBackend() {
  StopAll();
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
  const auto channel = static_cast<int>(voice >> 32) - 1;
  const auto generation = static_cast<std::uint32_t>(voice & 0xffffffffu);
  if (channel < 0 || channel >= static_cast<int>(m_channels.size())) return -1;
  if (m_channels[static_cast<std::size_t>(channel)].generation != generation) return -1;
  return channel;
}

void SdlMixerBackend::ReleaseChannel(int channel) {
  Channel& c = m_channels[static_cast<std::size_t>(channel)];
  if (c.chunk) {
    // The chunk only views the buffer (made by Mix_QuickLoad_RAW), so this frees
    // the chunk record alone; it also halts the channel if it still plays it.
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
  }
  c.buffer.reset();
}

int SdlMixerBackend::FreeChannel() {
  for (std::size_t i = 0; i < m_channels.size(); ++i)
    if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  if (m_channels.size() >= static_cast<std::size_t>(kMaxChannels)) return -1;
  const int first = static_cast<int>(m_channels.size());
  m_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)));
  return first < static_cast<int>(m_channels.size()) ? first : -1;
}

VoiceId SdlMixerBackend::Start(const AudioClip& clip, float pitch, bool loop, float gain) {
  std::shared_ptr<const PcmBuffer> buffer = clip.Resampled(pitch);
  if (buffer->Frames() == 0) return 0;
  const int channel = FreeChannel();
  if (channel < 0) return 0;
  ReleaseChannel(channel);
  Mix_Chunk* chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(buffer->samples.data())),
                        static_cast<Uint32>(buffer->samples.size() * sizeof(std::int16_t)));
  if (!chunk) return 0;
  Channel& c = m_channels[static_cast<std::size_t>(channel)];
  c.buffer = std::move(buffer);
  c.chunk = chunk;
  ++c.generation;
  // Volume first, so the first mixed block already has it.
  Mix_Volume(channel, ToMixVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    ReleaseChannel(channel);
    return 0;
  }
  return (static_cast<VoiceId>(channel + 1) << 32) | c.generation;
}

void SdlMixerBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  ReleaseChannel(channel);
}

void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(gain));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && m_channels[static_cast<std::size_t>(channel)].chunk &&
         Mix_Playing(channel) != 0;
}

int SdlMixerBackend::ChannelVolume(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  if (channel < 0 || !IsPlaying(voice)) return -1;
  return Mix_Volume(channel, -1);
}

void SdlMixerBackend::Update(float) {
  // Give back the buffers of channels that finished by themselves.
  for (std::size_t i = 0; i < m_channels.size(); ++i)
    if (m_channels[i].chunk && !Mix_Playing(static_cast<int>(i)))
      ReleaseChannel(static_cast<int>(i));
}

void SdlMixerBackend::StopAll() {
  Mix_HaltChannel(-1);
  for (std::size_t i = 0; i < m_channels.size(); ++i) ReleaseChannel(static_cast<int>(i));
}

}  // namespace Engine
