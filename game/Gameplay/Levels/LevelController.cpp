#include "game/Gameplay/Levels/LevelController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Rigidbody2D.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/GameSounds.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Player/PlayerAnimation.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "game/Gameplay/Random.h"
#include "game/Persistence/LevelStore.h"

namespace Gameplay::Levels {

using Engine::Vector3;

std::string LevelController::PositionKey(Vector3 p) {
  auto f = [](float v) { return Engine::Culture::Fixed(v, 2, Engine::NumberCulture::Invariant); };
  return "(" + f(p.x) + ", " + f(p.y) + ", " + f(p.z) + ")";
}

LevelController::LevelController(Data::Levels::Level level,
                                 std::shared_ptr<SharedData::Values::FloatValue> moneyCollected,
                                 std::shared_ptr<SharedData::Values::FloatValue> moneyGoalRef,
                                 std::string levelId)
    : m_id(std::move(levelId)),
      m_totalCollected(std::move(moneyCollected)),
      m_totalMoneyGoalRef(std::move(moneyGoalRef)),
      m_level(std::move(level)) {
  if (!m_totalCollected || !m_totalMoneyGoalRef)
    throw std::invalid_argument("LevelController needs the money-collected and money-goal values");
  const auto& data = m_level.levelData;
  if (data.levelContracts.empty())
    throw std::invalid_argument(
        fmt::format("{}: levelContracts is empty, no contract kind to draw from", m_id));
  m_totalCollected->SetValue(0);
  m_map = std::make_unique<Map>(m_level.mapXml, m_level.levelTiles, m_level.levelGrid,
                                m_level.mapSource);
  if (data.moneyGoal.type == Data::FeeType::Compound) {
    m_moneyGoal = std::make_unique<Fees::CompoundFee>(data.moneyGoal.initialValue,
                                                      data.moneyGoal.interestRate);
  } else {
    m_moneyGoal =
        std::make_unique<Fees::SimpleFee>(data.moneyGoal.initialValue, data.moneyGoal.interestRate);
  }
  m_totalMoneyGoalRef->SetValue(m_moneyGoal->CurrentFee());
  m_map->LoadMap();
  SpawnInitialContracts();
  CreateHazards();
  // After the audio manager's and the level manager's sound handlers, which
  // subscribed earlier, so that the sounds play first.
  Hazards::Hole::PlayerWalkedOnHole.Add(Engine::Bind(this, &LevelController::ResetPlayer));
  Hazards::Spikes::PlayerSpiked.Add(Engine::Bind(this, &LevelController::ResetPlayer));
  m_subscribed = true;
  if (Persistence::LevelStore* store = DataStore()) {
    try {
      store->AddLevel(this);
    } catch (...) {
      ControllerDestroy();  // no destructor runs for a throwing constructor
      throw;
    }
    m_inStore = true;
  }
}

LevelController::~LevelController() {
  ControllerDestroy();
}

void LevelController::ControllerDestroy() {
  if (m_subscribed) {
    Hazards::Hole::PlayerWalkedOnHole.Remove(Engine::Bind(this, &LevelController::ResetPlayer));
    Hazards::Spikes::PlayerSpiked.Remove(Engine::Bind(this, &LevelController::ResetPlayer));
    m_subscribed = false;
  }
  if (m_inStore) {
    m_inStore = false;
    if (Persistence::LevelStore* store = DataStore()) store->RemoveLevel(this);
  }
}

Persistence::LevelStore* LevelController::DataStore() const {
  return Essentials::Persistence::SaveManager::Instance().GetDataStore<Persistence::LevelStore>();
}

void LevelController::RemoveFromDataStore() {
  throw std::logic_error("A level controller leaves its store through ControllerDestroy");
}

LevelController::Json LevelController::Serialize() {
  Json keys = Json::array();
  for (const std::string& key : m_activeContracts) keys.push_back(key);
  Json record = Json::object();
  record["moneyCollected"] = m_totalCollected->Value();
  record["timePassed"] = m_timeInLastIncrease;
  record["activeContracts"] = keys.dump();
  return record;
}

namespace {
float InvariantNumber(std::string text, const std::string& key) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  if (first == std::string::npos)
    throw std::invalid_argument("The contract place " + key + " is not three numbers");
  text = text.substr(first, last - first + 1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("The contract place " + key + " is not three numbers");
  return value;
}
}  // namespace

bool LevelController::Deserialize(const Json* objectJson) {
  if (!objectJson || !objectJson->is_object())
    throw std::invalid_argument(m_id + ": no saved level record to restore");
  auto money = objectJson->find("moneyCollected");
  auto time = objectJson->find("timePassed");
  auto active = objectJson->find("activeContracts");
  if (money == objectJson->end() || !money->is_number() || time == objectJson->end() ||
      !time->is_number() || active == objectJson->end() || !active->is_string())
    throw std::invalid_argument(m_id + ": the saved level record is incomplete");
  // Every key is read before anything changes.
  std::vector<Vector3> places;
  Json keys;
  try {
    keys = Json::parse(active->get<std::string>());
  } catch (const Json::exception& e) {
    throw std::invalid_argument(m_id + ": \"activeContracts\" is not a JSON array: " + e.what());
  }
  if (!keys.is_array())
    throw std::invalid_argument(m_id + ": \"activeContracts\" is not a JSON array");
  for (const Json& key : keys) {
    if (!key.is_string())
      throw std::invalid_argument(m_id + ": \"activeContracts\" holds a non-text entry");
    std::string text = key.get<std::string>();
    std::erase(text, '(');
    std::erase(text, ')');
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
      const std::size_t comma = text.find(',', start);
      parts.push_back(text.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (parts.size() != 3)
      throw std::invalid_argument("The contract place " + key.get<std::string>() +
                                  " is not three numbers");
    places.push_back({InvariantNumber(parts[0], key.get<std::string>()),
                      InvariantNumber(parts[1], key.get<std::string>()),
                      InvariantNumber(parts[2], key.get<std::string>())});
  }

  m_totalCollected->SetValue(money->get<float>());
  m_timeInLastIncrease = time->get<float>();
  for (Contract* contract : m_contractObjects)
    if (contract) Engine::Object::Destroy(contract->gameObject());
  m_contractObjects.clear();
  m_activeContracts.clear();
  auto inv = [](float v) { return Engine::Culture::General(v, Engine::NumberCulture::Invariant); };
  for (const Vector3& p : places) {
    Engine::Debug::Log(fmt::format("{},{},{}", inv(p.x), inv(p.y), inv(p.z)));
    if (!SpawnContract(p)) Engine::Debug::Log("Couldn't add contract...");
  }
  return true;
}

void LevelController::CreateHazards() {
  const auto* prefabs = m_level.prefabs.get();
  if (!prefabs) return;
  for (const auto& door : m_map->WallsData()) {
    if (!prefabs->WallPrefab()) break;
    Engine::GameObject* go = Engine::Instantiate(prefabs->WallPrefab());
    go->transform()->SetPosition(door.position);
    if (auto* wall = go->GetComponent<Hazards::Wall>())
      wall->SetData(door.timeOpen, door.timeClosed);
  }
  for (const auto& trap : m_map->SpikesData()) {
    if (!prefabs->SpikesPrefab()) break;
    Engine::GameObject* go = Engine::Instantiate(prefabs->SpikesPrefab());
    go->transform()->SetPosition(trap.position);
    if (auto* spikes = go->GetComponent<Hazards::Spikes>())
      spikes->SetData(trap.timeActive, trap.timeInactive);
  }
  for (const auto& hole : m_map->HolesSpawnPoints()) {
    if (!prefabs->HolePrefab()) break;
    Engine::GameObject* go = Engine::Instantiate(prefabs->HolePrefab());
    go->transform()->SetPosition(hole);
  }
}

bool LevelController::UpdateMoneyGoal(float timePassed) {
  const auto& data = m_level.levelData;
  if (timePassed >= data.timeToStartIncreaseGoal &&
      timePassed - m_timeInLastIncrease > data.timeBetweenGoalIncrease) {
    m_moneyGoal->UpdateFee();
    m_totalMoneyGoalRef->SetValue(m_moneyGoal->CurrentFee());
    m_timeInLastIncrease = timePassed;
    GameSounds::Play(m_debtIncreaseAudio);
    return true;
  }
  return false;
}

void LevelController::SpawnInitialContracts() {
  const auto& points = m_map->ContractsSpawnPoints();
  const auto& data = m_level.levelData;
  int count = data.maxConcurrentContracts;
  for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i) {
    // The level may name the kinds it starts with (a tutorial points at them).
    std::optional<std::size_t> kind;
    if (i < static_cast<int>(data.firstContracts.size()) && data.firstContracts[i] >= 0 &&
        static_cast<std::size_t>(data.firstContracts[i]) < data.levelContracts.size())
      kind = static_cast<std::size_t>(data.firstContracts[i]);
    SpawnContract(points[static_cast<std::size_t>(i)], kind);
  }
}

Contract* LevelController::SpawnContract(Vector3 pos, std::optional<std::size_t> kindIndex) {
  const auto& data = m_level.levelData;
  std::string key = PositionKey(pos);
  if (m_activeContracts.count(key)) return nullptr;
  if (static_cast<long long>(m_activeContracts.size()) >=
      static_cast<long long>(data.maxConcurrentContracts) + 1)
    return nullptr;
  if (!m_level.prefabs || !m_level.prefabs->ContractPrefab()) return nullptr;
  Engine::GameObject* go = Engine::Instantiate(m_level.prefabs->ContractPrefab());
  go->transform()->SetPosition(pos);
  auto* contract = go->GetComponent<Contract>();
  if (!contract) {
    Engine::Object::Destroy(go);
    throw std::runtime_error("The contract template has no Contract component");
  }
  if (!kindIndex) {
    auto generator = Random::Fresh();
    kindIndex = static_cast<std::size_t>(
        Random::Range(generator, static_cast<int>(data.levelContracts.size())));
  }
  const auto& kind = data.levelContracts[*kindIndex];
  contract->SetupContract(5.0f, kind.initialValue, kind.interestRate, kind.type);
  m_activeContracts.insert(key);
  m_contractObjects.push_back(contract);
  return contract;
}

Contract* LevelController::SpawnContractInRandomLocation() {
  const auto& points = m_map->ContractsSpawnPoints();
  // With every point taken the search could never end: place nothing then.
  bool anyFree = std::any_of(points.begin(), points.end(), [&](const Vector3& p) {
    return m_activeContracts.count(PositionKey(p)) == 0;
  });
  if (!anyFree) return nullptr;
  auto generator = Random::Fresh();
  for (;;) {
    const Vector3& p =
        points[static_cast<std::size_t>(Random::Range(generator, static_cast<int>(points.size())))];
    if (!m_activeContracts.count(PositionKey(p))) return SpawnContract(p);
  }
}

void LevelController::ContractCollected(Contract* contract) {
  if (!contract || !contract->Fee()) return;
  contract->Fee()->SetDaysIncreasing(contract->UpdateDays());
  m_contractsCollected.push_back(contract->Record());
  // In whole cents, as the values are shown: the total reaches a debt of the
  // same cents exactly.
  m_totalCollected->SetValue(Fees::Fee::ToCents(double{m_totalCollected->Value()} +
                                                double{contract->Fee()->CurrentFee()}));
  RemoveContract(contract);
  Engine::Debug::Log(fmt::format("Active Contract Count: {}", m_activeContracts.size()));
}

void LevelController::RemoveContract(Contract* contract) {
  if (!contract) return;
  m_activeContracts.erase(PositionKey(contract->transform()->Position()));
  m_contractObjects.erase(std::remove(m_contractObjects.begin(), m_contractObjects.end(), contract),
                          m_contractObjects.end());
}

Vector3 LevelController::GetRandomPlayerSpawnPoint() const {
  const auto& points = m_map->PlayerSpawnPoints();
  if (points.empty()) return {};
  auto generator = Random::Fresh();
  return points[static_cast<std::size_t>(
      Random::Range(generator, static_cast<int>(points.size())))];
}

void LevelController::ResetPlayerPosition(Player::PlayerController* player) const {
  if (!player) return;
  Vector3 point = GetRandomPlayerSpawnPoint();
  if (auto* body = player->GetComponent<Engine::Rigidbody2D>()) {
    body->SetPosition(point.XY());
    body->SetVelocity({});
  }
  player->transform()->SetPosition(point);
}

void LevelController::ResetPlayer(Player::PlayerController* player) {
  if (!player) return;
  player->DisableMovement();
  Engine::Ref<Player::PlayerController> ref = player;
  auto* animation = player->gameObject()->GetComponentInChildren<PlayerAnimation>(true);
  if (animation) {
    Engine::Ref<PlayerAnimation> anim = animation;
    animation->RunDeathAnimation(player, [this, ref, anim] {
      if (!ref) return;
      ref->WaitRespawn([this, ref, anim] {
        if (!ref) return;
        ResetPlayerPosition(ref.Get());
        if (!anim) {
          ref->EnableMovement();
          return;
        }
        anim->RunInvulnerableAnimation(ref.Get(), [ref] {
          if (ref) ref->EnableMovement();
        });
      });
    });
  } else {
    player->WaitRespawn([this, ref] {
      if (ref) ResetPlayerPosition(ref.Get());
    });
    player->EnableMovement();
  }
}

}  // namespace Gameplay::Levels
