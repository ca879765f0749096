#pragma once
// Start-up of the game, shared by `juros play`, the tools and the end-to-end
// tests: the logger, the screen-flow singletons and sounds, the level list and
// maps, and the level scene.

#include <cstdint>
#include <optional>
#include <string>

namespace Boot {

struct BootOptions {
  // Where the level list comes from ("resources" or "drive").
  std::string source = "resources";
  std::optional<std::string> driveBase;
  std::optional<std::uint64_t> seed;
  // The logger and the audio manager (with its music) are started.
  bool services = true;
};

// Runs once per process: hooks, templates, the game's scenes.
void Initialize(const BootOptions& options);
// Starts the level list and maps loading and runs frames of `frameTime` until
// they are in (or `maxFrames` ran). Returns whether a level list is loaded.
bool LoadContent(float frameTime, int maxFrames);
// The number of levels loaded.
int LevelCount();
// Loads the play scene at level `index` (0 for the first).
void StartLevel(int index);

}  // namespace Boot
