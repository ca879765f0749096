#pragma once
// Conversions between linear gain and decibels of amplitude: dB = 20 log10(gain).
// The mixer works from -80 dB, which counts as silence, up to +20 dB.

#include <algorithm>
#include <cmath>

namespace Engine {

struct Decibels {
  static constexpr float kSilence = -80.0f;
  static constexpr float kMax = 20.0f;

  static float Clamp(float db) {
    if (std::isnan(db)) return kSilence;
    return std::clamp(db, kSilence, kMax);
  }
  // -80 dB and below give exactly 0, so a silenced group is really silent.
  static float ToLinear(float db) {
    db = Clamp(db);
    return db <= kSilence ? 0.0f : std::pow(10.0f, db / 20.0f);
  }
  static float FromLinear(float gain) {
    if (!(gain > 0)) return kSilence;
    return Clamp(20.0f * std::log10(gain));
  }
};

}  // namespace Engine
