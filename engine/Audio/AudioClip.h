#pragma once
// A sound held in memory, decoded once into the engine's one sample format:
// 16-bit signed stereo at AudioClip::kSampleRate frames a second. Clips are
// shared (std::shared_ptr) by every source that plays them.
//
// Pitch: the mixer library plays samples only at their own rate, so a pitch is
// made by resampling the clip (linear interpolation) into a buffer of its own:
// pitch 2 gives a buffer half as long that sounds an octave higher, a negative
// pitch plays the clip backwards. Buffers are kept per pitch, rounded to
// hundredths, a few per clip, so a sound replayed at its pitch costs nothing.
//
// A clip may be made from its length alone and a way to decode its samples,
// which then runs the first time they are asked for: a run without a sound
// device needs only the length, and never decodes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Interleaved stereo samples.
struct PcmBuffer {
  std::vector<std::int16_t> samples;
  std::size_t Frames() const { return samples.size() / 2; }
};

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr float kMinPitch = 0.05f;  // slower would make huge buffers
  static constexpr float kMaxPitch = 3.0f;
  static constexpr std::size_t kPitchCacheSize = 16;

  // `samples` interleaved stereo at kSampleRate.
  AudioClip(std::string name, std::vector<std::int16_t> samples);
  // A clip of `frames` frames whose samples `decode` gives when first needed.
  // Samples of another length are cut or padded with silence to `frames`, and a
  // decoding that throws leaves the clip silent; both are logged.
  AudioClip(std::string name, std::size_t frames,
            std::function<std::vector<std::int16_t>()> decode);

  const std::string& Name() const { return m_name; }
  std::size_t Frames() const { return m_frames; }
  // False while the samples of a clip made from its length wait to be decoded.
  bool IsDecoded() const { return m_base != nullptr; }
  // Seconds at pitch 1.
  float Length() const { return static_cast<float>(Frames()) / kSampleRate; }
  // Seconds it plays at `pitch`.
  float LengthAtPitch(float pitch) const { return Length() / ClampPitchMagnitude(pitch); }

  // The samples to play at `pitch`; pitch 1 is the clip itself.
  std::shared_ptr<const PcmBuffer> Resampled(float pitch) const;

  // The playing rate of `pitch`: its magnitude clamped to [kMinPitch, kMaxPitch]
  // and rounded to hundredths, 1 for NaN.
  static float ClampPitchMagnitude(float pitch);

 private:
  const std::shared_ptr<const PcmBuffer>& Base() const;

  std::string m_name;
  std::size_t m_frames = 0;
  mutable std::shared_ptr<const PcmBuffer> m_base;
  mutable std::function<std::vector<std::int16_t>()> m_decode;
  struct Cached {
    std::shared_ptr<const PcmBuffer> buffer;
    std::uint64_t lastUse = 0;
  };
  mutable std::map<int, Cached> m_byPitch;  // key: pitch in hundredths, sign = direction
  mutable std::uint64_t m_uses = 0;
};

}  // namespace Engine
