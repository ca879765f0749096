#pragma once
// How fast and how well the bot plays. The expert pace plays as the bot always
// has: it looks at the map four times a second and at every new cell, reacts at
// once, aims exactly and keeps off hazards that are about to turn dangerous.
// The pupil pace plays as a 12 to 15 year old with a phone does, by a small
// model whose figures come from play by hand (content/README.md says how they
// were taken):
//   reaction      seconds of doing nothing before each new decision (the ball
//                 coasts): after a contract is taken or vanishes, before the
//                 next one is picked;
//   lookEvery     seconds between looks at the map (choosing a contract and a
//                 way to it); between looks the ball follows the old way;
//   correctEvery  seconds a tilt is held before it is corrected;
//   aimError      spread (standard deviation, degrees) of the error of the
//                 tilt's direction, drawn anew for each straight run;
//   cruise        cells a second the ball is let roll on a straight run;
//   hazardAhead   seconds ahead a hazard about to turn dangerous is kept off
//                 (the pupil sees a trap coming out only just before it does).

#include <array>
#include <optional>
#include <string_view>

namespace Bot {

enum class Pace { Pupil, Expert };

inline constexpr std::array<Pace, 2> kPaces = {Pace::Pupil, Pace::Expert};

struct PaceModel {
  float reaction;
  float lookEvery;
  float correctEvery;
  float aimError;
  float cruise;
  float hazardAhead;

  static PaceModel Of(Pace pace) {
    if (pace == Pace::Expert) return {0.0f, 0.25f, 0.0f, 0.0f, 3.5f, 1.2f};
    return {1.0f, 1.5f, 0.5f, 15.0f, 2.0f, 1.0f};
  }
};

inline std::string_view PaceName(Pace pace) {
  return pace == Pace::Pupil ? "pupil" : "expert";
}

// The pace of that name (exact, lower case), or none.
inline std::optional<Pace> ParsePace(std::string_view name) {
  for (Pace pace : kPaces)
    if (PaceName(pace) == name) return pace;
  return std::nullopt;
}

}  // namespace Bot
