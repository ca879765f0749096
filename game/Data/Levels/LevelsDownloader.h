#pragma once
// Fetches the level list and one map per level once, at start-up, and keeps them
// for the whole run: from the game's resources (the shipped content: the first
// file of the levels folder, and the files of the maps folder paired with the
// levels in file name order) or from the file-hosting service (the list, then
// each level's map, one download at a time). Completion is reported through
// OnDownloadsFinished.
//
// When the level list cannot be had (no answer, an answer that is not a level
// list), the failure is logged and the download is tried again a few times;
// after the last try the shipped content is loaded instead. If there is no
// usable list anywhere, that is logged as an error and the finished event is
// still raised, with no levels, so the start-up never hangs in silence.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Callback.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "game/Data/Levels/LevelCollection.h"
#include "game/Data/Levels/LoadType.h"

namespace Data::Levels {

class LevelsDownloader : public Engine::Component {
  JUROS_COMPONENT(LevelsDownloader)
 public:
  LevelsDownloader() = default;
  LevelsDownloader(const LevelsDownloader& other);
  ~LevelsDownloader() override;

  // The one downloader of the run, or null before one was created.
  static LevelsDownloader* Instance();

  // --- settings ---
  LoadType LevelsLoadType() const { return m_loadType; }
  void SetLoadType(LoadType type) { m_loadType = type; }
  const std::string& JsonDownloadLink() const { return m_jsonDownloadLink; }
  void SetJsonDownloadLink(std::string link) { m_jsonDownloadLink = std::move(link); }
  const std::string& ResourceLevelsPath() const { return m_resourceLevelsPath; }
  void SetResourceLevelsPath(std::string path) { m_resourceLevelsPath = std::move(path); }
  const std::string& ResourceMapsPath() const { return m_resourceMapsPath; }
  void SetResourceMapsPath(std::string path) { m_resourceMapsPath = std::move(path); }
  // Called every frame with the share of map downloads completed (0 to 1).
  void SetLoadingBar(Engine::Callback<void(float)> fill) { m_loadingBar = std::move(fill); }
  // How often the level list is asked for before falling back (at least 1), and
  // the wait between two tries, on the wall clock.
  int ListAttempts() const { return m_listAttempts; }
  void SetListAttempts(int attempts) { m_listAttempts = attempts < 1 ? 1 : attempts; }
  float RetryDelay() const { return m_retryDelay; }
  void SetRetryDelay(float seconds) { m_retryDelay = seconds < 0 ? 0 : seconds; }
  // Seconds one download may take before it counts as failed, on the wall
  // clock (0: no limit).
  float RequestTimeout() const { return m_requestTimeout; }
  void SetRequestTimeout(float seconds) { m_requestTimeout = seconds < 0 ? 0 : seconds; }
  // Maps downloaded at once, and the seconds all the maps may take together
  // (wall clock, from the first map request): a map not in by then is
  // replaced by the level shipped at its place.
  static constexpr std::size_t kParallelMaps = 6;
  float MapsDeadline() const { return m_mapsDeadline; }
  void SetMapsDeadline(float seconds) { m_mapsDeadline = seconds < 0 ? 0 : seconds; }

  // Scheme and host (and port) of the file-hosting service's download endpoint,
  // for every downloader of the run; "https://drive.google.com" by default.
  static const std::string& DriveBase();
  static void SetDriveBase(std::string base);
  // A source chosen for the whole run (the --source option) wins over every
  // downloader's own setting; none leaves each downloader's setting.
  static std::optional<LoadType> SourceOverride();
  static void SetSourceOverride(std::optional<LoadType> source);
  // "resources" or "drive" (any letter case); none for anything else.
  static std::optional<LoadType> ParseLoadType(std::string_view name);
  // The file identity in a share link: what lies between "/d/" and the next "/"
  // (empty when the link has none).
  static std::string FileIdentity(const std::string& shareLink);
  // What is wrong with the level list's share link, or empty when it can be
  // used: an http(s) address with a file identity between "/d/" and the next
  // "/" made of letters, digits, '-' and '_'.
  static std::string ShareLinkProblem(const std::string& shareLink);
  // The direct download address of a share link; logged each time.
  static std::string DownloadAddress(const std::string& shareLink);

  // --- loading ---
  // Starts loading from the chosen source (the run's source override, else
  // LevelsLoadType) and returns at once (from the
  // resources the work is done, and the event raised, before it returns). Only
  // the first call does anything.
  void DownloadFiles();
  Engine::CallbackList<void()>& OnDownloadsFinished() { return m_onDownloadsFinished; }
  bool IsStarted() const { return m_started; }
  bool IsFinished() const { return m_finished; }

  // The parsed level list, or null (before the end, or when none could be had).
  const LevelCollection* Levels() const { return m_levels ? &*m_levels : nullptr; }
  // Whether level `index` (0 for the first) can be played: it is in the list,
  // its entry could be read and its map text is there. An unplayable level
  // keeps its place (the others keep their numbers) and is named in the log.
  bool IsPlayable(int index) const;
  // Why level `index` cannot be played, or empty.
  const std::string& LevelProblem(int index) const;
  // One map text per level, in level order; empty where a download failed.
  const std::vector<std::string>& XMLFilesText() const { return m_xmlFilesText; }
  // Where map `index` came from (its file or download address; "map" when
  // unknown), for messages.
  const std::string& MapSource(std::size_t index) const;
  // Why map `index` could not be had (then its text is empty), else empty.
  const std::string& MapProblem(std::size_t index) const;
  // The level list text as last read.
  const std::string& Json() const { return m_json; }
  // Map downloads finished, successful or not (counted for the service only).
  int DownloadsCompleted() const { return downloadsCompleted; }
  // downloadsCompleted over the number of levels, within 0..1; 0 with no list.
  float LoadingProgress() const;
  // Where the results came from in the end (the service's list may have been
  // replaced by the shipped content).
  LoadType LoadedFrom() const { return m_loadedFrom; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // From the resources; `fallback` when the service already failed.
  void LoadingFromResources(bool fallback);
  Engine::Routine LoadingFromDrive();
  void UseShippedLevelsForFailedMaps();
  bool TryParse(const std::string& text, const std::string& source, std::string& problem);
  void GiveUp();
  void Finish(LoadType from);

  LoadType m_loadType = LoadType::Resources;
  Engine::Callback<void(float)> m_loadingBar;
  std::string m_jsonDownloadLink;
  std::string m_resourceLevelsPath = "Levels";
  std::string m_resourceMapsPath = "Maps";
  int m_listAttempts = 3;
  float m_retryDelay = 2.0f;
  float m_requestTimeout = 10.0f;
  float m_mapsDeadline = 20.0f;

  std::string m_json;
  std::vector<std::string> m_xmlFilesText;
  std::vector<std::string> m_mapSources;
  std::vector<std::string> m_mapProblems;
  int downloadsCompleted = 0;
  std::optional<LevelCollection> m_levels;
  std::vector<std::string> m_levelProblems;  // one per level, empty when playable
  Engine::CallbackList<void()> m_onDownloadsFinished;

  bool m_started = false;
  bool m_finished = false;
  bool m_triedResources = false;
  LoadType m_loadedFrom = LoadType::Resources;
};

}  // namespace Data::Levels
