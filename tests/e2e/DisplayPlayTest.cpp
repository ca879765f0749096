// The in-level display of the shipped levels as a pupil meets it: the debt
// panel, the days bar, the won and lost panels and their buttons, through the
// game's own start-up, templates and frame loop. Pictures of what the pupil sees
// are kept for a person to look at.

#include <gtest/gtest.h>

#include "engine/Core/SceneManager.h"

#include "engine/Core/Scene.h"

#include "support/HeadlessGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Core/Culture.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "game/Boot/GameBoot.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/UI/DaysBar.h"
#include "game/UI/DebtInfo.h"
#include "game/UI/DebtKindBadge.h"
#include "game/UI/GameUIManager.h"
#include "game/UI/ScrollHint.h"

using namespace Engine;
using Gameplay::Contract;
using Gameplay::ContractRecord;

namespace {

class DisplayPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Culture::SetDisplay(NumberCulture::PtBR);
    m_game = std::make_unique<HeadlessGame>(
        JUROS_CONTENT_DIR, ::testing::UnitTest::GetInstance()->current_test_info()->name(), 3);
    ASSERT_TRUE(Boot::LoadContent());
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->AddCallback(Bind(this, &DisplayPlayTest::OnWon));
    assets.gameOver->AddCallback(Bind(this, &DisplayPlayTest::OnLost));
  }
  void TearDown() override {
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->RemoveCallback(Bind(this, &DisplayPlayTest::OnWon));
    assets.gameOver->RemoveCallback(Bind(this, &DisplayPlayTest::OnLost));
    m_game.reset();
  }
  void OnWon(std::vector<ContractRecord> contracts) {
    ++m_won;
    m_collected = contracts;
  }
  void OnLost() { ++m_lost; }

  Managers::LevelManager* Manager() { return World::FindObjectOfType<Managers::LevelManager>(); }
  GameUIManager* Panels() { return World::FindObjectOfType<GameUIManager>(); }
  Rigidbody2D* Body() { return Manager()->PlayerObject()->GetComponent<Rigidbody2D>(); }

  // A label by the name of its object, among the active ones.
  Label* LabelNamed(const std::string& name) {
    for (Label* l : World::FindObjectsOfType<Label>())
      if (l->gameObject()->Name() == name) return l;
    return nullptr;
  }
  // The won panel comes after a short celebration, on unscaled time.
  void WaitForTheWonPanel() {
    EXPECT_FALSE(Panels()->m_levelFinishedObject->ActiveSelf());
    m_driver.RunUntil([this] { return Panels()->m_levelFinishedObject->ActiveSelf(); }, 200);
    ASSERT_TRUE(Panels()->m_levelFinishedObject->ActiveSelf());
  }
  // Clicks the centre of the active button whose object is `name`.
  void ClickButton(const std::string& name) {
    Button* button = nullptr;
    for (Button* b : World::FindObjectsOfType<Button>())
      if (b->gameObject()->Name() == name) button = b;
    ASSERT_NE(button, nullptr) << name;
    auto* rt = dynamic_cast<RectTransform*>(button->transform());
    ASSERT_NE(rt, nullptr);
    Vector2 at = rt->ScreenRect().Center();
    Input::InjectPointerDown(at);
    Input::InjectPointerUp(at);
    m_driver.Run(1);
  }

  // A pupil who lets every contract grow its ten steps and then rolls to it:
  // the ball is put on the contract, and the level collects it on contact.
  // Plays until the level ends or `seconds` have passed.
  void PlayPatiently(float seconds) {
    m_game->Draw(false);
    int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames && m_won + m_lost == 0; ++f) {
      auto* player = Manager()->PlayerObject()->GetComponent<Gameplay::Player::PlayerController>();
      if (player->CanMove() && f % 30 == 0) {
        for (Contract* c : Manager()->LevelController()->ContractObjects()) {
          if (c->UpdateDays() < Gameplay::kContractGrowingTicks) continue;
          Vector3 p = c->transform()->Position();
          Body()->SetPosition({p.x, p.y});
          Body()->SetVelocity({0, 0});
          break;
        }
      }
      m_driver.Run(1);
    }
    m_game->Draw(true);
    m_driver.Run(2);
  }

  void ExpectDebtBadge(bool compound) {
    auto* badge = World::FindObjectOfType<UI::DebtKindBadge>();
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->m_badge, nullptr);
    EXPECT_TRUE(badge->m_badge->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(badge->m_badge->GetSprite(), compound ? badge->m_compound : badge->m_simple);
    EXPECT_NE(badge->m_simple, badge->m_compound);
  }

  // After the finish-level event: the level selection, or without one the level `next`.
  void ExpectGoneOn(int next) {
    if (SceneManager::IsRegistered("LevelSelection")) {
      ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
      EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "LevelSelection");
      EXPECT_EQ(Manager(), nullptr);
      return;
    }
    EXPECT_EQ(Managers::LevelManager::levelIndex, next);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(Manager()->LevelEnded());
  }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
  int m_won = 0, m_lost = 0;
  std::vector<ContractRecord> m_collected;
};

}  // namespace

TEST_F(DisplayPlayTest, TheInfoButtonOpensTheDebtPanelWithTheListsRate) {
  Boot::StartLevel(10);  // level 11: compound 500 at 3 % a day
  m_driver.Run(2);
  auto* info = World::FindObjectOfType<UI::DebtInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->PopupOpen());
  // Beside the debt, before any panel opens: its kind, with the contracts' badge.
  ExpectDebtBadge(true);
  ClickButton("Debt Button");
  m_driver.RunSeconds(1);
  EXPECT_TRUE(info->PopupOpen());
  // Its picture has nine-slice borders, so the unfolding panel keeps its corners.
  ASSERT_NE(info->m_popupBg, nullptr);
  ASSERT_NE(info->m_popupBg->GetSprite(), nullptr);
  EXPECT_FALSE(info->m_popupBg->GetSprite()->Border().IsZero());
  ASSERT_NE(LabelNamed("Rate"), nullptr);
  EXPECT_EQ(LabelNamed("Rate")->Text(),
            "Taxa: 3% ao dia <b>(composto)</b>\n<size=80%>a 3% ao dia, dobra em cerca de 23 "
            "dias</size>");
  EXPECT_EQ(LabelNamed("Initial Debt")->Text(), "Dívida inicial: R$ 500,00");
  EXPECT_NE(LabelNamed("Letters"), nullptr);
  // Every line of the panel inside the panel, clear of its border, and none over the next.
  auto* panel = dynamic_cast<RectTransform*>(info->transform());
  Rect outer = panel->ScreenRect();
  float previousBottom = 1e9f;
  for (const char* name : {"Initial Debt", "Due Day", "Rate", "Formula", "Letters"}) {
    Label* l = LabelNamed(name);
    ASSERT_NE(l, nullptr) << name;
    Rect r = dynamic_cast<RectTransform*>(l->transform())->ScreenRect();
    float scale = r.width / dynamic_cast<RectTransform*>(l->transform())->Size().x;
    EXPECT_GE(r.x - outer.x, 20 * scale) << name;
    EXPECT_GE(outer.XMax() - r.XMax(), 20 * scale) << name;
    EXPECT_LE(r.YMax(), previousBottom + 0.5f) << name;
    EXPECT_LE(l->PreferredSize(0), dynamic_cast<RectTransform*>(l->transform())->Size().x + 0.5f)
        << name << ": " << l->Text();
    previousBottom = r.y;
  }
  EXPECT_GE(previousBottom - outer.y, 10.0f);
  m_game->SaveScreenshot("level_11_debt_panel.png");
  // The same button folds it away.
  ClickButton("Debt Button");
  m_driver.RunSeconds(1);
  EXPECT_FALSE(info->PopupOpen());
}

TEST_F(DisplayPlayTest, TheWonPanelListsTheContractsAsCollectedWithTheirGrowthAndFits) {
  Boot::StartLevel(3);  // level 4: simple 12 at 10 %, compound 10 at 40 %
  m_driver.Run(2);
  ExpectDebtBadge(false);
  PlayPatiently(400);
  ASSERT_EQ(m_won, 1) << "lost: " << m_lost;
  WaitForTheWonPanel();
  ASSERT_FALSE(m_collected.empty());
  // The money collected is the sum of the contracts' grown values, not their starts.
  float sum = 0, starts = 0;
  for (const auto& c : m_collected) {
    sum += c.Fee()->CurrentFee();
    starts += c.Fee()->InitialFee();
  }
  float money = Scenes::GameAssets::Get().moneyCollected->Value();
  EXPECT_NEAR(money, sum, 0.01f * m_collected.size());
  EXPECT_GT(money, starts);
  EXPECT_GE(money, Scenes::GameAssets::Get().moneyGoal->Value());

  GameObject* list = Panels()->m_contractsList;
  ASSERT_EQ(list->transform()->ChildCount(), m_collected.size());
  int simple = 0, compound = 0;
  for (const auto& c : m_collected) (c.FeeType() == Data::FeeType::Compound ? compound : simple)++;
  ASSERT_GT(simple, 0);
  ASSERT_GT(compound, 0);
  // Grouped by kind, the smaller group first, each in the order of collection.
  bool compoundFirst = compound < simple;
  std::vector<const ContractRecord*> expected;
  for (int pass = 0; pass < 2; ++pass) {
    bool wantCompound = (pass == 0) == compoundFirst;
    for (const auto& c : m_collected)
      if ((c.FeeType() == Data::FeeType::Compound) == wantCompound) expected.push_back(&c);
  }
  int counters[2] = {0, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ContractRecord& c = *expected[i];
    auto labels = list->transform()->GetChild(i)->gameObject()->GetComponentsInChildren<Label>();
    ASSERT_EQ(labels.size(), 5u);
    int kind = c.FeeType() == Data::FeeType::Compound ? 1 : 0;
    EXPECT_EQ(labels[0]->Text(), GameUIManager::RowTitle(c.FeeType(), counters[kind]++)) << i;
    EXPECT_EQ(labels[1]->Text(), Culture::Money(c.Fee()->InitialFee())) << i;
    EXPECT_EQ(labels[2]->Text(), kind ? "40%" : "10%") << i;
    EXPECT_EQ(labels[3]->Text(), "10 dias") << i;  // grown all ten steps, whatever the ticks
    EXPECT_EQ(labels[4]->Text(), Culture::Money(c.Fee()->CurrentFee())) << i;
    // M = C (1 + i t) and M = C (1 + i)^t with t = 10.
    float c0 = c.Fee()->InitialFee(), rate = c.Fee()->InterestRate();
    float m = kind ? c0 * std::pow(1 + rate, 10.0f) : c0 * (1 + rate * 10);
    EXPECT_NEAR(c.Fee()->CurrentFee(), m, 0.01f) << i;
    // Every text fits its column.
    for (Label* l : labels)
      EXPECT_LE(l->PreferredSize(0), dynamic_cast<RectTransform*>(l->transform())->Size().x + 0.5f)
          << i << ": " << l->Text();
  }
  // The rows that do not fit are announced by a scroll bar, and only then.
  auto* hint = World::FindObjectOfType<UI::ScrollHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Overflowing(), hint->m_bar->ActiveSelf());
  EXPECT_EQ(hint->Overflowing(), m_collected.size() > 10) << m_collected.size() << " rows";
  m_game->SaveScreenshot("level_04_won.png");
  // "Continuar" goes back to the level selection, through the loading screen.
  ClickButton("Next");
  m_driver.RunUntil([] { return SceneManager::GetActiveScene()->Name() == "LevelSelection"; }, 60);
  ExpectGoneOn(4);
}

TEST_F(DisplayPlayTest, ScrollHintAppearsOnlyWhenRowsAreHidden) {
  Boot::StartLevel(0);
  m_driver.Run(2);
  // A made-up win with many rows: the panel only shows what it is given.
  auto makeRows = [](int simple, int compound) {
    std::vector<ContractRecord> rows;
    for (int i = 0; i < simple + compound; ++i) {
      bool c = i >= simple;
      auto fee = c ? std::shared_ptr<Fees::Fee>(std::make_shared<Fees::CompoundFee>(50, 0.2f))
                   : std::shared_ptr<Fees::Fee>(std::make_shared<Fees::SimpleFee>(100, 0.1f));
      rows.push_back({c ? Data::FeeType::Compound : Data::FeeType::Simple, fee, 4});
    }
    return rows;
  };
  Scenes::GameAssets::Get().levelFinished->Raise(makeRows(11, 2));
  // The panel comes after the celebration.
  m_driver.RunUntil([this] { return Panels()->m_levelFinishedObject->ActiveSelf(); }, 200);
  m_driver.Run(3);
  auto* hint = Panels()->m_levelFinishedObject->GetComponent<UI::ScrollHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->Overflowing());
  EXPECT_TRUE(hint->m_bar->ActiveSelf());
  EXPECT_TRUE(hint->m_fadeBottom->ActiveSelf());
  EXPECT_FALSE(hint->m_fadeTop->ActiveSelf());
  // The two compound rows come first, so both kinds are in the window.
  GameObject* list = Panels()->m_contractsList;
  auto first = list->transform()->GetChild(0)->gameObject()->GetComponentsInChildren<Label>();
  auto third = list->transform()->GetChild(2)->gameObject()->GetComponentsInChildren<Label>();
  EXPECT_EQ(first[0]->Text(), "Composto A");
  EXPECT_EQ(third[0]->Text(), "Simples A");
  EXPECT_EQ(first[3]->Text(), "4 dias");
  m_game->SaveScreenshot("won_panel_scrolling.png");
  // Scrolled to the end, the bottom edge no longer fades and the top one does.
  World::FindObjectOfType<ScrollRect>()->SetVerticalNormalizedPosition(0);
  m_driver.Run(2);
  EXPECT_FALSE(hint->m_fadeBottom->ActiveSelf());
  EXPECT_TRUE(hint->m_fadeTop->ActiveSelf());
}

TEST_F(DisplayPlayTest, TheDaysBarMarksTheDueDayWithoutColourAndTheDayStopsAtTheLast) {
  Boot::StartLevel(1);
  m_driver.Run(2);
  auto* bar = World::FindObjectOfType<UI::DaysBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->m_dueDayMark, nullptr);
  auto* level = Manager()->LevelController();
  float place =
      UI::DaysBar::DueDayPlace(level->LimitTime(), level->TimeToIncrease(), level->TickValue());
  ASSERT_GT(place, 0.0f);
  EXPECT_TRUE(bar->m_dueDayMark->gameObject()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(bar->m_dueDayMark->AnchorMin().x, place);
  // The bar's colour changes on the due day itself, not a day later.
  int dueDay = Scenes::GameAssets::Get().limitDate->Value();
  const auto& day = *Scenes::GameAssets::Get().levelTimeCountdown;
  m_game->Draw(false);
  m_driver.RunUntil([&] { return day.Value() == dueDay - 1; }, 60 * 200);
  EXPECT_EQ(bar->m_progressBar->GetColor(), bar->m_initialColor);
  m_driver.RunUntil([&] { return day.Value() == dueDay; }, 60 * 200);
  EXPECT_EQ(bar->m_progressBar->GetColor(), bar->m_debtIncreasingColor);
  // Nobody plays: on the frame the time runs out the day is the last one, not one past it.
  m_driver.RunUntil([&] { return m_lost > 0; }, 60 * 400);
  ASSERT_EQ(m_lost, 1);
  int lastDay = static_cast<int>(std::ceil(level->LimitTime() / level->TickValue()));
  EXPECT_EQ(day.Value(), lastDay);
  m_game->Draw(true);
  m_driver.Run(2);
  Label* dayText = nullptr;
  for (Label* l : World::FindObjectsOfType<Label>())
    if (l->gameObject()->Name() == "Day") dayText = l;
  ASSERT_NE(dayText, nullptr);
  EXPECT_EQ(dayText->Text(), fmt::format("Dia: {}", lastDay));
  // The lost panel says by how much the money fell short of the debt, with the
  // debt's own row: nobody played, so nothing was collected and no hazard hit.
  const float debt = Scenes::GameAssets::Get().moneyGoal->Value();
  EXPECT_EQ(Panels()->m_lostText->Text(), GameUIManager::ShortfallText(0, debt));
  EXPECT_NE(Panels()->m_lostText->Text().find("faltaram <b>R$\u00A0" + Culture::Amount(debt)),
            std::string::npos);
  EXPECT_EQ(Panels()->m_lostHazardsText->Text(), GameUIManager::HazardsText(0, 0));
  EXPECT_EQ(Panels()->m_lostContractsList->transform()->ChildCount(), 0u);
  auto debtRow = Panels()->m_lostDebtRow->GetComponentsInChildren<Label>();
  ASSERT_EQ(debtRow.size(), 5u);
  const auto& goal = level->MoneyGoal();
  EXPECT_EQ(debtRow[1]->Text(), Culture::Money(goal.InitialFee()));
  EXPECT_EQ(debtRow[4]->Text(), Culture::Money(debt));
  // Level 2's simple debt grew once a day from its due day to the last.
  EXPECT_EQ(debtRow[3]->Text(), GameUIManager::DaysText(GameUIManager::DebtSteps(
                                    goal.InitialFee(), goal.InterestRate(), false, debt)));
  EXPECT_GE(GameUIManager::DebtSteps(goal.InitialFee(), goal.InterestRate(), false, debt),
            lastDay - dueDay - 1);
  // "Tentar de novo", the main button, is on the right.
  Button* again = nullptr;
  Button* back = nullptr;
  for (Button* b : World::FindObjectsOfType<Button>()) {
    if (b->gameObject()->Name() == "Try Again") again = b;
    if (b->gameObject()->Name() == "Back") back = b;
  }
  ASSERT_TRUE(again && back);
  EXPECT_GT(dynamic_cast<RectTransform*>(again->transform())->ScreenRect().x,
            dynamic_cast<RectTransform*>(back->transform())->ScreenRect().x);
  // "Tentar de novo" plays the same level again from its start.
  ClickButton("Try Again");
  m_driver.Run(3);
  EXPECT_EQ(Managers::LevelManager::levelIndex, 1);
  EXPECT_FALSE(Manager()->LevelEnded());
  EXPECT_EQ(Scenes::GameAssets::Get().moneyCollected->Value(), 0.0f);
  EXPECT_LE(day.Value(), 1);
  // Lost again, "Voltar" leaves the level: for the level selection, or without
  // one the same level again (a loss does not open the next).
  m_game->Draw(false);
  m_driver.RunUntil([&] { return m_lost > 1; }, 60 * 400);
  ASSERT_EQ(m_lost, 2);
  m_game->Draw(true);
  m_driver.Run(2);
  ClickButton("Back");
  m_driver.RunUntil([] { return SceneManager::GetActiveScene()->Name() == "LevelSelection"; }, 60);
  ExpectGoneOn(1);
}

TEST_F(DisplayPlayTest, AfterPlayingAgainTheSpikesOfAWonLevelStartRetracted) {
  Boot::StartLevel(4);  // level 5: spikes
  m_driver.Run(2);
  PlayPatiently(400);
  ASSERT_EQ(m_won, 1) << "lost: " << m_lost;
  WaitForTheWonPanel();
  ClickButton("Play Again");
  m_driver.Run(3);
  EXPECT_EQ(Managers::LevelManager::levelIndex, 4);
  ASSERT_NE(Manager(), nullptr);
  EXPECT_FALSE(Manager()->LevelEnded());
  auto spikes = World::FindObjectsOfType<Gameplay::Hazards::Spikes>();
  ASSERT_FALSE(spikes.empty());
  for (auto* s : spikes) EXPECT_FALSE(s->SpikesActive());
  m_driver.Run(20);
  m_game->SaveScreenshot("level_05_play_again.png");
}
