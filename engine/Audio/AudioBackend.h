#pragma once
// What the audio server needs from whatever makes the sound: start a clip, stop
// it, change its gain, and tell whether it still plays. Voices are small
// handles; 0 is no voice. One back end plays through the sound device, the
// silent one only keeps time, so game logic sees the same playing states with
// or without a device.

#include <cstdint>

namespace Engine {

class AudioClip;

using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* Name() const = 0;
  // True when nothing is heard (no device); playing states are kept all the same.
  virtual bool IsSilent() const = 0;
  // Starts `clip` at `pitch` (negative plays backwards), looping or not, at
  // `gain` (0..1). Returns 0 when it cannot start.
  virtual VoiceId Start(const AudioClip& clip, float pitch, bool loop, float gain) = 0;
  // A voice that ended or was never started is ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Once a frame, with the real time that passed (audio does not follow the time scale).
  virtual void Update(float unscaledDeltaTime) = 0;
  virtual void StopAll() = 0;
};

}  // namespace Engine
