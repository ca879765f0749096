#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Log/Debug.h"

namespace Engine {

namespace {

std::shared_ptr<const PcmBuffer> Resample(const PcmBuffer& source, float rate, bool reverse) {
  auto out = std::make_shared<PcmBuffer>();
  const std::size_t frames = source.Frames();
  if (frames == 0) return out;
  const auto outFrames =
      static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / static_cast<double>(rate)));
  out->samples.resize(outFrames * 2);
  const std::int16_t* in = source.samples.data();
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * rate;
    auto i0 = static_cast<std::size_t>(position);
    if (i0 >= frames) i0 = frames - 1;
    const std::size_t i1 = std::min(i0 + 1, frames - 1);
    const double t = position - static_cast<double>(i0);
    // Backwards: read the same positions counted from the end.
    const std::size_t a = reverse ? frames - 1 - i0 : i0;
    const std::size_t b = reverse ? frames - 1 - i1 : i1;
    for (int c = 0; c < 2; ++c) {
      const double v = in[a * 2 + c] * (1.0 - t) + in[b * 2 + c] * t;
      out->samples[i * 2 + c] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : m_name(std::move(name)) {
  if (samples.size() % 2 != 0)
    throw std::invalid_argument("audio clip samples must be stereo pairs");
  auto base = std::make_shared<PcmBuffer>();
  base->samples = std::move(samples);
  m_frames = base->Frames();
  m_base = std::move(base);
}

AudioClip::AudioClip(std::string name, std::size_t frames,
                     std::function<std::vector<std::int16_t>()> decode)
    : m_name(std::move(name)), m_frames(frames), m_decode(std::move(decode)) {
  if (!m_decode) throw std::invalid_argument("audio clip '" + m_name + "' has no samples");
}

const std::shared_ptr<const PcmBuffer>& AudioClip::Base() const {
  if (m_base) return m_base;
  auto base = std::make_shared<PcmBuffer>();
  try {
    base->samples = m_decode();
    if (base->samples.size() != m_frames * 2) {
      Debug::LogError("audio clip '" + m_name + "' decoded to " +
                      std::to_string(base->samples.size() / 2) + " frames instead of " +
                      std::to_string(m_frames) + "; it plays for its first length");
    }
  } catch (const std::exception& e) {
    Debug::LogError("audio clip '" + m_name +
                    "' could not be decoded and stays silent: " + e.what());
    base->samples.clear();
  }
  base->samples.resize(m_frames * 2);
  m_decode = nullptr;
  m_base = std::move(base);
  return m_base;
}

float AudioClip::ClampPitchMagnitude(float pitch) {
  if (std::isnan(pitch)) return 1.0f;
  const float magnitude = std::clamp(std::fabs(pitch), kMinPitch, kMaxPitch);
  return static_cast<float>(std::lround(magnitude * 100.0f)) / 100.0f;
}

std::shared_ptr<const PcmBuffer> AudioClip::Resampled(float pitch) const {
  const float magnitude = ClampPitchMagnitude(pitch);
  const bool reverse = pitch < 0;
  const int hundredths = static_cast<int>(std::lround(magnitude * 100.0f));
  const std::shared_ptr<const PcmBuffer>& base = Base();
  if (hundredths == 100 && !reverse) return base;
  const int key = reverse ? -hundredths : hundredths;
  ++m_uses;
  auto it = m_byPitch.find(key);
  if (it != m_byPitch.end()) {
    it->second.lastUse = m_uses;
    return it->second.buffer;
  }
  if (m_byPitch.size() >= kPitchCacheSize) {
    // A source still playing an evicted buffer keeps its own reference to it.
    auto oldest = std::min_element(
        m_byPitch.begin(), m_byPitch.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    m_byPitch.erase(oldest);
  }
  auto buffer = Resample(*base, static_cast<float>(hundredths) / 100.0f, reverse);
  m_byPitch[key] = Cached{buffer, m_uses};
  return buffer;
}

}  // namespace Engine
