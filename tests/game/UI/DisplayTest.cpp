#include <gtest/gtest.h>

#include "engine/Core/Culture.h"
#include "engine/Core/Time.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Toggle.h"
#include "game/UI/DaysBar.h"
#include "game/UI/DebtInfo.h"
#include "game/UI/GameDisplay.h"
#include "game/UI/GameUIManager.h"
#include "game/UI/GoalCard.h"
#include "game/UI/LevelFeedback.h"
#include "game/UI/MovingAnimation.h"
#include "game/UI/ToggleSpriteSwap.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {
class DisplayTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    TweenSystem::Install();
    Culture::SetDisplay(NumberCulture::PtBR);
  }
  Label* MakeLabel(const std::string& name) {
    return GameObject::Create(name)->AddComponent<Label>();
  }
};
}  // namespace

TEST_F(DisplayTest, MoneyAndDayTextsFollowTheirSharedValues) {
  auto collected = std::make_shared<SharedData::Values::FloatValue>();
  auto goal = std::make_shared<SharedData::Values::FloatValue>();
  auto day = std::make_shared<SharedData::Values::IntValue>();
  GameObject* go = GameObject::Create("Display");
  go->SetActive(false);
  auto* display = go->AddComponent<GameDisplay>();
  display->m_moneyCollected = collected;
  display->m_moneyGoal = goal;
  display->m_levelTimeCountdown = day;
  display->m_moneyCollectedText = MakeLabel("c");
  display->m_moneyGoalText = MakeLabel("g");
  display->m_levelTimeCountdownText = MakeLabel("d");
  go->SetActive(true);
  collected->SetValue(12.5f);
  goal->SetValue(133.1f);
  day->SetValue(3);
  EXPECT_EQ(display->m_moneyCollectedText->Text(), "12,50");
  EXPECT_EQ(display->m_moneyGoalText->Text(), "133,10");
  EXPECT_EQ(display->m_levelTimeCountdownText->Text(), "Dia: 3");
  go->SetActive(false);  // a hidden display gets no calls
  day->SetValue(4);
  EXPECT_EQ(display->m_levelTimeCountdownText->Text(), "Dia: 3");
}

TEST_F(DisplayTest, DaysBarFillAndColourCases) {
  EXPECT_FLOAT_EQ(UI::DaysBar::FillFor(3, 60, 10), 0.5f);
  EXPECT_FLOAT_EQ(UI::DaysBar::FillFor(9, 60, 10), 1.0f);  // clamped
  EXPECT_FLOAT_EQ(UI::DaysBar::FillFor(3, 60, 0), 0.0f);   // infinite day count: -2147483648
  EXPECT_FALSE(UI::DaysBar::DebtGrowing(1, 20, 10));
  EXPECT_TRUE(UI::DaysBar::DebtGrowing(2, 20, 10));  // the due day itself
  EXPECT_TRUE(UI::DaysBar::DebtGrowing(0, 0, 0));    // 0 / 0 counts as day 0
  // The due-day mark: its place along the bar, or none when the debt never grows.
  EXPECT_FLOAT_EQ(UI::DaysBar::DueDayPlace(150, 30, 5), 0.2f);
  EXPECT_FLOAT_EQ(UI::DaysBar::DueDayPlace(150, 0, 5), 0.0f);
  EXPECT_FLOAT_EQ(UI::DaysBar::DueDayPlace(150, 150, 5), -1.0f);
  EXPECT_FLOAT_EQ(UI::DaysBar::DueDayPlace(150, 30, 0), -1.0f);
}

TEST_F(DisplayTest, DebtPanelRebuildsTheRateLineAndOpensWhileTheLevelIsPaused) {
  auto rate = std::make_shared<SharedData::Values::FloatValue>();
  auto kind = std::make_shared<SharedData::Values::StringValue>();
  auto formula = std::make_shared<SharedData::Values::StringValue>();
  GameObject* go = GameObject::Create("Debt");
  go->SetActive(false);
  auto* bg = go->AddComponent<Image>();
  auto* info = go->AddComponent<UI::DebtInfo>();
  info->m_popupBg = bg;
  info->m_infoContainer = GameObject::Create("Info");
  info->m_feeRate = MakeLabel("rate");
  info->m_feeFormula = MakeLabel("formula");
  info->m_debtRateValue = rate;
  info->m_debtFeeType = kind;
  info->m_debtFormulaValue = formula;
  go->SetActive(true);
  rate->SetValue(5);
  EXPECT_EQ(info->m_feeRate->Text(), "Taxa: 5% ao dia ");
  kind->SetValue("<b>(composto)</b>");
  // A compound rate is told also as its doubling time.
  EXPECT_EQ(info->m_feeRate->Text(),
            "Taxa: 5% ao dia <b>(composto)</b>\n<size=80%>a 5% ao dia, dobra em cerca de 14 "
            "dias</size>");
  formula->SetValue("M = C·(1 + i)<sup>t</sup>");
  EXPECT_EQ(info->m_feeFormula->Text(),
            "Fórmula:\n <align=\"center\"><b>M = C·(1 + i)<sup>t</sup></b></align>");
  m_driver.Run(1);
  // A tutorial step pauses the level and asks for the panel: it opens all the same.
  Time::SetTimeScale(0);
  info->TogglePopup();
  m_driver.Run(60);
  EXPECT_TRUE(info->PopupOpen());
  EXPECT_FLOAT_EQ(bg->FillAmount(), 1.0f);
  EXPECT_TRUE(info->m_infoContainer->ActiveSelf());
  info->TogglePopup();
  EXPECT_FALSE(info->m_infoContainer->ActiveSelf());  // hidden at once
  m_driver.Run(30);
  EXPECT_FALSE(info->PopupOpen());
  Time::SetTimeScale(1);
}

TEST_F(DisplayTest, RowTitlesCountEachKindFromAAndGoOnPastZ) {
  EXPECT_EQ(GameUIManager::RowTitle(Data::FeeType::Simple, 0), "Simples A");
  EXPECT_EQ(GameUIManager::RowTitle(Data::FeeType::Compound, 1), "Composto B");
  EXPECT_EQ(GameUIManager::RowTitle(Data::FeeType::Simple, 25), "Simples Z");
  EXPECT_EQ(GameUIManager::RowTitle(Data::FeeType::Simple, 26), "Simples [");
  EXPECT_EQ(GameUIManager::RowTitle(Data::FeeType::Simple, 27), "Simples \\");
  EXPECT_EQ(GameUIManager::DaysText(0), "0 dias");
  EXPECT_EQ(GameUIManager::DaysText(1), "1 dia");
  EXPECT_EQ(GameUIManager::DaysText(10), "10 dias");
  // A contract collected after its 11th or 12th tick went through ten growth steps.
  for (int ticks : {0, 1, 10, 11, 12})
    EXPECT_EQ((Gameplay::ContractRecord{Data::FeeType::Simple, nullptr, ticks}.GrowthSteps()),
              ticks > 10 ? 10 : ticks);
}

TEST_F(DisplayTest, MovingAnimationLoopsThroughItsWaypointsDuringAPause) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({4, 0, 0});
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetPosition({9, 9, 0});
  GameObject* host = GameObject::Create("Host");
  host->SetActive(false);
  auto* move = host->AddComponent<MovingAnimation>();
  move->durationOfMovement = 0.5f;
  move->objectToMove = hand->transform();
  move->positions = {a->transform(), b->transform()};
  host->SetActive(true);
  EXPECT_EQ(hand->transform()->Position(), Vector3(0, 0, 0));  // placed on the first waypoint
  Time::SetTimeScale(0);
  m_driver.Run(25);  // 0.5 s of real time: at the second waypoint
  EXPECT_NEAR(hand->transform()->Position().x, 4.0f, 1e-3);
  m_driver.Run(25);  // and back
  EXPECT_NEAR(hand->transform()->Position().x, 0.0f, 1e-3);
  m_driver.Run(12);
  EXPECT_GT(hand->transform()->Position().x, 0.5f);  // again, for ever
}

TEST_F(DisplayTest, ToggleSpriteSwapShowsTheSpriteOfTheNewState) {
  auto on = Sprite::Whole(Texture::Solid(4, 4, 255, 255, 255, 255, "on"));
  auto off = Sprite::Whole(Texture::Solid(4, 4, 0, 0, 0, 255, "off"));
  auto first = Sprite::Whole(Texture::Solid(4, 4, 9, 9, 9, 255, "first"));
  GameObject* go = GameObject::Create("Toggle");
  auto* target = GameObject::Create("Icon")->AddComponent<Image>(first);
  go->SetActive(false);
  auto* toggle = go->AddComponent<Toggle>();
  auto* swap = go->AddComponent<UI::ToggleSpriteSwap>();
  swap->m_target = target;
  swap->m_selected = on;
  swap->m_deselected = off;
  go->SetActive(true);
  EXPECT_EQ(target->GetSprite(), first);  // nothing until the first change
  toggle->SetIsOn(!toggle->IsOn());
  EXPECT_EQ(target->GetSprite(), toggle->IsOn() ? on : off);
  toggle->SetIsOn(!toggle->IsOn());
  EXPECT_EQ(target->GetSprite(), toggle->IsOn() ? on : off);
}

TEST(EndPanelTextsTest, TheDebtsStepsShortfallAndHazardsReadAsThePupilSeesThem) {
  Culture::SetDisplay(NumberCulture::PtBR);
  // The steps a debt took, worked back from its value by its own rule.
  struct Steps {
    float initial, rate;
    bool compound;
    int steps;
  };
  for (const Steps& k : {Steps{400, 0.025f, false, 0}, Steps{400, 0.025f, false, 18},
                         Steps{600, 0.07f, true, 26}, Steps{100, 0, true, 0}}) {
    float value = k.initial;
    for (int i = 0; i < k.steps; ++i)
      value = k.compound ? value + value * k.rate : value + k.initial * k.rate;
    EXPECT_EQ(GameUIManager::DebtSteps(k.initial, k.rate, k.compound, value), k.steps)
        << k.initial << " " << k.rate;
  }
  EXPECT_EQ(GameUIManager::ShortfallText(565, 1580),
            "Você juntou R$\u00A0565,00 e a dívida chegou a R$\u00A01.580,00: faltaram "
            "<b>R$\u00A01.015,00</b>.");
  EXPECT_EQ(GameUIManager::HazardsText(0, 0), "Nenhum tempo perdido com buracos ou espinhos.");
  EXPECT_EQ(GameUIManager::HazardsText(1, 4.7f), "Buracos e espinhos: 1 vez, 4,7 s perdidos.");
  EXPECT_EQ(GameUIManager::HazardsText(3, 14.1f), "Buracos e espinhos: 3 vezes, 14,1 s perdidos.");
  EXPECT_EQ(UI::LevelFeedback::HoleNotice(4.7f), "Buraco! De volta ao início (4,7 s perdidos)");
  auto lines = UI::GoalCard::LinesFor(1200, true, 0.025f, 6, 36);
  EXPECT_EQ(lines.debt, "<b>Dívida: R$ 1.200,00</b>");
  EXPECT_EQ(lines.rule, "Juros compostos de 2,5% ao dia");
  EXPECT_EQ(lines.due, "Vencimento: dia 6; depois, cresce todo dia");
  EXPECT_EQ(lines.lastDay, "Último dia: dia 36");
}
