#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Core/Culture.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/Tilemap/Grid.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Levels/LevelController.h"
#include "game/Gameplay/Random.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/LevelTemplates.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Gameplay::Levels::LevelController;

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LevelControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    TweenSystem::Install();
    Physics2D::SetGravity({0, 0});
    Resources::SetContentRoot(JUROS_CONTENT_DIR);
    Scenes::RegisterLevelTemplates();
    m_grid = GameObject::Create("Grid")->AddComponent<Grid>();
    m_collected = std::make_shared<SharedData::Values::FloatValue>();
    m_goal = std::make_shared<SharedData::Values::FloatValue>();
  }
  void TearDown() override {
    m_controller.reset();
    WorldTest::TearDown();
    Time::SetTimeScale(1);
  }

  Data::Levels::LevelData Data(int maxContracts) const {
    Data::Levels::LevelData d;
    d.moneyGoal = {Data::FeeType::Compound, 100, 0.1f};
    d.timeToStartIncreaseGoal = 10;
    d.timeBetweenGoalIncrease = 5;
    d.levelDurationInSeconds = 60;
    d.maxConcurrentContracts = maxContracts;
    d.levelContracts = {{Data::FeeType::Simple, 50, 0.1f}};
    return d;
  }

  LevelController& Build(int maxContracts) { return Build(Data(maxContracts)); }
  LevelController& Build(const Data::Levels::LevelData& data) {
    std::string xml = ReadFile(std::filesystem::path(JUROS_TEST_FIXTURES) / "e2e-content" / "Maps" /
                               "corridor_01.tmx");
    Data::Levels::Level level(
        m_grid, Data::LevelTiles::FromFolder(std::filesystem::path(JUROS_CONTENT_DIR) / "Tiles"),
        data, xml, Scenes::LoadLevelPrefabs());
    m_controller =
        std::make_unique<LevelController>(std::move(level), m_collected, m_goal, "level_0");
    return *m_controller;
  }

  Grid* m_grid = nullptr;
  std::shared_ptr<SharedData::Values::FloatValue> m_collected, m_goal;
  std::unique_ptr<LevelController> m_controller;
};

}  // namespace

TEST_F(LevelControllerTest, PositionKeyHasTwoDecimalsAndAPoint) {
  EXPECT_EQ(LevelController::PositionKey({3.5f, -1.5f, 0}), "(3.50, -1.50, 0.00)");
  EXPECT_EQ(LevelController::PositionKey({0.004f, 12.345f, -0.004f}), "(0.00, 12.35, 0.00)");
}

TEST_F(LevelControllerTest, DebtGrowsFromItsStartTimeAtMostOncePerDayStrictlyAfterIt) {
  LevelController& level = Build(2);
  EXPECT_FLOAT_EQ(m_goal->Value(), 100);
  struct Step {
    float t;
    bool grows;
  } steps[] = {
      {0.5f, false},  {9.99f, false},  {10.0f, true},  // the gap to 0 already exceeds a day
      {14.9f, false}, {15.0f, false},                  // exactly a day later: not yet
      {15.01f, true}, {20.01f, false}, {20.02f, true}};
  for (const auto& s : steps) EXPECT_EQ(level.UpdateMoneyGoal(s.t), s.grows) << "t = " << s.t;
  // Three compound days of 10 %.
  EXPECT_EQ(Engine::Culture::Fixed(m_goal->Value(), 2, NumberCulture::Invariant), "133.10");
}

TEST_F(LevelControllerTest, StartsWithTheFirstPointsInMapOrderAndKeepsOneSpareSlot) {
  LevelController& level = Build(2);
  const auto& points = level.GetMap().ContractsSpawnPoints();
  ASSERT_EQ(points.size(), 3u);
  ASSERT_EQ(level.ContractObjects().size(), 2u);
  EXPECT_EQ(level.ContractObjects()[0]->transform()->Position(), points[0]);
  EXPECT_EQ(level.ContractObjects()[1]->transform()->Position(), points[1]);
  EXPECT_EQ(level.SpawnContract(points[0]), nullptr);         // taken
  ASSERT_NE(level.SpawnContract(points[2]), nullptr);         // the headroom of one
  EXPECT_EQ(level.SpawnContractInRandomLocation(), nullptr);  // every point taken
  EXPECT_EQ(m_collected->Value(), 0);
}

TEST_F(LevelControllerTest, TheFirstContractsAreOfTheKindsTheLevelNamesOnEverySeed) {
  // Two kinds, the first contract named compound, the second left to the draw.
  Data::Levels::LevelData data = Data(2);
  data.levelContracts = {{Data::FeeType::Simple, 50, 0.1f}, {Data::FeeType::Compound, 30, 0.3f}};
  data.firstContracts = {1};
  int secondCompound = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Gameplay::Random::SetSeed(seed);
    LevelController& level = Build(data);
    ASSERT_EQ(level.ContractObjects().size(), 2u);
    EXPECT_EQ(level.ContractObjects()[0]->FeeType(), Data::FeeType::Compound) << seed;
    EXPECT_EQ(level.ContractObjects()[0]->Fee()->CurrentFee(), 30.0f);
    secondCompound += level.ContractObjects()[1]->FeeType() == Data::FeeType::Compound;
    m_controller.reset();
  }
  EXPECT_GT(secondCompound, 0) << "the unnamed one is drawn";
  EXPECT_LT(secondCompound, 12);
}

TEST_F(LevelControllerTest, ReplacementNeverLandsOnTheCollectedContractsCell) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Gameplay::Random::SetSeed(seed);
    LevelController& level = Build(1);
    Gameplay::Contract* first = level.ContractObjects().at(0);
    Vector3 cell = first->transform()->Position();
    // The level manager's order: replacement first, then the booking.
    Gameplay::Contract* replacement = level.SpawnContractInRandomLocation();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement->transform()->Position(), cell) << "seed " << seed;
    level.ContractCollected(first);
    EXPECT_FLOAT_EQ(m_collected->Value(), 50);
    EXPECT_EQ(level.ActiveContracts().size(), 1u);
    EXPECT_EQ(level.ContractsCollected().size(), 1u);
    m_controller.reset();
    World::Reset();
    m_grid = GameObject::Create("Grid")->AddComponent<Grid>();
  }
}

TEST_F(LevelControllerTest, CollectedContractKeepsItsTicksAndTenInterestSteps) {
  LevelController& level = Build(1);
  Gameplay::Contract* c = level.ContractObjects().at(0);
  FrameDriver tenth(0.1f);
  tenth.RunUntil([&] { return c->UpdateDays() == 12; }, 700);
  level.ContractCollected(c);
  const auto& record = level.ContractsCollected().at(0);
  EXPECT_EQ(record.UpdateDays(), 12);
  EXPECT_FLOAT_EQ(record.Fee()->CurrentFee(), 100.0f);  // 50 + 10 x 5
  EXPECT_EQ(record.Fee()->DaysIncreasing(), 12);
}
