#pragma once
// The spine of a level scene: builds the level, runs its three clocks, grows
// the debt once a day, keeps the contracts on the map, and decides victory and
// defeat (defeat first).

#include <memory>
#include <random>
#include <string>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Tilemap/Grid.h"
#include "game/Data/LevelPrefabs.h"
#include "game/Data/LevelTiles.h"
#include "game/Data/PlayerMovementData.h"
#include "game/Gameplay/Levels/LevelController.h"
#include "game/SharedData/Events/Event.h"
#include "game/SharedData/Events/Events.h"
#include "game/SharedData/Values/Values.h"

namespace Gameplay {
class Contract;
namespace Player {
class PlayerController;
}
}  // namespace Gameplay

namespace Managers {

class LevelManager : public Engine::Component {
  JUROS_COMPONENT(LevelManager)
 public:
  // Shared by every level manager of the run.
  static inline std::mt19937 rand{std::random_device{}()};
  static inline int levelIndex = 0;
  static inline Engine::CallbackList<void()> OnNewContractSpawn;

  void PauseGame();
  void ResumeGame();
  void RestartLevel();
  void FinishLevel();

  float ContractsTimePassed() const { return m_contractsTimePassed; }
  void SetContractsTimePassed(float v) { m_contractsTimePassed = v; }
  float GoalTimePassed() const { return m_goalTimePassed; }
  void SetGoalTimePassed(float v) { m_goalTimePassed = v; }
  float LevelTimePassed() const { return m_levelTimePassed; }
  void SetLevelTimePassed(float v) { m_levelTimePassed = v; }
  Gameplay::Levels::LevelController* LevelController() const { return m_levelController.get(); }
  Engine::GameObject* PlayerObject() const { return m_player.Get(); }
  bool LevelEnded() const { return m_endLevelPopupShowing; }

  // Scene settings.
  Engine::Grid* m_grid = nullptr;
  std::shared_ptr<Data::LevelTiles> m_mapTiles;
  std::shared_ptr<Data::LevelPrefabs> m_levelPrefabs;
  Engine::Ref<Engine::GameObject> m_playerPrefab;
  float m_contractsTimeScaler = 1;
  float m_goalTimeScaler = 1;
  float m_levelTimeScaler = 1;
  std::shared_ptr<SharedData::Values::FloatValue> m_moneyGoal;
  std::shared_ptr<SharedData::Values::FloatValue> m_moneyCollected;
  std::shared_ptr<SharedData::Values::IntValue> m_levelTimeCountdown;
  std::shared_ptr<SharedData::Values::FloatValue> m_initialDebtValue;
  std::shared_ptr<SharedData::Values::FloatValue> m_debtRateValue;
  std::shared_ptr<SharedData::Values::IntValue> m_limitDate;
  std::shared_ptr<SharedData::Values::StringValue> m_debtFormulaValue;
  std::shared_ptr<SharedData::Values::StringValue> m_debtFeeType;
  std::shared_ptr<SharedData::Events::Event> m_gameOver;
  std::shared_ptr<SharedData::Events::ContractListEvent> m_levelFinished;
  std::shared_ptr<SharedData::Events::Event> m_restartLevel;
  std::shared_ptr<SharedData::Events::Event> m_finishLevel;
  std::string m_contractCollected = "Collect";
  std::string m_contractDisappear = "ContractDisappear";
  std::string m_contractSpawn = "ContractSpawn";
  std::string m_loseLevel = "LoseLevel";
  std::string m_winLevel = "WinLevel";
  std::string m_playerSpiked = "PlayerSpiked";
  std::string m_playerFall = "PlayerFall";
  // Where FinishLevel goes, and the scene RestartLevel reloads.
  std::string m_levelSelectionScene = "LevelSelection";
  std::string m_gameScene = "GameScene";

  void RemapReferences(const Engine::CloneMap& map) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focused) override;

  // Writes the save file now; a failure (full disk, read-only folder) is
  // logged with its cause and the level goes on. Returns whether it was written.
  static bool SaveGame();
  // The same behind the frame (a contract event, a win): the state is taken
  // now and written by the save writer while play goes on; a failure is
  // logged and shown when it comes back. Leaving the level (and the level
  // selection's reading of the file) waits for it.
  static void SaveGameBehind();

 private:
  void ResetLevel();
  void InitPlayer(int index, const std::optional<Data::PlayerMovementData>& playerMovementData);
  void SpawnNewContract();
  void OnContractCollected(Gameplay::Contract* contract);
  void OnContractExpired(Gameplay::Contract* contract);
  void PlayerSpikedAudio(Gameplay::Player::PlayerController* player);
  void PlayerFallHoleAudio(Gameplay::Player::PlayerController* player);
  void LoseLevel();
  void WinLevel();
  // Keeps the screen awake while this level is played (Awake until it ends or
  // the pupil leaves it).
  void KeepScreenAwake(bool awake);
  void ClearLevelSaveData();
  void RegisterPersistentObject(Engine::GameObject* object);
  void RemovePersistentObject(Engine::GameObject* object);
  // A level is running: built and not yet won or lost.
  bool DuringLevel() const { return m_levelController && !m_endLevelPopupShowing; }

  Engine::Ref<Engine::GameObject> m_player;
  // Shared only so that the template stays copyable: a template never has one.
  std::shared_ptr<Gameplay::Levels::LevelController> m_levelController;
  float m_contractsTimePassed = 0;
  float m_goalTimePassed = 0;
  float m_levelTimePassed = 0;
  bool m_endLevelPopupShowing = false;
  static inline LevelManager* s_awakeHolder = nullptr;
  bool m_levelWon = false;
};

}  // namespace Managers
