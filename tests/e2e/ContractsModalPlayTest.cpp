// The contracts modal's picture of the debt against the real game: each
// shipped level is played to its end without a contract taken, through the
// game's frame loop, and the debt it reaches is the end of the modal's debt
// line, to the cent, on the day the modal says.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <algorithm>

#include "engine/Core/Culture.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/World.h"
#include "engine/UI/RectTransform.h"
#include "game/Boot/GameBoot.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/UI/LevelSelection/LevelSelectionViews.h"

using namespace Engine;
using UI::LevelSelection::InterestGraph;

namespace {

class ContractsModalPlayTest : public ::testing::TestWithParam<int> {};

TEST_P(ContractsModalPlayTest, TheDebtLineEndsWhereTheLevelsDebtDoes) {
  const int index = GetParam();
  HeadlessGame game(JUROS_CONTENT_DIR, "modal-debt-" + std::to_string(index + 1), 5);
  ASSERT_TRUE(Boot::LoadContent());
  const auto* levels = Data::Levels::LevelsDownloader::Instance()->Levels();
  ASSERT_NE(levels, nullptr);
  if (index >= static_cast<int>(levels->levels.size())) GTEST_SKIP() << "no level " << index + 1;
  const auto& data = levels->levels[static_cast<std::size_t>(index)];
  const auto curve = InterestGraph::DebtCurve(data);
  const auto days = InterestGraph::DaysOf(data);

  const auto& assets = Scenes::GameAssets::Get();
  int lost = 0;
  struct Counter {
    int* lost;
    void OnLost() { ++*lost; }
  } counter{&lost};
  assets.gameOver->AddCallback(Bind(&counter, &Counter::OnLost));
  Boot::StartLevel(index);
  game.Draw(false);  // nothing to look at
  FrameDriver driver{1.0f / 60};
  // No tilt: the ball stays on its start, clear of every hazard and contract.
  float highest = 0;
  for (int frame = 0; frame < 60 * 400 && lost == 0; ++frame) {
    driver.Run(1);
    highest = std::max(highest, assets.moneyGoal->Value());
  }
  assets.gameOver->RemoveCallback(Bind(&counter, &Counter::OnLost));
  ASSERT_EQ(lost, 1) << "level " << index + 1 << " did not end";
  EXPECT_EQ(Culture::Money(highest), Culture::Money(curve.back().value)) << "level " << index + 1;
  EXPECT_EQ(curve.back().day, static_cast<float>(days.total));
  // Flat until its due day, then it grows every day.
  for (std::size_t d = 1; d < curve.size(); ++d) {
    if (static_cast<int>(d) <= days.due) {
      EXPECT_EQ(curve[d].value, curve[0].value) << "day " << d;
    } else if (data.moneyGoal.interestRate > 0) {
      EXPECT_GT(curve[d].value, curve[d - 1].value) << "day " << d;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ContractsModalPlayTest, ::testing::Range(0, 12),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
