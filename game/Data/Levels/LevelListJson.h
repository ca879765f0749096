#pragma once
// Reads and writes the level list file.
//
// Reading: keys match the field names exactly, or else differ only in letter
// case (the first such key in the file wins); unknown keys are ignored; a
// missing key (or null) leaves the field at zero, empty or absent. A fee type is
// "simple" or "compound" (any letter case) or the integer 0 or 1. A list that
// cannot be used is refused with Data::ContentError, whose message names the
// source, the level (index and number as shown to the pupil) and the key:
//   - text that is not JSON, or a top level that is not an object;
//   - no "levels" array;
//   - a level whose "levelContracts" is missing or empty;
//   - an unknown fee type;
//   - a value of the wrong kind (text for a number, a fraction for a count, a
//     number too large for its field, or for a double: 1e400);
//   - a NUL byte anywhere, a text or a list longer than ContentLimits allow;
//   - a movement tuning the ball cannot use (a negative linearDrag or
//     maxSpeedMagnitude).

#include <string>
#include <string_view>
#include <vector>

#include "game/Data/Levels/LevelCollection.h"

namespace Data::Levels {

class LevelListJson {
 public:
  // `source` names the text in messages (a file path or a download address).
  static LevelCollection Parse(std::string_view json, std::string_view source = "level list");

  // Like Parse, but a problem inside one level is added to `problems` (one
  // message each) and the reading goes on, leaving that field at its zero
  // value; only a list that cannot be walked at all (not JSON, no levels) still
  // throws. For the content checker, which reports every problem at once.
  static LevelCollection ParseAll(std::string_view json, std::string_view source,
                                  std::vector<std::string>& problems);

  // Like Parse, but a level with a problem does not refuse the list: it is
  // kept, empty (all fields zero), at its place, and `levelProblems` gets one
  // entry per level, the first problem of that level or empty when it has
  // none. A list that cannot be walked at all (not JSON, no levels, a broken
  // "playerMovementData") still throws. For the game, where one broken level
  // leaves the others playable.
  static LevelCollection ParseLevels(std::string_view json, std::string_view source,
                                     std::vector<std::string>& levelProblems);

  // Indented JSON (two spaces) with the keys in field order and fee types by name.
  static std::string Write(const LevelCollection& collection);
};

}  // namespace Data::Levels
