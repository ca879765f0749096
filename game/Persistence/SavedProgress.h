#pragma once
// The game's reading of the save file: before the level selection shows the
// levels, and before a level started without it (a level chosen on the command
// line), so that the first save of a run never writes over best times it has
// not read.

#include <vector>

namespace Persistence {

class SavedProgress {
 public:
  // SaveManager::Load, its failures logged as a warning instead of thrown
  // (the save manager logs the error and keeps a file the stores cannot take
  // aside). Returns whether a file was read whole.
  static bool Load();
  // Load, unless the save manager has read (or tried to read) the file already.
  static void LoadOnce();
  // Load, then the best times in level order (CompletedLevelStore).
  static std::vector<float> LoadScores();
};

}  // namespace Persistence
