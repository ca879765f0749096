#pragma once
// The player profile: what the screen flow needs before any level is played.
// A new record (PlayerData{}) holds the values of a first start.

#include <array>
#include <cstddef>
#include <string>

namespace Core::SaveSystem {

struct PlayerData {
  static constexpr std::size_t kTutorialParts = 7;

  // True until the pupil has passed the name-and-age screen.
  bool firstTime = true;
  std::string playerName;
  // As typed by the pupil.
  std::string playerAge;
  // The terms check box when the terms screen was left.
  bool termsAccepted = false;
  bool _BGMOn = true;
  bool _SFXOn = true;
  // One flag per tutorial part; a done part is not shown again. The first part
  // starts done.
  std::array<bool, kTutorialParts> tutorialPartsDone{true,  false, false, false,
                                                     false, false, false};
  // The first-time cards of a level (spikes, doors, a compound debt) already
  // shown. A profile written before they existed reads as none shown.
  bool spikesCardShown = false;
  bool doorsCardShown = false;
  bool compoundDebtCardShown = false;

  bool operator==(const PlayerData&) const = default;
};

}  // namespace Core::SaveSystem
