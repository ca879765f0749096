#include "game/Managers/LevelManager.h"

#include "screenflow/SceneLoading/SceneLoader.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Platform/PlatformServices.h"
#include "framework/Essentials/Persistence/GameObjects/GameObjectStore.h"
#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/GameSounds.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "game/Gameplay/Random.h"
#include "game/Persistence/CompletedLevelStore.h"
#include "game/Persistence/LevelStore.h"
#include "game/Persistence/SavedProgress.h"
#include "game/Tutorial/TutorialManager.h"

namespace Managers {

using Essentials::Persistence::SaveManager;
using Essentials::Persistence::GameObjects::GameObjectStore;
using Essentials::Persistence::GameObjects::PersistentGameObject;
using Gameplay::GameSounds;

bool LevelManager::SaveGame() {
  try {
    SaveManager::Instance().Save();
    return true;
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("The game could not be saved: ") + e.what());
    return false;
  }
}

void LevelManager::SaveGameBehind() {
  SaveManager::Instance().SaveBehind();
}

void LevelManager::RegisterPersistentObject(Engine::GameObject* object) {
  if (!object) return;
  if (auto* persistent = object->GetComponent<PersistentGameObject>())
    persistent->SetIndexAndRegisterToStore(levelIndex);
}

void LevelManager::RemovePersistentObject(Engine::GameObject* object) {
  if (!object) return;
  auto* persistent = object->GetComponent<PersistentGameObject>();
  auto* store = SaveManager::Instance().GetDataStore<GameObjectStore>(true);
  if (persistent && store) store->RemoveGameObject(levelIndex, persistent);
}

void LevelManager::RemapReferences(const Engine::CloneMap& map) {
  m_grid = map.Remap(m_grid);
}

void LevelManager::Awake() {
  // The device must not dim or sleep during play.
  KeepScreenAwake(true);
}

void LevelManager::KeepScreenAwake(bool awake) {
  // A restart builds the next level's manager before the last one goes: the
  // screen follows the newest manager only.
  if (awake) {
    s_awakeHolder = this;
  } else if (s_awakeHolder != this) {
    return;
  } else {
    s_awakeHolder = nullptr;
  }
  Engine::Platform::Current().SetKeepAwake(awake);
}

void LevelManager::OnEnable() {
  Gameplay::Contract::ContractCollected.Add(Engine::Bind(this, &LevelManager::OnContractCollected));
  Gameplay::Contract::ContractExpired.Add(Engine::Bind(this, &LevelManager::OnContractExpired));
  Gameplay::Hazards::Spikes::PlayerSpiked.Add(Engine::Bind(this, &LevelManager::PlayerSpikedAudio));
  Gameplay::Hazards::Hole::PlayerWalkedOnHole.Add(
      Engine::Bind(this, &LevelManager::PlayerFallHoleAudio));
  if (m_restartLevel) m_restartLevel->AddCallback(Engine::Bind(this, &LevelManager::RestartLevel));
  if (m_finishLevel) m_finishLevel->AddCallback(Engine::Bind(this, &LevelManager::FinishLevel));
}

void LevelManager::OnDisable() {
  Gameplay::Contract::ContractCollected.Remove(
      Engine::Bind(this, &LevelManager::OnContractCollected));
  Gameplay::Contract::ContractExpired.Remove(Engine::Bind(this, &LevelManager::OnContractExpired));
  Gameplay::Hazards::Spikes::PlayerSpiked.Remove(
      Engine::Bind(this, &LevelManager::PlayerSpikedAudio));
  Gameplay::Hazards::Hole::PlayerWalkedOnHole.Remove(
      Engine::Bind(this, &LevelManager::PlayerFallHoleAudio));
  if (m_restartLevel)
    m_restartLevel->RemoveCallback(Engine::Bind(this, &LevelManager::RestartLevel));
  if (m_finishLevel) m_finishLevel->RemoveCallback(Engine::Bind(this, &LevelManager::FinishLevel));
}

void LevelManager::OnDestroy() {
  KeepScreenAwake(false);  // the pupil left the level
  if (m_levelController) m_levelController->ControllerDestroy();
  m_levelController.reset();
}

void LevelManager::OnApplicationQuit() {
  if (DuringLevel()) SaveGame();
}

void LevelManager::OnApplicationFocus(bool focused) {
  // Play goes on unchanged when focus returns.
  if (!focused && DuringLevel()) SaveGame();
}

void LevelManager::Start() {
  // A level reached without the level selection (which reads the file) must
  // not save over best times of earlier runs.
  Persistence::SavedProgress::LoadOnce();
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  if (!downloader || !downloader->Levels()) {
    Engine::Debug::LogError("No level list is loaded: the level cannot be built");
    return;
  }
  const auto& levels = downloader->Levels()->levels;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
    Engine::Debug::LogError(fmt::format("There is no level {} in the level list", levelIndex + 1));
    return;
  }
  if (!downloader->IsPlayable(levelIndex)) {
    Engine::Debug::LogError(fmt::format("Level {} cannot be played: {}", levelIndex + 1,
                                        downloader->LevelProblem(levelIndex)));
    return;
  }
  const auto& maps = downloader->XMLFilesText();
  std::string mapXml =
      levelIndex < static_cast<int>(maps.size()) ? maps[static_cast<std::size_t>(levelIndex)] : "";
  Data::Levels::Level level(m_grid, m_mapTiles, levels[static_cast<std::size_t>(levelIndex)],
                            mapXml, m_levelPrefabs);
  level.mapSource = downloader->MapSource(static_cast<std::size_t>(levelIndex));
  try {
    m_levelController = std::make_shared<Gameplay::Levels::LevelController>(
        std::move(level), m_moneyCollected, m_moneyGoal, fmt::format("level_{}", levelIndex));
  } catch (const std::exception& e) {
    Engine::Debug::LogError(fmt::format("Level {} cannot be built: {}", levelIndex + 1, e.what()));
    m_levelController.reset();
    return;
  }
  RegisterPersistentObject(gameObject());
  ResetLevel();
  InitPlayer(levelIndex, downloader->Levels()->playerMovementData);
  Engine::Time::SetTimeScale(1);
  // Last: the level's tutorial part, which may pause the level again.
  if (auto* tutorial = Engine::World::FindObjectOfType<TutorialManager>())
    tutorial->InitTutorials(false);
}

void LevelManager::ResetLevel() {
  float dt = Engine::Time::DeltaTime();
  m_contractsTimePassed = dt;
  m_goalTimePassed = dt;
  m_levelTimePassed = dt;
  if (m_levelTimeCountdown) m_levelTimeCountdown->SetValue(0);
  const auto& goal = m_levelController->MoneyGoalData();
  if (m_limitDate)
    m_limitDate->SetValue(Engine::Mathf::TruncToInt32(m_levelController->TimeToIncrease() /
                                                      m_levelController->TickValue()));
  if (m_initialDebtValue) m_initialDebtValue->SetValue(goal.initialValue);
  // In percent as the level list gives it (0.15 is 15), not 0.15f * 100 = 15.000001.
  if (m_debtRateValue)
    m_debtRateValue->SetValue(Engine::Culture::ScaleDecimal(goal.interestRate, 2));
  bool compound = goal.type == Data::FeeType::Compound;
  if (m_debtFormulaValue)
    m_debtFormulaValue->SetValue(compound ? "M = C·(1 + i)<sup>t</sup>" : "M = C·(1 + i·t)");
  if (m_debtFeeType) m_debtFeeType->SetValue(compound ? "<b>(composto)</b>" : "<b>(simples)</b>");
}

void LevelManager::InitPlayer(int,
                              const std::optional<Data::PlayerMovementData>& playerMovementData) {
  Engine::GameObject* prefab = m_playerPrefab.Get();
  if (!prefab) {
    Engine::Debug::LogError("The level has no player template");
    return;
  }
  const auto& points = m_levelController->GetMap().PlayerSpawnPoints();
  if (points.empty()) {
    Engine::Debug::LogError("The map has no player start point");
    return;
  }
  int index = std::uniform_int_distribution<int>(0, static_cast<int>(points.size()) - 1)(rand);
  if (playerMovementData) {
    if (auto* body = prefab->GetComponent<Engine::Rigidbody2D>())
      body->SetLinearDrag(playerMovementData->linearDrag);
    if (auto* input = prefab->GetComponent<PlayerInput>()) {
      input->SetMinimumMagnitudeAccelerometer(playerMovementData->minimumMagnitudeAccelerometer);
      input->SetAccelerometerSensibility(playerMovementData->accelerometerSensitivity);
    }
    if (auto* mover = prefab->GetComponent<Gameplay::Player::PlayerMover>()) {
      mover->SetMAXSpeedMagnitude(playerMovementData->maxSpeedMagnitude);
      mover->SetMovementForce(playerMovementData->movementForce);
    }
  }
  Engine::GameObject* player = Engine::Instantiate(prefab);
  player->transform()->SetPosition(points[static_cast<std::size_t>(index)]);
  m_player = player;
  RegisterPersistentObject(player);
}

void LevelManager::Update() {
  if (!m_levelController) return;
  float dt = Engine::Time::DeltaTime();
  m_contractsTimePassed += dt * m_contractsTimeScaler;
  m_goalTimePassed += dt * m_goalTimeScaler;
  m_levelTimePassed += dt * m_levelTimeScaler;
  m_levelController->UpdateMoneyGoal(m_goalTimePassed);
  if (m_levelTimeCountdown) {
    float tick = m_levelController->TickValue();
    int day = Engine::Mathf::TruncToInt32(m_levelTimePassed / tick) + 1;
    // The frame that ends the level by time would count one day past the last.
    int lastDay = Engine::Mathf::TruncToInt32(std::ceil(m_levelController->LimitTime() / tick));
    if (lastDay >= 1 && day > lastDay) day = lastDay;
    m_levelTimeCountdown->SetValue(day);
  }
  if (m_endLevelPopupShowing) return;
  if (m_levelTimePassed >= m_levelController->LimitTime()) {
    LoseLevel();
  } else if (m_moneyCollected && m_moneyGoal && m_moneyCollected->Value() >= m_moneyGoal->Value()) {
    WinLevel();
  }
}

void LevelManager::LoseLevel() {
  m_endLevelPopupShowing = true;
  KeepScreenAwake(false);  // the end panel may wait as long as the pupil likes
  GameSounds::Play(m_loseLevel);
  Engine::Time::SetTimeScale(0);
  if (m_gameOver) m_gameOver->Raise();
}

void LevelManager::WinLevel() {
  m_endLevelPopupShowing = true;
  KeepScreenAwake(false);
  m_levelWon = true;
  GameSounds::Play(m_winLevel);
  Engine::Time::SetTimeScale(0);
  if (m_levelFinished) m_levelFinished->Raise(m_levelController->ContractsCollected());
  if (!m_levelController) return;  // a finished-level handler left the level
  if (auto* scores = SaveManager::Instance().GetDataStore<Persistence::CompletedLevelStore>())
    scores->UpdateScore(levelIndex, m_levelTimePassed);
  ClearLevelSaveData();
  SaveGameBehind();
}

void LevelManager::ClearLevelSaveData() {
  SaveManager& saves = SaveManager::Instance();
  const Essentials::Persistence::Json empty = Essentials::Persistence::Json::object();
  auto* levels = saves.GetDataStore<Persistence::LevelStore>();
  if (levels) levels->Deserialize(&empty);
  if (auto* objects = saves.GetDataStore<GameObjectStore>(true)) objects->Deserialize(&empty);
  if (levels && m_levelController) levels->RemoveLevel(m_levelController.get());
  RemovePersistentObject(gameObject());
  RemovePersistentObject(m_player.Get());
}

void LevelManager::SpawnNewContract() {
  if (!m_levelController) return;
  OnNewContractSpawn.Invoke();
  if (m_levelController->SpawnContractInRandomLocation()) GameSounds::Play(m_contractSpawn);
}

void LevelManager::OnContractCollected(Gameplay::Contract* contract) {
  if (!m_levelController) return;
  SpawnNewContract();
  m_levelController->ContractCollected(contract);
  GameSounds::Play(m_contractCollected);
  SaveGameBehind();
}

void LevelManager::OnContractExpired(Gameplay::Contract* contract) {
  if (!m_levelController) return;
  m_levelController->RemoveContract(contract);
  GameSounds::Play(m_contractDisappear);
  SpawnNewContract();
  SaveGameBehind();
}

void LevelManager::PlayerSpikedAudio(Gameplay::Player::PlayerController*) {
  GameSounds::Play(m_playerSpiked);
}
void LevelManager::PlayerFallHoleAudio(Gameplay::Player::PlayerController*) {
  GameSounds::Play(m_playerFall);
}

void LevelManager::PauseGame() {
  Engine::Time::SetTimeScale(0);
}
void LevelManager::ResumeGame() {
  Engine::Time::SetTimeScale(1);
}

void LevelManager::RestartLevel() {
  // Nothing is saved; the new run registers the same identity again.
  if (m_levelController) {
    if (auto* levels = SaveManager::Instance().GetDataStore<Persistence::LevelStore>())
      levels->RemoveLevel(m_levelController.get());
  }
  Engine::Time::SetTimeScale(1);
  Engine::Scene* active = Engine::SceneManager::GetActiveScene();
  if (active && active->BuildIndex() >= 0) {
    Engine::SceneManager::LoadScene(active->BuildIndex());
  } else {
    Engine::SceneManager::LoadScene(m_gameScene);
  }
}

void LevelManager::FinishLevel() {
  // The level selection shows a win as kept: it is on disk before it goes there.
  SaveManager::Instance().Flush();
  Engine::Time::SetTimeScale(1);
  Core::SceneLoading::SceneLoader::LoadUsingLoadingScene(m_levelSelectionScene);
}

}  // namespace Managers
