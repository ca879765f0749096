// The contracts modal's graph: the legend names every line it draws, kinds
// that grow alike share one line, and the debt's line ends at the level's
// last day with the formula's amount.

#include <gtest/gtest.h>

#include "engine/Core/Culture.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/LevelSelection/LevelSelectionViews.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Data::FeeType;
using UI::LevelSelection::InterestGraph;

namespace {
class InterestGraphTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Culture::SetDisplay(NumberCulture::PtBR);
  }
};
}  // namespace

TEST_F(InterestGraphTest, TheLegendNamesEachLineOnceAndTheDebtsLastDay) {
  Data::Levels::LevelData level;
  level.moneyGoal = {FeeType::Compound, 600, 0.07f};
  level.timeToStartIncreaseGoal = 20;
  level.timeBetweenGoalIncrease = 5;
  level.levelDurationInSeconds = 150;
  level.levelContracts = {{FeeType::Compound, 50, 0.2f}, {FeeType::Simple, 100, 0.1f},
                          {FeeType::Compound, 80, 0.2f}, {FeeType::Compound, 30, 0.3f},
                          {FeeType::Simple, 10, 0.05f},  {FeeType::Compound, 50, 0.2f}};
  auto* plot = RectTransform::Create("Plot", nullptr);
  plot->SetSizeDelta({580, 420});
  auto* graph = plot->gameObject()->AddComponent<InterestGraph>();
  graph->m_plot = plot;
  graph->Draw(level);
  EXPECT_EQ(graph->Legend(), (std::vector<std::string>{
                                 "Dívida (juros compostos, 7% ao dia): R$ 3.484,41 no dia 30",
                                 "Simples A (10% ao dia)",
                                 "Simples B (5% ao dia)",
                                 "Composto A, B e D (20% ao dia, dobra em cerca de 4 dias)",
                                 "Composto C (30% ao dia, dobra em cerca de 3 dias)",
                             }));
}
