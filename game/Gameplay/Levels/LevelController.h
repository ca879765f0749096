#pragma once
// The running level: its map, its debt, the contracts on the map and those
// collected. The level manager makes one at the start of each level.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Math/Math.h"
#include "framework/Essentials/Persistence/Interfaces/IDataStoreElement.h"
#include "game/Data/Levels/Level.h"
#include "game/Fees/Fee.h"
#include "game/Gameplay/ContractRecord.h"
#include "game/Gameplay/Levels/Map.h"
#include "game/SharedData/Values/Values.h"

namespace Persistence {
class LevelStore;
}

namespace Gameplay {
class Contract;
namespace Player {
class PlayerController;
}
}  // namespace Gameplay

namespace Gameplay::Levels {

// Also the level's saveable record: a member of the level store from the end
// of its construction until ControllerDestroy (or its destruction).
class LevelController
    : public Essentials::Persistence::Interfaces::IDataStoreElement<Persistence::LevelStore> {
 public:
  using Json = Essentials::Persistence::Json;

  // Builds the level: map, debt, initial contracts, hazards, then joins the
  // level store. Throws when the map cannot be loaded; nothing of the level
  // stays then.
  LevelController(Data::Levels::Level level,
                  std::shared_ptr<SharedData::Values::FloatValue> moneyCollected,
                  std::shared_ptr<SharedData::Values::FloatValue> moneyGoalRef,
                  std::string levelId);
  ~LevelController() override;
  LevelController(const LevelController&) = delete;
  LevelController& operator=(const LevelController&) = delete;

  // One day of debt growth when due at goal-clock time `timePassed`; true when it grew.
  bool UpdateMoneyGoal(float timePassed);

  // A contract of a kind drawn from the level's kinds, or of kind `kind` (its
  // place in levelContracts) when one is given.
  Contract* SpawnContract(Engine::Vector3 pos, std::optional<std::size_t> kind = std::nullopt);
  Contract* SpawnContractInRandomLocation();
  void SpawnInitialContracts();
  void ContractCollected(Contract* contract);
  void RemoveContract(Contract* contract);

  Engine::Vector3 GetRandomPlayerSpawnPoint() const;
  void ResetPlayerPosition(Player::PlayerController* player) const;
  void ResetPlayer(Player::PlayerController* player);
  // Ends the controller's membership: drops the hazard subscriptions and
  // leaves the level store.
  void ControllerDestroy();

  // {"moneyCollected": number, "timePassed": number, "activeContracts": the
  // compact JSON array text of the open contracts' position keys}.
  Json Serialize() override;
  // Restores money, last growth time and the open contracts from a record;
  // throws std::invalid_argument for a record it cannot read (nothing changes then).
  bool Deserialize(const Json* objectJson) override;
  // The level store of the save manager, or null when none is registered.
  Persistence::LevelStore* DataStore() const override;
  // Membership is explicit (constructor and ControllerDestroy): does nothing.
  void RegisterToDataStore() override {}
  // Not supported: throws std::logic_error.
  void RemoveFromDataStore() override;

  // "(x, y, z)" with two decimals and a point: the key of a contract's place.
  static std::string PositionKey(Engine::Vector3 position);

  Gameplay::Levels::Map& GetMap() { return *m_map; }
  float TotalMoneyCollected() const { return m_totalCollected->Value(); }
  const std::vector<ContractRecord>& ContractsCollected() const { return m_contractsCollected; }
  const Data::Levels::FeeData& MoneyGoalData() const { return m_level.levelData.moneyGoal; }
  float LimitTime() const { return m_level.levelData.levelDurationInSeconds; }
  float TickValue() const { return m_level.levelData.timeBetweenGoalIncrease; }
  float TimeToIncrease() const { return m_level.levelData.timeToStartIncreaseGoal; }
  std::string ObjectId() const override { return m_id; }
  const Fees::Fee& MoneyGoal() const { return *m_moneyGoal; }
  const std::set<std::string>& ActiveContracts() const { return m_activeContracts; }
  const std::vector<Contract*>& ContractObjects() const { return m_contractObjects; }

 private:
  void CreateHazards();

  std::string m_id;
  std::shared_ptr<SharedData::Values::FloatValue> m_totalCollected;
  std::shared_ptr<SharedData::Values::FloatValue> m_totalMoneyGoalRef;
  Data::Levels::Level m_level;
  std::unique_ptr<Gameplay::Levels::Map> m_map;
  std::unique_ptr<Fees::Fee> m_moneyGoal;
  std::vector<ContractRecord> m_contractsCollected;
  std::set<std::string> m_activeContracts;
  std::vector<Contract*> m_contractObjects;
  float m_timeInLastIncrease = 0;
  std::string m_debtIncreaseAudio = "DebtIncrease";
  bool m_subscribed = false;
  bool m_inStore = false;
};

}  // namespace Gameplay::Levels
