#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Data/Levels/LevelRules.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "engine/Core/WallClock.h"
#include "engine/Log/Debug.h"
#include "engine/Web/WebRequest.h"
#include "engine/Web/WebSystem.h"
#include "game/Data/ContentError.h"
#include "game/Data/ContentLimits.h"
#include "game/Data/Levels/LevelListJson.h"

namespace Data::Levels {
namespace {

Engine::Ref<LevelsDownloader>& InstanceRef() {
  static Engine::Ref<LevelsDownloader> s_instance;
  return s_instance;
}

std::optional<LoadType>& SourceSetting() {
  static std::optional<LoadType> s_source;
  return s_source;
}

std::string& DriveBaseSetting() {
  static std::string s_base = "https://drive.google.com";
  return s_base;
}

// Sends a GET through the main web request server; a request that cannot even
// be sent (a malformed address) comes back done, as a connection failure.
std::shared_ptr<Engine::WebRequest> Send(const std::string& url, float timeout,
                                         std::string& sendError) {
  auto request = Engine::WebRequest::Get(url);
  try {
    request->SetTimeout(timeout);
    request->SendWebRequest();
  } catch (const std::exception& e) {
    sendError = e.what();
    return nullptr;
  }
  return request;
}

std::string FolderPath(const std::string& folder) {
  return (Engine::Resources::ContentRoot() / folder).string();
}

}  // namespace

LevelsDownloader::LevelsDownloader(const LevelsDownloader& other)
    : Component(other),
      m_loadType(other.m_loadType),
      m_loadingBar(other.m_loadingBar),
      m_jsonDownloadLink(other.m_jsonDownloadLink),
      m_resourceLevelsPath(other.m_resourceLevelsPath),
      m_resourceMapsPath(other.m_resourceMapsPath),
      m_listAttempts(other.m_listAttempts),
      m_retryDelay(other.m_retryDelay),
      m_requestTimeout(other.m_requestTimeout),
      m_mapsDeadline(other.m_mapsDeadline) {}

LevelsDownloader::~LevelsDownloader() {
  if (InstanceRef().Get() == this) InstanceRef().Reset();
}

LevelsDownloader* LevelsDownloader::Instance() {
  return InstanceRef().Get();
}

const std::string& LevelsDownloader::DriveBase() {
  return DriveBaseSetting();
}

void LevelsDownloader::SetDriveBase(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  DriveBaseSetting() = std::move(base);
}

std::optional<LoadType> LevelsDownloader::SourceOverride() {
  return SourceSetting();
}

void LevelsDownloader::SetSourceOverride(std::optional<LoadType> source) {
  SourceSetting() = source;
}

std::optional<LoadType> LevelsDownloader::ParseLoadType(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "resources") return LoadType::Resources;
  if (lower == "drive") return LoadType::Drive;
  return std::nullopt;
}

std::string LevelsDownloader::FileIdentity(const std::string& shareLink) {
  // The shortest run between "/d/" and the next "/" (the pattern "/d/(.*?)/").
  std::size_t start = shareLink.find("/d/");
  if (start == std::string::npos) return {};
  start += 3;
  std::size_t end = shareLink.find('/', start);
  if (end == std::string::npos) return {};
  return shareLink.substr(start, end - start);
}

std::string LevelsDownloader::ShareLinkProblem(const std::string& shareLink) {
  if (shareLink.empty()) return "the link is empty";
  std::string lower = shareLink.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
    return "\"" + shareLink + "\" is not an http:// or https:// address";
  const std::string identity = FileIdentity(shareLink);
  if (identity.empty())
    return "\"" + shareLink + "\" holds no file identity between \"/d/\" and the next \"/\"";
  for (unsigned char c : identity)
    if (!std::isalnum(c) && c != '-' && c != '_')
      return "the file identity \"" + identity + "\" of \"" + shareLink +
             "\" holds characters other than letters, digits, '-' and '_'";
  return {};
}

std::string LevelsDownloader::DownloadAddress(const std::string& shareLink) {
  std::string address = DriveBase() + "/uc?export=download&id=" + FileIdentity(shareLink);
  Engine::Debug::Log("Download address: " + address);
  return address;
}

void LevelsDownloader::Awake() {
  LevelsDownloader* registered = InstanceRef().Get();
  if (registered && registered != this) {
    // The start-up scene was loaded again: the first downloader stays.
    Engine::Object::Destroy(gameObject());
    return;
  }
  InstanceRef() = this;
  if (transform()->Parent() == nullptr) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void LevelsDownloader::OnDestroy() {
  if (InstanceRef().Get() == this) InstanceRef().Reset();
}

void LevelsDownloader::Update() {
  if (m_loadingBar) m_loadingBar(LoadingProgress());
}

const std::string& LevelsDownloader::MapSource(std::size_t index) const {
  static const std::string kNone = "map";
  return index < m_mapSources.size() && !m_mapSources[index].empty() ? m_mapSources[index] : kNone;
}

const std::string& LevelsDownloader::MapProblem(std::size_t index) const {
  static const std::string kNone;
  return index < m_mapProblems.size() ? m_mapProblems[index] : kNone;
}

float LevelsDownloader::LoadingProgress() const {
  if (!m_levels || m_levels->levels.empty()) return 0;
  float share =
      static_cast<float>(downloadsCompleted) / static_cast<float>(m_levels->levels.size());
  return std::clamp(share, 0.0f, 1.0f);
}

void LevelsDownloader::DownloadFiles() {
  if (m_started) {
    Engine::Debug::LogWarning("LevelsDownloader: the level content is already being loaded");
    return;
  }
  m_started = true;
  LoadType source = SourceSetting().value_or(m_loadType);
  if (source == LoadType::Drive) {
    Engine::WebSystem::Install();
    StartRoutine(LoadingFromDrive());
  } else {
    LoadingFromResources(false);
  }
}

bool LevelsDownloader::TryParse(const std::string& text, const std::string& source,
                                std::string& problem) {
  try {
    m_levels = LevelListJson::ParseLevels(text, source, m_levelProblems);
    return true;
  } catch (const ContentError& e) {
    m_levels.reset();
    m_levelProblems.clear();
    problem = e.what();
    return false;
  }
}

void LevelsDownloader::LoadingFromResources(bool fallback) {
  m_triedResources = true;
  const std::string levelsFolder = FolderPath(m_resourceLevelsPath);
  std::string problem;
  std::vector<Engine::TextAsset> lists;
  try {
    lists = Engine::Resources::LoadAllText(m_resourceLevelsPath, ContentLimits::kMaxLevelListBytes);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (lists.empty() && problem.empty())
    problem = "there is no level list in the folder " + levelsFolder;
  if (problem.empty() && !lists.front().problem.empty()) problem = lists.front().problem;
  if (problem.empty()) {
    m_json = lists.front().text;
    TryParse(m_json, levelsFolder + "/" + lists.front().name, problem);
  }
  if (!problem.empty()) {
    Engine::Debug::LogError("Level list from the game's resources cannot be used: " + problem);
    if (fallback) {
      GiveUp();
    } else {
      Engine::Debug::LogWarning("Loading the level list from the file-hosting service instead");
      Engine::WebSystem::Install();
      StartRoutine(LoadingFromDrive());
    }
    return;
  }

  std::vector<Engine::TextAsset> maps;
  try {
    maps = Engine::Resources::LoadAllText(m_resourceMapsPath, ContentLimits::kMaxMapBytes);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Map files cannot be read: ") + e.what());
  }
  const std::size_t count = m_levels->levels.size();
  m_xmlFilesText.assign(count, std::string());
  m_mapSources.assign(count, std::string());
  m_mapProblems.assign(count, std::string());
  for (std::size_t k = 0; k < count; ++k) {
    if (k < maps.size()) {
      // A slot that is not a usable file (a folder, a pipe, a looping link)
      // keeps its place: that level alone cannot be built.
      m_xmlFilesText[k] = std::move(maps[k].text);
      m_mapSources[k] = maps[k].path;
      m_mapProblems[k] = maps[k].problem;  // logged with the level at the end
    } else {
      Engine::Debug::LogError("Level " + std::to_string(k + 1) + " has no map: the folder " +
                              FolderPath(m_resourceMapsPath) + " holds " +
                              std::to_string(maps.size()) + " map files for " +
                              std::to_string(count) + " levels");
    }
  }
  Finish(LoadType::Resources);
}

Engine::Routine LevelsDownloader::LoadingFromDrive() {
  bool loaded = false;
  if (std::string problem = ShareLinkProblem(m_jsonDownloadLink); !problem.empty()) {
    Engine::Debug::LogError("The level list's share link cannot be used: " + problem);
    if (m_triedResources) {
      GiveUp();
    } else {
      Engine::Debug::LogWarning("Falling back to the level list shipped with the game");
      LoadingFromResources(true);
    }
    co_return;
  }
  for (int attempt = 1; attempt <= m_listAttempts && !loaded; ++attempt) {
    std::string address = DownloadAddress(m_jsonDownloadLink);
    std::string problem;
    auto request = Send(address, m_requestTimeout, problem);
    if (request) {
      // A named awaiter: temporaries with destructors inside a co_await expression
      // are not destroyed reliably by every compiler (GCC 12 frees them twice).
      Engine::WaitAwaiter answered =
          Engine::Wait::Until([raw = request.get()] { return raw->IsDone(); });
      co_await answered;
      if (request->Result() == Engine::WebRequestResult::ConnectionError) {
        problem = "no answer from " + address + ": " + request->Error();
      } else {
        m_json = request->Text();
        loaded = TryParse(m_json, address, problem);
        if (!loaded && request->Result() == Engine::WebRequestResult::ProtocolError)
          problem = "the service answered with status " + std::to_string(request->ResponseCode()) +
                    " (" + problem + ")";
      }
    } else {
      problem = "the address " + address + " cannot be used: " + problem;
    }
    if (loaded) break;
    Engine::Debug::LogError("Level list download failed (try " + std::to_string(attempt) + " of " +
                            std::to_string(m_listAttempts) + "): " + problem);
    if (attempt < m_listAttempts) {
      Engine::WaitAwaiter pause = Engine::Wait::WallSeconds(m_retryDelay);
      co_await pause;
    }
  }

  if (!loaded) {
    if (m_triedResources) {
      GiveUp();
    } else {
      Engine::Debug::LogWarning("Falling back to the level list shipped with the game");
      LoadingFromResources(true);
    }
    co_return;
  }

  // The maps a few at a time, all of them within one bound on the whole
  // start-up: forty maps that never answer once took 10 s each, one after the
  // other. A map that cannot be had by then is replaced by the level shipped
  // at its place, when the game has one.
  const std::size_t count = m_levels->levels.size();
  m_xmlFilesText.assign(count, std::string());
  m_mapSources.assign(count, std::string());
  m_mapProblems.assign(count, std::string());
  std::vector<std::shared_ptr<Engine::WebRequest>> requests(count);
  std::vector<bool> done(count, false);
  const double deadline = Engine::WallClock::Now() + m_mapsDeadline;
  std::size_t next = 0, finished = 0;
  auto settle = [&](std::size_t i, std::string problem) {
    done[i] = true;
    ++finished;
    ++downloadsCompleted;
    const std::string& address = m_mapSources[i];
    auto request = std::move(requests[i]);
    if (problem.empty() && request->Result() == Engine::WebRequestResult::ConnectionError)
      problem = request->Error();
    if (!problem.empty()) {
      m_mapProblems[i] = address + ": the download failed: " + problem;
      Engine::Debug::LogError("Map of level " + std::to_string(i + 1) +
                              " failed to download from " + address + ": " + problem);
      return;
    }
    if (request->Text().size() > ContentLimits::kMaxMapBytes) {
      m_mapProblems[i] = address + ": the answer is " + std::to_string(request->Text().size()) +
                         " bytes long; a map may be at most " +
                         std::to_string(ContentLimits::kMaxMapBytes) + " bytes";
      return;
    }
    // An error page is kept as well; the map loader refuses it when the level is built.
    m_xmlFilesText[i] = request->Text();
    Engine::Debug::Log("Map of level " + std::to_string(i + 1) + " downloaded (status " +
                       std::to_string(request->ResponseCode()) + ", " +
                       std::to_string(m_xmlFilesText[i].size()) + " bytes)");
  };
  while (finished < count) {
    // Keep up to kParallelMaps requests under way, in level order.
    std::size_t running = 0;
    for (std::size_t i = 0; i < next; ++i) running += !done[i];
    while (next < count && running < kParallelMaps) {
      const std::size_t i = next++;
      std::string address = DownloadAddress(m_levels->levels[i].mapXmlDownloadLink);
      m_mapSources[i] = address;
      std::string problem;
      requests[i] = Send(address, m_requestTimeout, problem);
      if (!requests[i]) {
        done[i] = true;
        ++finished;
        ++downloadsCompleted;
        m_mapProblems[i] = address + ": the download failed: " + problem;
        Engine::Debug::LogError("Map of level " + std::to_string(i + 1) +
                                " failed to download from " + address + ": " + problem);
        continue;
      }
      ++running;
    }
    if (finished >= count) break;
    // A named awaiter: temporaries with destructors inside a co_await expression
    // are not destroyed reliably by every compiler (GCC 12 frees them twice).
    Engine::WaitAwaiter answered = Engine::Wait::Until([&] {
      if (Engine::WallClock::Now() >= deadline) return true;
      for (std::size_t i = 0; i < next; ++i)
        if (!done[i] && requests[i]->IsDone()) return true;
      return false;
    });
    co_await answered;
    const bool late = Engine::WallClock::Now() >= deadline;
    for (std::size_t i = 0; i < next; ++i) {
      if (done[i]) continue;
      if (requests[i]->IsDone()) {
        settle(i, {});
      } else if (late) {
        requests[i]->Abort();
        settle(i, "no answer within the " + std::to_string(static_cast<int>(m_mapsDeadline)) +
                      " s the start-up gives the maps");
      }
    }
    if (late)
      for (std::size_t i = next; i < count; ++i) {
        m_mapSources[i] = DownloadAddress(m_levels->levels[i].mapXmlDownloadLink);
        done[i] = true;
        ++finished;
        ++downloadsCompleted;
        m_mapProblems[i] = m_mapSources[i] + ": not downloaded: the start-up's " +
                           std::to_string(static_cast<int>(m_mapsDeadline)) +
                           " s for the maps were over";
        Engine::Debug::LogError("Map of level " + std::to_string(i + 1) +
                                " was not downloaded: " + m_mapProblems[i]);
      }
  }
  UseShippedLevelsForFailedMaps();
  Finish(LoadType::Drive);
}

void LevelsDownloader::UseShippedLevelsForFailedMaps() {
  std::vector<std::size_t> failed;
  for (std::size_t i = 0; i < m_xmlFilesText.size(); ++i)
    if (m_xmlFilesText[i].empty()) failed.push_back(i);
  if (failed.empty()) return;
  std::optional<LevelCollection> shipped;
  std::vector<Engine::TextAsset> maps;
  try {
    std::vector<Engine::TextAsset> lists =
        Engine::Resources::LoadAllText(m_resourceLevelsPath, ContentLimits::kMaxLevelListBytes);
    if (lists.empty() || !lists.front().problem.empty()) return;
    std::vector<std::string> problems;
    shipped = LevelListJson::ParseLevels(lists.front().text, lists.front().name, problems);
    maps = Engine::Resources::LoadAllText(m_resourceMapsPath, ContentLimits::kMaxMapBytes);
    for (std::size_t i : failed) {
      if (i >= shipped->levels.size() || i >= maps.size() || !maps[i].problem.empty() ||
          (i < problems.size() && !problems[i].empty()))
        continue;
      // The shipped level as a whole: its values go with its map.
      m_levels->levels[i] = shipped->levels[i];
      m_xmlFilesText[i] = std::move(maps[i].text);
      m_mapSources[i] = maps[i].path;
      m_mapProblems[i].clear();
      Engine::Debug::LogWarning("Level " + std::to_string(i + 1) +
                                ": its map could not be downloaded; the level shipped with the "
                                "game is played in its place");
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("The shipped levels cannot stand in for the maps that "
                                          "failed: ") +
                              e.what());
  }
}

void LevelsDownloader::GiveUp() {
  Engine::Debug::LogError(
      "No usable level list could be loaded, neither from the file-hosting service nor from the "
      "game's resources; the game goes on without levels");
  m_levels.reset();
  m_xmlFilesText.clear();
  m_mapSources.clear();
  m_mapProblems.clear();
  Finish(m_loadType);
}

bool LevelsDownloader::IsPlayable(int index) const {
  return m_levels && index >= 0 && index < static_cast<int>(m_levels->levels.size()) &&
         LevelProblem(index).empty();
}

const std::string& LevelsDownloader::LevelProblem(int index) const {
  static const std::string s_none;
  if (index < 0 || index >= static_cast<int>(m_levelProblems.size())) return s_none;
  return m_levelProblems[static_cast<std::size_t>(index)];
}

void LevelsDownloader::Finish(LoadType from) {
  if (m_levels) {
    // A level without its map cannot be built either; each unplayable level
    // is named once in the log.
    m_levelProblems.resize(m_levels->levels.size());
    for (std::size_t i = 0; i < m_levelProblems.size(); ++i) {
      // Values that read well but could not be played (check names the same).
      if (m_levelProblems[i].empty())
        for (const auto& broken : LevelRules::Check(m_levels->levels[i])) {
          m_levelProblems[i] = "key \"" + broken.key + "\" " + broken.problem;
          break;
        }
      if (m_levelProblems[i].empty() && (i >= m_xmlFilesText.size() || m_xmlFilesText[i].empty()))
        m_levelProblems[i] = i < m_mapProblems.size() && !m_mapProblems[i].empty()
                                 ? m_mapProblems[i]
                                 : "its map could not be loaded";
      if (!m_levelProblems[i].empty())
        Engine::Debug::LogError("Level " + std::to_string(i + 1) +
                                " cannot be played: " + m_levelProblems[i]);
    }
  } else {
    m_levelProblems.clear();
  }
  m_finished = true;
  m_loadedFrom = from;
  m_onDownloadsFinished.Invoke();
}

}  // namespace Data::Levels
