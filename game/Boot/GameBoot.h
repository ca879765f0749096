#pragma once
// Start-up of the game, shared by `juros play`, the tools and the end-to-end
// tests: the logger, the screen-flow singletons and sounds, the level list and
// maps, and the level scene.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Data::Levels {
class LevelsDownloader;
}

namespace Boot {

struct BootOptions {
  // Where the level list comes from ("resources" or "drive").
  std::string source = "resources";
  std::optional<std::string> driveBase;
  // Share link of the level list on the file-hosting service (--list-link);
  // none takes "listLink" of the content's settings file (ContentSettingsPath).
  std::optional<std::string> listLink;
  std::optional<std::uint64_t> seed;
  // The logger and the audio manager (with its music) are started.
  bool services = true;
  // The run writes a log file (--log-files), whatever the log settings file
  // of the data folder says.
  bool logFiles = false;
};

// The content's settings file: Settings/content.json in the content folder.
std::string ContentSettingsPath();
// The level list's share link for this run: `option` when given, else the
// content settings file's "listLink" (empty when neither has one).
std::string ResolveListLink(const std::optional<std::string>& option);

// Runs once per process: hooks, templates, the game's scenes. Later calls only
// change the run's source, service endpoint and list link.
void Initialize(const BootOptions& options);

// How LoadContent waits for the content.
struct ContentWait {
  // One turn of the wait: runs a frame and paces the loop. Empty: a headless
  // frame of 1/60 s, then up to 10 ms of waiting for network activity, so that
  // the downloader's time-outs and pauses pass in wall-clock time without the
  // loop spinning.
  std::function<void()> step;
  // The longest wait, on the wall clock: a safety net behind the downloader's
  // own time-outs and tries, which end every download sooner.
  double maxSeconds = 300;
  // A loading bar on screen while waiting (for a window).
  bool loadingBar = false;
};

// Starts loading the level list and the maps and runs frames until the
// downloader raises its finished event, the application quits or the wait's
// limit passes. Returns whether a level list is loaded. Later calls return at
// once with the first call's result.
bool LoadContent(const ContentWait& wait = {});
// Whether the downloader raised its finished event.
bool ContentFinished();
// The number of levels loaded, playable or not.
int LevelCount();
// Whether level `index` (0 for the first) can be played, and why not.
bool IsPlayable(int index);
std::string LevelProblem(int index);
// The level downloader of the run (made on first use).
Data::Levels::LevelsDownloader* ContentDownloader();
// Loads the start-up scene: the content loads, then the terms on the first run
// or the main menu.
void StartFlow();
// Loads the play scene at level `index` (0 for the first).
void StartLevel(int index);

}  // namespace Boot
