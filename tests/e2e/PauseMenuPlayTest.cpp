// The pause menu over a real level, through the game's templates and the frame
// loop: every state the menu and its alert pass through, and quick sequences of
// taps and keys a pupil makes (the alert asked for and the menu closed before
// it has unrolled, Escape in the middle of an animation, ...). After each
// sequence the level must be either running with no panel left over it, or
// paused with the panels it shows working; and a paused level's clock stands
// still, alert or not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIQuery.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/PauseMenu.h"
#include "support/HeadlessGame.h"

using namespace Engine;
using Phase = PauseMenu::Phase;

namespace {

// One press and how long the pupil waits after it (seconds of real time).
struct Press {
  std::string what;  // a button's object name, or "Escape"
  float after;
};

struct Sequence {
  const char* name;
  std::vector<Press> presses;
  bool paused;  // where it ends: the menu open and the level paused, or running
  bool alert;   // the alert shown over the open menu
};

class PauseMenuPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_game = std::make_unique<HeadlessGame>(
        JUROS_CONTENT_DIR, ::testing::UnitTest::GetInstance()->current_test_info()->name(), 5);
    ASSERT_TRUE(Boot::LoadContent());
    Boot::StartLevel(0);
    m_driver.Run(3);
  }
  void TearDown() override { m_game.reset(); }

  PauseMenu* Menu() { return World::FindObjectOfType<PauseMenu>(); }
  Managers::LevelManager* Manager() { return World::FindObjectOfType<Managers::LevelManager>(); }

  // The active button whose object is `name`, if a tap on its centre reaches it.
  Button* Reachable(const std::string& name) {
    for (const auto& c : UIQuery::VisibleControls())
      if (c.selectable->gameObject()->Name() == name && c.reachable)
        if (auto* b = c.selectable->gameObject()->GetComponent<Button>()) return b;
    return nullptr;
  }

  // Taps the button `name` where it is drawn, whether or not anything takes the
  // tap (a pupil taps where a button was); Escape goes through the keyboard.
  void Do(const Press& p) {
    if (p.what == "Escape") {
      Input::InjectKeyDown(KeyCode::Escape);
      m_driver.Run(1);
      Input::InjectKeyUp(KeyCode::Escape);
    } else {
      Button* button = nullptr;
      for (Button* b : World::FindObjectsOfType<Button>())
        if (b->gameObject()->Name() == p.what && b->gameObject()->ActiveInHierarchy()) button = b;
      if (button) {
        Vector2 at = dynamic_cast<RectTransform*>(button->transform())->ScreenRect().Center();
        Input::InjectPointerMove(at);
        Input::InjectPointerDown(at);
        Input::InjectPointerUp(at);
      }
    }
    m_driver.Run(1);
    m_driver.RunSeconds(p.after);
  }

  // The menu and the alert at rest, each either folded or open and working.
  void ExpectAtRest(bool paused, bool alert, const std::string& name) {
    PauseMenu* menu = Menu();
    ASSERT_NE(menu, nullptr) << name;
    EXPECT_EQ(menu->MenuPhase(), paused ? Phase::Open : Phase::Closed) << name;
    EXPECT_EQ(menu->AlertPhase(), alert ? Phase::Open : Phase::Closed) << name;
    EXPECT_EQ(menu->menuOpen, paused) << name;
    EXPECT_EQ(menu->AlertShown(), alert) << name;
    EXPECT_FLOAT_EQ(menu->m_alertBg.Get()->FillAmount(), alert ? 1.0f : 0.0f) << name;
    EXPECT_FLOAT_EQ(menu->m_menuBg.Get()->FillAmount(), paused ? 1.0f : 0.0f) << name;
    EXPECT_EQ(Time::TimeScale(), paused ? 0.0f : 1.0f) << name;
    EXPECT_EQ(menu->_maskBg.Get()->ActiveSelf(), paused) << name;
    // What shows can be tapped: the alert's buttons over the menu, the menu's
    // otherwise, the pause button always.
    EXPECT_NE(Reachable("Pausa"), nullptr) << name;
    EXPECT_EQ(Reachable("Yes") != nullptr, alert) << name;
    EXPECT_EQ(Reachable("No") != nullptr, alert) << name;
    EXPECT_EQ(Reachable("Continuar") != nullptr, paused && !alert) << name;
    EXPECT_EQ(Reachable("Reiniciar") != nullptr, paused && !alert) << name;
  }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
};

TEST_F(PauseMenuPlayTest, QuickSequencesEndOpenAndWorkingOrClosedAndRunning) {
  const std::vector<Sequence> table = {
      {"pause", {{"Pausa", 1}}, true, false},
      {"pause and continue", {{"Pausa", 1}, {"Continuar", 1}}, false, false},
      {"pause and Escape", {{"Pausa", 1}, {"Escape", 1}}, false, false},
      {"restart asked", {{"Pausa", 1}, {"Reiniciar", 1}}, true, true},
      {"restart declined", {{"Pausa", 1}, {"Reiniciar", 1}, {"No", 1}}, true, false},
      {"restart declined by Escape", {{"Pausa", 1}, {"Reiniciar", 1}, {"Escape", 1}}, true, false},
      {"restart then continue at once",
       {{"Pausa", 1}, {"Reiniciar", 0.1f}, {"Continuar", 1.5f}},
       false,
       false},
      {"restart then continue within half a second",
       {{"Pausa", 1}, {"Reiniciar", 0.4f}, {"Continuar", 1.5f}},
       false,
       false},
      {"restart then Escape while it unrolls",
       {{"Pausa", 1}, {"Reiniciar", 0.2f}, {"Escape", 1}},
       true,
       false},
      {"leave then pause button while it unrolls",
       {{"Pausa", 1}, {"Sair da fase", 0.2f}, {"Pausa", 1.5f}},
       false,
       false},
      {"alert shown, then the pause button",
       {{"Pausa", 1}, {"Reiniciar", 1}, {"Pausa", 1.5f}},
       false,
       false},
      {"declined and asked again while it folds",
       {{"Pausa", 1}, {"Reiniciar", 1}, {"No", 0.1f}, {"Reiniciar", 1}},
       true,
       true},
      {"declined, then Escape while it folds",
       {{"Pausa", 1}, {"Sair da fase", 1}, {"No", 0.1f}, {"Escape", 1.5f}},
       false,
       false},
      {"pause tapped twice while it unrolls", {{"Pausa", 0.1f}, {"Pausa", 1}}, true, false},
      {"Escape twice while it closes",
       {{"Pausa", 1}, {"Escape", 0.1f}, {"Escape", 1}},
       false,
       false},
      {"closed and paused again quickly",
       {{"Pausa", 1}, {"Continuar", 0.6f}, {"Pausa", 1}},
       true,
       false},
  };
  for (const Sequence& row : table) {
    for (const Press& p : row.presses) Do(p);
    ExpectAtRest(row.paused, row.alert, row.name);
    // Whatever happened, the pupil gets back to a running level by the menu's
    // own buttons, and the level was not restarted or left on the way.
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "GameScene") << row.name;
    if (row.alert) Do({"No", 1});
    if (row.paused) Do({"Continuar", 1});
    ExpectAtRest(false, false, std::string(row.name) + ", then back to the level");
  }
}

TEST_F(PauseMenuPlayTest, APausedLevelLosesNoTimeWhileTheAlertUnrollsAndFolds) {
  Do({"Pausa", 1});
  float before = Manager()->LevelTimePassed();
  float goal = Manager()->GoalTimePassed();
  // The pupil opens and declines the alert again and again, and waits.
  for (int i = 0; i < 24; ++i) {
    Do({i % 2 ? "Reiniciar" : "Sair da fase", 0.7f});
    Do({"No", 0.7f});
  }
  Do({"Reiniciar", 0.2f});
  Do({"Escape", 0.2f});
  m_driver.RunSeconds(5);
  EXPECT_EQ(Manager()->LevelTimePassed(), before);
  EXPECT_EQ(Manager()->GoalTimePassed(), goal);
  // Running again, the clock moves.
  Do({"Continuar", 1});
  m_driver.RunSeconds(1);
  EXPECT_GT(Manager()->LevelTimePassed(), before + 0.5f);
}

TEST_F(PauseMenuPlayTest, TheAlertsAnswersDoWhatTheySay) {
  Do({"Pausa", 1});
  Do({"Reiniciar", 1});
  Do({"Yes", 2});
  ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "GameScene");
  ExpectAtRest(false, false, "restarted");
  EXPECT_LT(Manager()->LevelTimePassed(), 2.5f);
  Do({"Pausa", 1});
  Do({"Sair da fase", 1});
  Do({"Yes", 3});
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
