/*
 * Keeps a list of playing voices with the seconds each has left and counts them down in Update.
 * Start hands out the id by which the other methods find a voice; once it has ended or been
 * stopped, its id matches nothing.
 */
#include "engine/Audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioClip.h"

namespace Engine {

VoiceId SilentAudioBackend::Start(const AudioClip& clip, float pitch, bool loop, float gain) {
  const double length = clip.LengthAtPitch(pitch);
  // An empty clip ends at once, as it would on a device.
  if (length <= 0) return 0;
  Voice v;
  // Ids count up from 1, which leaves 0 to mean "no voice".
  v.id = m_next++;
  v.remaining = length;
  v.loop = loop;
  v.gain = gain;
  m_voices.push_back(v);
  return v.id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                [voice](const Voice& v) { return v.id == voice; }),
                 m_voices.end());
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
  for (Voice& v : m_voices)
    if (v.id == voice) v.gain = gain;
}

float SilentAudioBackend::Gain(VoiceId voice) const {
  for (const Voice& v : m_voices)
    if (v.id == voice) return v.gain;
  return 0;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  if (voice == 0) return false;
  return std::any_of(m_voices.begin(), m_voices.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::Update(float unscaledDeltaTime) {
  // The negated test also turns away NaN, which `<= 0` would let through.
  if (!(unscaledDeltaTime > 0) || std::isinf(unscaledDeltaTime)) return;
  for (Voice& v : m_voices)
    if (!v.loop) v.remaining -= unscaledDeltaTime;
  // The small tolerance absorbs rounding from repeated subtraction: a voice with 1e-10 s left ends
  // now, not a frame later.
  m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                [](const Voice& v) { return !v.loop && v.remaining <= 1e-9; }),
                 m_voices.end());
}

}  // namespace Engine
