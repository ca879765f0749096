// Contracts of a shipped level met through the game's own start-up, templates
// and frame loop: what a collection pays, what happens when one expires, and
// winning on the very amount of the debt.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <cmath>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/World.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Boot/GameBoot.h"
#include "game/Gameplay/Contract.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"

using namespace Engine;
using Gameplay::Contract;

namespace {

// Level 4: simple 12 at 10 % and compound 10 at 40 %, two on the map.
constexpr int kBothKinds = 3;

class ContractPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_game = std::make_unique<HeadlessGame>(
        JUROS_CONTENT_DIR, ::testing::UnitTest::GetInstance()->current_test_info()->name(), 5, 640,
        360);
    ASSERT_TRUE(Boot::LoadContent());
    m_game->Draw(false);
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->AddCallback(Bind(this, &ContractPlayTest::OnWon));
    Contract::ContractExpired.Add(Bind(this, &ContractPlayTest::OnExpired));
    Boot::StartLevel(kBothKinds);
    m_driver.Run(2);
  }
  void TearDown() override {
    Scenes::GameAssets::Get().levelFinished->RemoveCallback(Bind(this, &ContractPlayTest::OnWon));
    Contract::ContractExpired.Remove(Bind(this, &ContractPlayTest::OnExpired));
    m_game.reset();
  }
  void OnWon(std::vector<Gameplay::ContractRecord>) { ++m_won; }
  void OnExpired(Contract*) { ++m_expired; }

  Managers::LevelManager* Manager() { return World::FindObjectOfType<Managers::LevelManager>(); }
  const std::vector<Contract*>& OnMap() { return Manager()->LevelController()->ContractObjects(); }
  int MaxOnMap() { return 2; }  // the level's maxConcurrentContracts

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
  int m_won = 0, m_expired = 0;
};

}  // namespace

TEST_F(ContractPlayTest, TouchingAContractPaysItsGrownValueAndAnotherTakesItsPlace) {
  ASSERT_EQ(static_cast<int>(OnMap().size()), MaxOnMap());
  // Three steps of growth: worth more than at the start.
  m_driver.RunUntil([&] { return OnMap().front()->UpdateDays() == 3; }, 60 * 30);
  Ref<Contract> contract = OnMap().front();
  ASSERT_EQ(contract->UpdateDays(), 3);
  const float c0 = contract->Fee()->InitialFee(), rate = contract->Fee()->InterestRate();
  const float grown = contract->Fee()->CurrentFee();
  const bool compound = contract->FeeType() == Data::FeeType::Compound;
  EXPECT_NEAR(grown, compound ? c0 * std::pow(1 + rate, 3.0f) : c0 * (1 + 3 * rate), 0.01f);
  ASSERT_GT(grown, c0);
  const auto& money = *Scenes::GameAssets::Get().moneyCollected;
  const float before = money.Value();
  Vector3 at = contract->transform()->Position();
  auto* body = Manager()->PlayerObject()->GetComponent<Rigidbody2D>();
  body->SetPosition({at.x, at.y});
  body->SetVelocity({0, 0});
  m_driver.RunUntil([&] { return !contract; }, 30);
  ASSERT_FALSE(contract);
  EXPECT_FLOAT_EQ(money.Value() - before, grown);
  EXPECT_EQ(static_cast<int>(OnMap().size()), MaxOnMap());
  EXPECT_EQ(Manager()->LevelController()->ActiveContracts().size(), OnMap().size());
  ASSERT_EQ(Manager()->LevelController()->ContractsCollected().size(), 1u);
  EXPECT_FLOAT_EQ(Manager()->LevelController()->ContractsCollected().front().Fee()->CurrentFee(),
                  grown);
}

TEST_F(ContractPlayTest, AnExpiredContractIsReplacedAndTheMapKeepsItsCount) {
  Ref<Contract> first = OnMap().front();
  // Nobody plays: at about 65 s the first contracts expire.
  int frames = 0;
  while (m_expired == 0 && frames < 60 * 80) {
    m_driver.Run(1);
    ++frames;
    ASSERT_EQ(static_cast<int>(OnMap().size()), MaxOnMap()) << "frame " << frames;
  }
  ASSERT_GE(m_expired, 1);
  EXPECT_NEAR(frames / 60.0f, 65.0f, 1.5f);
  m_driver.Run(1);  // the expired object goes at the end of its frame
  EXPECT_FALSE(first);
  EXPECT_EQ(static_cast<int>(OnMap().size()), MaxOnMap());
  EXPECT_EQ(Manager()->LevelController()->ActiveContracts().size(), OnMap().size());
  for (Contract* c : OnMap()) EXPECT_LT(c->UpdateDays(), 13);
  EXPECT_TRUE(Manager()->LevelController()->ContractsCollected().empty());
  EXPECT_EQ(Scenes::GameAssets::Get().moneyCollected->Value(), 0.0f);
}

TEST_F(ContractPlayTest, TheLevelIsWonOnTheFrameTheMoneyEqualsTheDebt) {
  const auto& assets = Scenes::GameAssets::Get();
  const float goal = assets.moneyGoal->Value();  // before the due day: it stands still
  assets.moneyCollected->SetValue(std::nextafter(goal, 0.0f));
  m_driver.Run(2);
  EXPECT_EQ(m_won, 0) << "a hair below the debt";
  assets.moneyCollected->SetValue(goal);
  m_driver.Run(1);
  EXPECT_EQ(m_won, 1);
  EXPECT_TRUE(Manager()->LevelEnded());
}
