// The game's stores: best times, the running level's record carried with the
// records of other levels, the level manager's clocks, the set converter.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Core/Application.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/Tilemap/Grid.h"
#include "framework/Essentials/Persistence/DataStoreRegistry.h"
#include "framework/Essentials/Persistence/GameObjects/GameObjectStore.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/EntryPoint.h"
#include "game/Gameplay/Levels/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "game/Persistence/CompletedLevelStore.h"
#include "game/Persistence/CustomHashsetConverter.h"
#include "game/Persistence/LevelManagerSurrogate.h"
#include "game/Persistence/LevelStore.h"
#include "game/Scenes/LevelTemplates.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Essentials::Persistence::Json;
using Essentials::Persistence::SaveManager;
using Gameplay::Levels::LevelController;
using Persistence::CompletedLevelStore;
using Persistence::LevelStore;

namespace {

// Runs the stores against real level controllers. The save manager and the store registry are
// process-wide, so they are emptied around each test, and the controllers built by a test share
// one pair of money values.
class LevelStoresTest : public WorldTest {
 protected:
  // The old manager and registrations are dropped first and the game's stores registered
  // afterwards, so that the manager a test asks for holds just those stores. Registering before
  // the reset would lose them again.
  void SetUp() override {
    WorldTest::SetUp();
    SaveManager::ResetInstance();
    Essentials::Persistence::DataStoreRegistry::ResetForTests();
    Gameplay::EntryPoint::RegisterStores();
    // The process id in the folder name keeps test programs that run at the same time apart. The
    // folder is removed first in case an earlier run with the same id left files behind.
    m_data = std::filesystem::temp_directory_path() /
             ("juros-levelstores-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_data);
    Application::SetPersistentDataPath(m_data);
    TweenSystem::Install();
    Physics2D::SetGravity({0, 0});
    Resources::SetContentRoot(JUROS_CONTENT_DIR);
    Scenes::RegisterLevelTemplates();
    m_grid = GameObject::Create("Grid")->AddComponent<Grid>();
    m_collected = std::make_shared<SharedData::Values::FloatValue>();
    m_goal = std::make_shared<SharedData::Values::FloatValue>();
  }
  // The controllers go first, while the world and the grid they were built on still exist. The
  // time scale is global and would carry over into later tests, so it is set back to 1.
  void TearDown() override {
    m_controllers.clear();
    WorldTest::TearDown();
    SaveManager::ResetInstance();
    Essentials::Persistence::DataStoreRegistry::ResetForTests();
    Time::SetTimeScale(1);
    std::filesystem::remove_all(m_data);
  }

  // Builds a running level from the corridor map and a fixed set of rules. A new controller enters
  // itself in the level store under `id`, and an id already in use makes the constructor throw.
  LevelController& Build(const std::string& id) {
    std::ifstream in(std::filesystem::path(JUROS_TEST_FIXTURES) / "e2e-content" / "Maps" /
                     "corridor_01.tmx");
    std::stringstream xml;
    xml << in.rdbuf();
    Data::Levels::LevelData d;
    d.moneyGoal = {Data::FeeType::Simple, 100, 0};
    d.timeToStartIncreaseGoal = 10;
    d.timeBetweenGoalIncrease = 5;
    d.levelDurationInSeconds = 60;
    d.maxConcurrentContracts = 2;
    d.levelContracts = {{Data::FeeType::Simple, 50, 0.1f}};
    Data::Levels::Level level(
        m_grid, Data::LevelTiles::FromFolder(std::filesystem::path(JUROS_CONTENT_DIR) / "Tiles"), d,
        xml.str(), Scenes::LoadLevelPrefabs());
    // If the constructor throws, nothing is added to the list. The returned reference stays valid
    // when more controllers are built, because the vector moves the pointers and not the
    // controllers; it ends with TearDown.
    m_controllers.push_back(
        std::make_unique<LevelController>(std::move(level), m_collected, m_goal, id));
    return *m_controllers.back();
  }
  LevelStore& Levels() { return *SaveManager::Instance().GetDataStore<LevelStore>(); }

  std::filesystem::path m_data;
  Grid* m_grid = nullptr;
  std::shared_ptr<SharedData::Values::FloatValue> m_collected, m_goal;
  // Owns the controllers. One that has been taken out of the store by ControllerDestroy still
  // stays here until the test ends.
  std::vector<std::unique_ptr<LevelController>> m_controllers;
};

// Store order and key text are both fixed by this test, so renaming a key or registering in
// another order fails here. Registering again must leave three entries, not six.
TEST_F(LevelStoresTest, TheGameRegistersItsThreeStoresInOrderWithTheirKeys) {
  SaveManager& manager = SaveManager::Instance();
  ASSERT_EQ(manager.Stores().size(), 3u);
  EXPECT_EQ(manager.Stores()[0].first, "Persistence.LevelStore, Juros.Game");
  EXPECT_EQ(manager.Stores()[1].first,
            "Essentials.Persistence.GameObjects.GameObjectStore, HalvorinStudios.RoleplayingAPI");
  EXPECT_EQ(manager.Stores()[2].first, "Persistence.CompletedLevelStore, Juros.Game");
  Gameplay::EntryPoint::RegisterStores();  // a second start-up hook changes nothing
  EXPECT_EQ(Essentials::Persistence::DataStoreRegistry::GetRegisteredStores().size(), 3u);
}

TEST_F(LevelStoresTest, TheLowestTimeIsKept) {
  CompletedLevelStore& scores = *SaveManager::Instance().GetDataStore<CompletedLevelStore>();
  struct Step {
    float score;
    bool stored;
    float after;
  };
  // Traces one level: 42.5 is stored as the first time, 50 is slower and refused, an equal 42.5 is
  // refused as well, and 30 replaces it. The return value says whether the time was stored.
  for (const Step& s : {Step{42.5f, true, 42.5f}, Step{50, false, 42.5f}, Step{42.5f, false, 42.5f},
                        Step{30, true, 30}}) {
    EXPECT_EQ(scores.UpdateScore(3, s.score), s.stored) << s.score;
    EXPECT_FLOAT_EQ(scores.Scores().at(3), s.after);
  }
  // Level 0 is added after level 3 but listed before it, so scores come out by level number and
  // not by the order in which they were set.
  scores.UpdateScore(0, 12);
  EXPECT_EQ(scores.GetListOfScores(), (std::vector<float>{12, 30}));
  EXPECT_EQ(scores.Serialize().dump(), R"({"0":12.0,"3":30.0})");
}

TEST_F(LevelStoresTest, ScoresLoadFromTheirSectionAndBadNamesChangeNothing) {
  CompletedLevelStore& scores = *SaveManager::Instance().GetDataStore<CompletedLevelStore>();
  // No section means nothing to load: the result is false, not an exception.
  EXPECT_FALSE(scores.Deserialize(nullptr));
  Json good = Json::parse(R"({"2": 20.5, "0": 10})");
  EXPECT_TRUE(scores.Deserialize(&good));
  EXPECT_EQ(scores.GetListOfScores(), (std::vector<float>{10, 20.5f}));
  // Covers a name that is no number, a fraction, an empty name and a time that is text. The scores
  // loaded before must survive each one, so a section has to be checked in full before it replaces
  // anything.
  for (const char* bad : {R"({"x": 1})", R"({"1.5": 1})", R"({"": 1})", R"({"1": "fast"})"}) {
    Json json = Json::parse(bad);
    EXPECT_THROW(scores.Deserialize(&json), std::invalid_argument) << bad;
    EXPECT_EQ(scores.GetListOfScores(), (std::vector<float>{10, 20.5f}));
  }
}

// activeContracts is a string that itself contains a JSON array, which explains the escaped
// quotes. Positions are written with two decimals and come back sorted: the record lists (3.50,
// ...) first, the saved text (0.50, ...).
TEST_F(LevelStoresTest, TheRecordOfAControllerHoldsItsContractsAsArrayText) {
  LevelController& controller = Build("level_0");
  Json record = Json::parse(R"({"moneyCollected": 75.5, "timePassed": 10.0,
      "activeContracts": "[\"(3.50, -1.50, 0.00)\",\"(0.50, 2.50, 0.00)\"]"})");
  LogCapture log;
  ASSERT_TRUE(controller.Deserialize(&record));
  EXPECT_EQ(log.Count("3.5,-1.5,0"), 1);
  EXPECT_EQ(log.Count("0.5,2.5,0"), 1);
  ASSERT_EQ(controller.ContractObjects().size(), 2u);
  EXPECT_FLOAT_EQ(m_collected->Value(), 75.5f);
  const Json saved = controller.Serialize();
  EXPECT_EQ(saved.dump(),
            R"({"moneyCollected":75.5,"timePassed":10.0,)"
            R"("activeContracts":"[\"(0.50, 2.50, 0.00)\",\"(3.50, -1.50, 0.00)\"]"})");
  // The contracts of the map before the restore are gone.
  World::RunFrame(0.02f);
  // This counts contracts in the whole world, not just in the controller's list, and does so after
  // a frame has run.
  EXPECT_EQ(World::FindObjectsOfType<Gameplay::Contract>().size(), 2u);

  // The bad records hold an element that is no string, text that is no array, a position with two
  // numbers instead of three, and no moneyCollected. After each, the two restored contracts must
  // still be there.
  for (const char* bad :
       {R"({"moneyCollected": 1, "timePassed": 1, "activeContracts": "[1]"})",
        R"({"moneyCollected": 1, "timePassed": 1, "activeContracts": "nope"})",
        R"({"moneyCollected": 1, "timePassed": 1, "activeContracts": "[\"(1, 2)\"]"})",
        R"({"timePassed": 1, "activeContracts": "[]"})"}) {
    Json json = Json::parse(bad);
    EXPECT_THROW(controller.Deserialize(&json), std::invalid_argument) << bad;
    EXPECT_EQ(controller.ContractObjects().size(), 2u);
  }
}

// Both records arrive before a controller exists, and the store keeps them. Once level_4 runs, its
// record is taken from the live controller, while level_1 is passed on unchanged, so saving during
// one level does not lose another.
TEST_F(LevelStoresTest, ALevelSectionCarriesRecordsOfLevelsThatAreNotRunning) {
  Json section = Json::parse(R"({
    "level_1": {"moneyCollected": 5.0, "timePassed": 0.0, "activeContracts": "[]"},
    "level_4": {"moneyCollected": 9.0, "timePassed": 0.0, "activeContracts": "[]"}})");
  Levels().Deserialize(&section);
  LevelController& running = Build("level_4");
  ASSERT_EQ(Levels().Levels().size(), 1u);
  m_collected->SetValue(33);
  const Json saved = Levels().Serialize();
  ASSERT_EQ(saved.size(), 2u);
  // The live level is written first, although level_1 came first in the loaded section.
  EXPECT_EQ(saved.begin().key(), "level_4");
  EXPECT_FLOAT_EQ(saved["level_4"]["moneyCollected"].get<float>(), 33);
  EXPECT_EQ(saved["level_1"], section["level_1"]);

  // The restore hands each live controller its own record only.
  Levels().Deserialize(&section);
  // Restoring takes two calls: Deserialize takes in the section, and this one hands the records to
  // the live controllers. The value becomes 9 from level_4, not 5 from level_1.
  Levels().DeserializeSubscribers();
  EXPECT_FLOAT_EQ(m_collected->Value(), 9);
  EXPECT_TRUE(running.ContractObjects().empty());

  // Leaving the level leaves the store; a second controller of one id is refused.
  EXPECT_THROW(Build("level_4"), std::invalid_argument);
  // Frees the id even though the controller object still exists, so the next Build with the same
  // id succeeds.
  running.ControllerDestroy();
  EXPECT_TRUE(Levels().Levels().empty());
  Build("level_4");
  EXPECT_EQ(Levels().Levels().size(), 1u);
}

TEST_F(LevelStoresTest, TheLevelManagerSurrogateSavesTheThreeClocks) {
  GameObject* object = GameObject::Create("Level Manager");
  // Switched off before the components are added; the test needs the manager's three clocks, not a
  // running level.
  object->SetActive(false);
  auto* manager = object->AddComponent<Managers::LevelManager>();
  auto* surrogate = object->AddComponent<Persistence::LevelManagerSurrogate>();
  manager->SetContractsTimePassed(1.5f);
  manager->SetGoalTimePassed(2.25f);
  manager->SetLevelTimePassed(3);
  EXPECT_EQ(surrogate->Save().dump(),
            R"({"contractsTimePassed":1.5,"goalTimePassed":2.25,"levelTimePassed":3.0})");
  EXPECT_EQ(surrogate->SurrogateKey(), "LevelManagerSurrogate_");
  Json record =
      Json::parse(R"({"contractsTimePassed": 4, "goalTimePassed": 5, "levelTimePassed": 6})");
  EXPECT_TRUE(surrogate->Load(&record));
  EXPECT_FLOAT_EQ(manager->LevelTimePassed(), 6);
  // levelTimePassed is missing here. A record must have all three clocks, and a gap is an error
  // rather than a zero.
  Json partial = Json::parse(R"({"contractsTimePassed": 4, "goalTimePassed": 5})");
  EXPECT_THROW(surrogate->Load(&partial), std::invalid_argument);
  EXPECT_FLOAT_EQ(manager->ContractsTimePassed(), 4);
}

// A set is written as an object in which each element is both name and value. Reading uses the
// names alone, so the values 1 and null are accepted and ignored. A vector is not handled by this
// converter.
TEST(CustomHashsetConverterTest, WritesAndReadsASetAsAnObjectOfItsElements) {
  using Persistence::CustomHashsetConverter;
  EXPECT_TRUE(CustomHashsetConverter::CanConvert(typeid(std::set<std::string>)));
  EXPECT_FALSE(CustomHashsetConverter::CanConvert(typeid(std::vector<std::string>)));
  const std::set<std::string> set = {"(1.00, 2.00, 0.00)", "b"};
  const Json json = CustomHashsetConverter::WriteJson(set);
  // The raw string needs the extra delimiter j, because the text contains a closing bracket
  // followed by a quote, which would end a plain raw string early.
  EXPECT_EQ(json.dump(), R"j({"(1.00, 2.00, 0.00)":"(1.00, 2.00, 0.00)","b":"b"})j");
  EXPECT_EQ(CustomHashsetConverter::ReadJson(Json::parse(R"({"x": 1, "y": null})")),
            (std::set<std::string>{"x", "y"}));
  EXPECT_EQ(CustomHashsetConverter::ReadJson(json), set);
}

}  // namespace
