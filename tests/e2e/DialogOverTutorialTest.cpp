// The level's dialogs over a tutorial step that goes on showing while the
// level runs (level 1's last step, "pegue um contrato!"), on a phone held
// sideways and upright: when the days run out the lost panel's buttons, and
// while the step shows the pause menu's and its alert's buttons, are each
// reachable by a finger: nothing of the tutorial covers them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Core/FrameDriver.h"
#include "engine/Input/Input.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UIQuery.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Tutorial/TutorialManager.h"
#include "support/HeadlessGame.h"

using namespace Engine;

namespace {

struct Shape {
  const char* name;
  int width, height;  // pixels at 3 to the point
};

void PrintTo(const Shape& s, std::ostream* out) {
  *out << s.name;
}

class DialogOverTutorialTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    const Shape& s = GetParam();
    m_game = std::make_unique<HeadlessGame>(
        JUROS_CONTENT_DIR, std::string("dialog-tutorial-") + s.name, 7, s.width, s.height);
    Screen::SetSimulatedSize(s.width, s.height);
    Screen::SetSimulatedPixelRatio(3);
    Screen::SetTouchScreen(true);
    TutorialManager::tutorialsEnabled = true;
    m_game->Draw(false);
  }
  void TearDown() override {
    m_game.reset();
    Screen::SetSimulatedSize(0, 0);
    Screen::SetSimulatedPixelRatio(0);
    Screen::SetTouchScreen(false);
  }

  void Run(float seconds) { m_driver.Run(static_cast<int>(seconds * 60)); }

  const UIQuery::Control* Find(const std::vector<UIQuery::Control>& all, const std::string& label) {
    for (const UIQuery::Control& c : all)
      if (c.label == label) return &c;
    return nullptr;
  }

  bool Tap(const std::string& label) {
    for (const UIQuery::Control& c : UIQuery::VisibleControls()) {
      if (!c.reachable || c.label != label) continue;
      Vector2 centre = c.screen.Center();
      Input::InjectPointerMove(centre);
      Input::InjectPointerDown(centre);
      Input::InjectPointerUp(centre);
      Run(0.7f);
      return true;
    }
    ADD_FAILURE() << GetParam().name << ": no reachable \"" << label << "\"";
    return false;
  }

  // Each of the dialog's buttons is on the screen and reachable, with the
  // tutorial's step still shown.
  void ExpectReachable(const std::string& dialog, const std::set<std::string>& buttons) {
    const std::vector<UIQuery::Control> all = UIQuery::VisibleControls();
    for (const std::string& label : buttons) {
      const UIQuery::Control* c = Find(all, label);
      ASSERT_NE(c, nullptr) << GetParam().name << ", " << dialog << ": no \"" << label << "\"";
      EXPECT_TRUE(c->reachable) << GetParam().name << ", " << dialog << ": \"" << label
                                << "\" is covered";
    }
    ASSERT_NE(Find(all, "Pular tutorial"), nullptr)
        << GetParam().name << ", " << dialog << ": the step is gone";
    m_game->Draw(true);
    m_driver.Run(1);
    m_game->SaveScreenshot(std::string("dialog-over-tutorial-") + GetParam().name + "-" + dialog +
                           ".png");
    m_game->Draw(false);
  }

  // Level 1's tutorial, through its steps to the last one, which lets the
  // level run under it.
  void ToTheLastStep() {
    ASSERT_TRUE(Boot::LoadContent());
    Boot::StartLevel(0);
    Run(1);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap("Continuar"));
    ASSERT_TRUE(Find(UIQuery::VisibleControls(), "Pular tutorial")) << "the last step";
    ASSERT_FALSE(Find(UIQuery::VisibleControls(), "Continuar")) << "a step waiting for a tap";
  }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
};

}  // namespace

TEST_P(DialogOverTutorialTest, TheLevelsDialogsAreReachableOverTheStep) {
  ToTheLastStep();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Tap("Pausa"));
  ExpectReachable("pause-menu", {"Continuar", "Reiniciar", "Sair da fase"});
  ASSERT_TRUE(Tap("Sair da fase"));
  ExpectReachable("pause-alert", {"Sim", "Não"});
  ASSERT_TRUE(Tap("Não"));
  ASSERT_TRUE(Tap("Continuar"));

  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  manager->SetLevelTimePassed(1e6f);  // the days run out
  Run(2);
  ExpectReachable("lost", {"Tentar de novo", "Voltar"});
  ASSERT_TRUE(Tap("Tentar de novo"));
}

INSTANTIATE_TEST_SUITE_P(Phones, DialogOverTutorialTest,
                         ::testing::Values(Shape{"sideways", 2532, 1170},
                                           Shape{"upright", 1170, 2532}),
                         [](const auto& info) { return std::string(info.param.name); });
