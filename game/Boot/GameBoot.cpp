#include "game/Boot/GameBoot.h"

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Log/Debug.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/Web/WebRequests.h"
#include "framework/Essentials/Debugging/Console/DebuggerWindow.h"
#include "framework/Essentials/Debugging/Loggers/TesselLogger.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/GameSounds.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Random.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameScene.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/Scenes/ScreenflowTemplates.h"

namespace Boot {

void Initialize(const BootOptions& options) {
  static bool s_done = false;
  if (options.seed) {
    Gameplay::Random::SetSeed(*options.seed);
    Managers::LevelManager::rand.seed(static_cast<std::uint32_t>(*options.seed));
  }
  if (options.driveBase) Data::Levels::LevelsDownloader::SetDriveBase(*options.driveBase);
  Data::Levels::LevelsDownloader::SetSourceOverride(
      Data::Levels::LevelsDownloader::ParseLoadType(options.source));
  if (s_done) return;
  s_done = true;
  if (options.services) {
    // One settings asset for the logger and the debugger window.
    using Essentials::Debugging::Settings::DebugSettings;
    std::string path =
        DebugSettings::s_settingsSubFolderName + "/" + DebugSettings::s_settingsFileName;
    if (!Engine::Resources::LoadAsset(path))
      Engine::Resources::RegisterAsset(path, std::make_shared<DebugSettings>());
    Essentials::Debugging::Loggers::TesselLogger::Initialize();
  }
  Engine::TweenSystem::Install();
  Core::Scenes::RegisterScreenflowTemplates();
  using Core::Audio::AudioManager;
  // The audio manager subscribes first, so its sounds come before the level's handlers.
  AudioManager::PlayOnEvent(Gameplay::Hazards::Spikes::PlayerSpiked, "Hit");
  AudioManager::PlayOnEvent(Gameplay::Hazards::Hole::PlayerWalkedOnHole, "Hit");
  AudioManager::PlayOnEvent(Gameplay::Contract::ContractCollected, "Collect");
  Gameplay::GameSounds::Player() = [](const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(name);
  };
  Scenes::RegisterGameScene();
  if (options.services) {
    AudioManager::GetInstance();
    // The developer console: F3 opens it in every scene.
    Essentials::Debugging::Console::DebuggerWindow::Create();
  }
}

namespace {
Data::Levels::LevelsDownloader* Downloader(const std::string& source) {
  if (auto* existing = Data::Levels::LevelsDownloader::Instance()) return existing;
  Engine::GameObject* holder = Engine::GameObject::Create("Levels Downloader");
  auto* downloader = holder->AddComponent<Data::Levels::LevelsDownloader>();
  downloader->SetLoadType(source == "drive" ? Data::Levels::LoadType::Drive
                                            : Data::Levels::LoadType::Resources);
  return downloader;
}
}  // namespace

bool LoadContent(float frameTime, int maxFrames) {
  static std::string s_source = "resources";
  auto* downloader = Downloader(s_source);
  if (!downloader->IsFinished()) {
    downloader->DownloadFiles();
    Engine::FrameDriver(frameTime).RunUntil([downloader] { return downloader->IsFinished(); },
                                            maxFrames);
  }
  return downloader->Levels() != nullptr;
}

int LevelCount() {
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  return downloader && downloader->Levels() ? static_cast<int>(downloader->Levels()->levels.size())
                                            : 0;
}

void StartLevel(int index) {
  Managers::LevelManager::levelIndex = index;
  Engine::SceneManager::LoadScene(Scenes::kGameScene);
}

}  // namespace Boot
