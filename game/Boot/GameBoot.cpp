#include "game/Boot/GameBoot.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "analytics/AnalyticsStart.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/WallClock.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/UI/Image.h"
#include "engine/Web/WebRequests.h"
#include "framework/Essentials/Debugging/Console/DebuggerView.h"
#include "framework/Essentials/Debugging/Console/DebuggerWindow.h"
#include "framework/Essentials/Debugging/Loggers/TesselLogger.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"
#include "framework/Essentials/Debugging/Settings/DebugSettingsPersistence.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/EntryPoint.h"
#include "game/Gameplay/GameSounds.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Random.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/FlowScenes.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/PopupTemplates.h"
#include "game/Scenes/UIBuilder.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/Scenes/ScreenflowTemplates.h"

namespace Boot {

namespace {

std::optional<std::string>& ListLinkOption() {
  static std::optional<std::string> s_link;
  return s_link;
}

Data::Levels::LevelsDownloader* Downloader() {
  if (auto* existing = Data::Levels::LevelsDownloader::Instance()) return existing;
  Engine::GameObject* holder = Engine::GameObject::Create("Levels Downloader");
  auto* downloader = holder->AddComponent<Data::Levels::LevelsDownloader>();
  downloader->SetLoadType(Data::Levels::LoadType::Resources);
  downloader->SetJsonDownloadLink(ResolveListLink(ListLinkOption()));
  return downloader;
}

// The default turn of the wait: a headless frame, then a short wait for the
// network (or a short sleep when no request runs, during a pause between tries).
void HeadlessStep() {
  Engine::World::RunFrame(1.0f / 60.0f);
  if (Engine::WebRequests::Main().ActiveCount() > 0) {
    Engine::WebRequests::Main().Wait(10);
  } else if (!Engine::WallClock::IsReplaced()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A screen with the game's name and a bar that fills as the maps come in.
class LoadingBar {
 public:
  explicit LoadingBar(Data::Levels::LevelsDownloader* downloader) {
    using namespace Scenes::UIBuilder;
    Engine::RectTransform* canvas = Canvas("Loading Bar", 1000);
    m_root = canvas->gameObject();
    AddImage(Fill("Background", canvas), "", Engine::Color::FromRGBA8(0x1F, 0x2A, 0x44));
    auto* title = AddLabel(Rect("Title", canvas, {0.5f, 0.5f}, {0, 90}, {800, 90}), "Juros", 72,
                           Engine::TextAlignment::Center);
    title->SetBold(true);
    AddLabel(Rect("Caption", canvas, {0.5f, 0.5f}, {0, 0}, {800, 50}), "Carregando as fases...", 30,
             Engine::TextAlignment::Center);
    Engine::RectTransform* bar = Rect("Bar", canvas, {0.5f, 0.5f}, {0, -70}, {640, 40});
    AddImage(bar, "UI/days_bar_back.svg");
    Engine::Image* fill = AddImage(Fill("Fill", bar, 4), "UI/days_bar_fill.svg");
    fill->SetType(Engine::ImageType::Filled);
    fill->SetFillMethod(Engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    Engine::Ref<Engine::Image> fillRef = fill;
    downloader->SetLoadingBar(Engine::Callback<void(float)>::Lambda([fillRef](float share) {
      if (Engine::Image* image = fillRef.Get()) image->SetFillAmount(share);
    }));
    m_downloader = downloader;
  }
  ~LoadingBar() {
    if (auto* downloader = m_downloader.Get()) downloader->SetLoadingBar({});
    if (m_root.Get()) Engine::Object::Destroy(m_root.Get());
  }
  LoadingBar(const LoadingBar&) = delete;
  LoadingBar& operator=(const LoadingBar&) = delete;

 private:
  Engine::Ref<Engine::GameObject> m_root;
  Engine::Ref<Data::Levels::LevelsDownloader> m_downloader;
};

}  // namespace

std::string ContentSettingsPath() {
  return (Engine::Resources::ContentRoot() / "Settings" / "content.json").string();
}

std::string ResolveListLink(const std::optional<std::string>& option) {
  if (option) return *option;
  const std::filesystem::path path = ContentSettingsPath();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  try {
    std::ifstream in(path, std::ios::binary);
    nlohmann::json settings = nlohmann::json::parse(in);
    if (!settings.is_object()) throw std::runtime_error("the file holds no JSON object");
    auto link = settings.find("listLink");
    if (link == settings.end()) return {};
    if (!link->is_string()) throw std::runtime_error("\"listLink\" is not a text");
    return link->get<std::string>();
  } catch (const std::exception& e) {
    Engine::Debug::LogError("Content settings " + path.string() + " cannot be read: " + e.what());
    return {};
  }
}

void Initialize(const BootOptions& options) {
  static bool s_done = false;
  if (options.seed) {
    Gameplay::Random::SetSeed(*options.seed);
    Managers::LevelManager::rand.seed(static_cast<std::uint32_t>(*options.seed));
  }
  if (options.driveBase) Data::Levels::LevelsDownloader::SetDriveBase(*options.driveBase);
  Data::Levels::LevelsDownloader::SetSourceOverride(
      Data::Levels::LevelsDownloader::ParseLoadType(options.source));
  ListLinkOption() = options.listLink;
  if (auto* downloader = Data::Levels::LevelsDownloader::Instance();
      downloader && !downloader->IsStarted())
    downloader->SetJsonDownloadLink(ResolveListLink(options.listLink));
  // The analytics client, on its own object kept across scenes (again after a
  // world reset).
  if (options.services && !AnalyticsStart::_Instance)
    Engine::GameObject::Create("Analytics")->AddComponent<AnalyticsStart>();
  if (s_done) return;
  s_done = true;
  // Before the first scene: the game's data store classes.
  Gameplay::EntryPoint::RegisterStores();
  if (options.services) {
    // One settings asset for the logger and the debugger window.
    using Essentials::Debugging::Settings::DebugSettings;
    std::string path =
        DebugSettings::s_settingsSubFolderName + "/" + DebugSettings::s_settingsFileName;
    if (!Engine::Resources::LoadAsset(path))
      Engine::Resources::RegisterAsset(path, std::make_shared<DebugSettings>());
    // Log files: off unless the data folder's log settings or --log-files turn them on.
    auto settings = DebugSettings::GetDebugSettings();
    settings->ApplyLogSettingsFile(
        Essentials::Debugging::Settings::DebugSettingsPersistence::logSettingsFilePath());
    if (options.logFiles) settings->SetCreateLogFile(true);
    Essentials::Debugging::Loggers::TesselLogger::Initialize(settings);
  }
  Engine::TweenSystem::Install();
  Core::Scenes::RegisterScreenflowTemplates();
  Scenes::RegisterPopupTemplates();
  using Core::Audio::AudioManager;
  // The audio manager subscribes first, so its sounds come before the level's handlers.
  AudioManager::PlayOnEvent(Gameplay::Hazards::Spikes::PlayerSpiked, "Hit");
  AudioManager::PlayOnEvent(Gameplay::Hazards::Hole::PlayerWalkedOnHole, "Hit");
  AudioManager::PlayOnEvent(Gameplay::Contract::ContractCollected, "Collect");
  Gameplay::GameSounds::Player() = [](const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(name);
  };
  Scenes::RegisterScenes();
  if (options.services) {
    AudioManager::GetInstance();
    // The developer console: F3 opens it in every scene once the data folder's
    // debug settings switch it on ("console": true); a pupil never meets it.
    Essentials::Debugging::Console::DebuggerWindow::Create();
    Essentials::Debugging::Console::DebuggerView::SetOpenKeyEnabled(
        Essentials::Debugging::Settings::DebugSettingsPersistence::consoleSwitchedOn());
  }
}

bool LoadContent(const ContentWait& wait) {
  Engine::Ref<Data::Levels::LevelsDownloader> downloader = Downloader();
  if (!downloader->IsFinished()) {
    // Subscribed before the start: from the game's resources the event is
    // raised before DownloadFiles returns.
    auto finished = std::make_shared<bool>(false);
    auto handler = Engine::Callback<void()>::Lambda([finished] { *finished = true; });
    downloader->OnDownloadsFinished().Add(handler);
    std::optional<LoadingBar> bar;
    if (wait.loadingBar) bar.emplace(downloader.Get());
    if (!downloader->IsStarted()) downloader->DownloadFiles();
    const double deadline = Engine::WallClock::Now() + wait.maxSeconds;
    while (!*finished && downloader.Get() && !Engine::Application::IsQuitting() &&
           Engine::WallClock::Now() < deadline) {
      if (wait.step) {
        wait.step();
      } else {
        HeadlessStep();
      }
    }
    bar.reset();
    if (!downloader.Get()) return false;
    downloader->OnDownloadsFinished().Remove(handler);
    if (!*finished && !Engine::Application::IsQuitting())
      Engine::Debug::LogError("The level content did not arrive within " +
                              std::to_string(static_cast<int>(wait.maxSeconds)) + " s");
  }
  return downloader->IsFinished() && downloader->Levels() != nullptr;
}

bool ContentFinished() {
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  return downloader && downloader->IsFinished();
}

Data::Levels::LevelsDownloader* ContentDownloader() {
  return Downloader();
}

void StartFlow() {
  Engine::SceneManager::LoadScene(Scenes::kSingletonsScene);
}

int LevelCount() {
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  return downloader && downloader->Levels() ? static_cast<int>(downloader->Levels()->levels.size())
                                            : 0;
}

bool IsPlayable(int index) {
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  return downloader && downloader->IsPlayable(index);
}

std::string LevelProblem(int index) {
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  if (!downloader) return "no level list is loaded";
  return downloader->LevelProblem(index);
}

void StartLevel(int index) {
  Managers::LevelManager::levelIndex = index;
  Engine::SceneManager::LoadScene(Scenes::kGameScene);
}

}  // namespace Boot
