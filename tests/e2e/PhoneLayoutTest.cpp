// The screens on a phone's small touch screen, held sideways and upright: the
// pupil goes from the first run's terms and name to the main menu, its side
// panel, every popup the menu opens and the credits, through the level selection and its contracts
// modal into level 1 with its tutorial, opens the debt panel and the pause
// menu, loses and wins; on every screen each control a finger can reach is at
// least 48 points (the page's CSS pixels) each way and lies wholly on the
// screen. The same road on a desktop's window (1280 x 720, and a netbook's
// 800 x 480) and on every phone passes the layout check (LayoutCheck.h): no
// text out of its box, no controls over each other (nor over one that shows
// through a popup's dimming beside them), round slider handles.
// Each screen is pictured in test-output/phone/.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UIQuery.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/Tutorial/TutorialManager.h"
#include "support/HeadlessGame.h"
#include "support/LayoutCheck.h"
#include "support/LinkedContent.h"

using namespace Engine;

namespace {

struct Phone {
  const char* name;
  int width, height;  // points
  float ratio;        // pixels to the point
  bool touch = true;  // a phone's or a tablet's screen; else a desktop's window
};

void PrintTo(const Phone& p, std::ostream* out) {
  *out << p.name;
}

class PhoneLayoutTest : public ::testing::TestWithParam<Phone> {
 protected:
  void SetUp() override {
    const Phone& p = GetParam();
    m_game = std::make_unique<HeadlessGame>(
        LinkedContent(std::string("phone-layout-") + p.name), std::string("phone-layout-") + p.name,
        7, static_cast<int>(p.width * p.ratio), static_cast<int>(p.height * p.ratio));
    // The screen's size holds while frames are not drawn.
    Screen::SetSimulatedSize(static_cast<int>(p.width * p.ratio),
                             static_cast<int>(p.height * p.ratio));
    Screen::SetSimulatedPixelRatio(p.ratio);
    Screen::SetTouchScreen(p.touch);
    TutorialManager::tutorialsEnabled = true;
    m_game->Draw(false);  // drawn only for each screen's picture: phone pictures are large
    std::filesystem::create_directories(std::filesystem::path(JUROS_TEST_OUTPUT) / "phone");
  }
  void TearDown() override {
    m_game.reset();
    Screen::SetSimulatedSize(0, 0);
    Screen::SetSimulatedPixelRatio(0);
    Screen::SetTouchScreen(false);
  }

  void Run(float seconds) { m_driver.Run(static_cast<int>(seconds * 60)); }
  bool RunUntilScene(const std::string& name) {
    m_driver.RunUntil(
        [&] {
          Scene* s = SceneManager::GetActiveScene();
          return s && s->Name() == name;
        },
        60 * 10);
    Run(1);  // the screen's animations end
    Scene* s = SceneManager::GetActiveScene();
    return s && s->Name() == name;
  }

  // Presses the one reachable control of that label (or whose label begins
  // with it and a space, such as a pin with its days), as a finger would.
  bool Tap(const std::string& label) {
    for (const UIQuery::Control& c : UIQuery::VisibleControls()) {
      if (!c.reachable || (c.label != label && c.label.rfind(label + " ", 0) != 0)) continue;
      Vector2 centre{c.screen.x + c.screen.width / 2, c.screen.y + c.screen.height / 2};
      Input::InjectPointerMove(centre);
      Input::InjectPointerDown(centre);
      Input::InjectPointerUp(centre);
      Run(0.7f);  // the screen's animations end
      return true;
    }
    std::string seen;
    for (const UIQuery::Control& c : UIQuery::VisibleControls())
      seen += " \"" + c.label + (c.reachable ? "\"" : "\" (covered)");
    ADD_FAILURE() << "no reachable control \"" << label << "\" on " << GetParam().name
                  << "; there are" << seen;
    return false;
  }

  bool Reachable(const std::string& label) {
    for (const UIQuery::Control& c : UIQuery::VisibleControls())
      if (c.reachable && c.label == label) return true;
    return false;
  }
  // Closes the popups open over the menu.
  void CloseAll() {
    for (int i = 0; i < 4 && Reachable("Close"); ++i) Tap("Close");
    EXPECT_FALSE(Reachable("Close")) << GetParam().name;
  }

  // Every reachable control of this screen: a finger's size, on the screen.
  void ExpectFingerSized(const std::string& screen) {
    const Phone& p = GetParam();
    m_game->Draw(true);
    m_driver.Run(1);
    m_game->SaveScreenshot("phone/" + std::string(p.name) + "-" + screen + ".png");
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    for (const std::string& fault : LayoutCheck::Faults())
      ADD_FAILURE() << p.name << ", " << screen << ": " << fault;
    int reachable = 0;
    for (const UIQuery::Control& c : UIQuery::VisibleControls()) {
      if (!c.reachable) continue;
      ++reachable;
      if (!p.touch) continue;  // a mouse needs no finger's size
      const Rect& r = c.screen;
      const std::string where = std::string(p.name) + ", " + screen + ": \"" + c.label + "\"";
      EXPECT_GE(r.width / p.ratio, 47.5f) << where;
      EXPECT_GE(r.height / p.ratio, 47.5f) << where;
      EXPECT_GE(r.x, -0.5f) << where << " reaches past the left edge";
      EXPECT_GE(r.y, -0.5f) << where << " reaches past the bottom";
      EXPECT_LE(r.x + r.width, width + 0.5f) << where << " reaches past the right edge";
      EXPECT_LE(r.y + r.height, height + 0.5f) << where << " reaches past the top";
    }
    EXPECT_GT(reachable, 0) << p.name << ", " << screen << ": nothing to press";
    m_game->Draw(false);
  }

  // The text of the label on the object `name` is in sight, and no shown
  // panel of the tutorial `tutorial` lies over it.
  void ExpectUncovered(const std::string& name, const std::string& tutorial) {
    const Phone& p = GetParam();
    Label* label = nullptr;
    for (Label* l : World::FindObjectsOfType<Label>())
      if (l->gameObject()->Name() == name && UIQuery::IsShown(l->gameObject())) label = l;
    ASSERT_NE(label, nullptr) << p.name << ": no " << name;
    const Rect text = label->TextRect();
    EXPECT_GT(text.width, 0) << p.name << ": " << name << " shows no text";
    int panels = 0;
    for (Image* image : World::FindObjectsOfType<Image>()) {
      GameObject* go = image->gameObject();
      if (go->Name() != "Box" || !UIQuery::IsShown(go)) continue;
      bool inTutorial = false;
      for (Transform* t = go->transform(); t; t = t->Parent())
        inTutorial = inTutorial || t->gameObject()->Name() == tutorial;
      if (!inTutorial) continue;
      ++panels;
      const Rect box = static_cast<RectTransform*>(go->transform())->ScreenRect();
      const bool apart = box.XMax() <= text.x || text.XMax() <= box.x || box.YMax() <= text.y ||
                         text.YMax() <= box.y;
      EXPECT_TRUE(apart) << p.name << ": the tutorial's panel covers " << name << " \""
                         << label->Text() << "\"";
    }
    EXPECT_GT(panels, 0) << p.name << ": no panel of " << tutorial << " shows";
  }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
};

}  // namespace

TEST_P(PhoneLayoutTest, EveryControlIsAFingersSizeOnEveryScreen) {
  Boot::StartFlow();
  ASSERT_TRUE(RunUntilScene("TermsAndPrivacy"));
  ASSERT_TRUE(Tap("Li e aceito os termos de uso e a política de privacidade"));
  ExpectFingerSized("terms");
  ASSERT_TRUE(Tap("Continuar"));
  ASSERT_TRUE(RunUntilScene("Login"));
  ExpectFingerSized("login");
  ASSERT_TRUE(Tap("Pular"));
  ASSERT_TRUE(RunUntilScene("Quiz"));
  ExpectFingerSized("quiz");
  ASSERT_TRUE(Tap("Pular"));
  ASSERT_TRUE(RunUntilScene("MainMenu"));
  ExpectFingerSized("main-menu");

  // The menu's popups.
  ASSERT_TRUE(Tap("Área do estudante"));
  ExpectFingerSized("student");
  ASSERT_TRUE(Tap("O assunto"));
  ExpectFingerSized("student-subject");
  ASSERT_TRUE(Tap("Voltar às aulas"));
  CloseAll();
  ASSERT_TRUE(Tap("Área do professor"));
  ExpectFingerSized("teacher");
  ASSERT_TRUE(Tap("Guia do professor"));
  ExpectFingerSized("teacher-guide");
  ASSERT_TRUE(Tap("Abrir o guia"));
  ExpectFingerSized("guide");
  ASSERT_TRUE(Tap("Close"));
  ASSERT_TRUE(Tap("Sobre o RED"));
  ExpectFingerSized("about");
  ASSERT_TRUE(Tap("Close"));
  ASSERT_TRUE(Tap("Competências e habilidades (BNCC)"));
  ExpectFingerSized("bncc");
  CloseAll();
  ASSERT_TRUE(Tap("Compartilhar"));
  ExpectFingerSized("share");
  CloseAll();
  ASSERT_TRUE(Tap("Configurações"));
  ExpectFingerSized("settings");
  ASSERT_TRUE(Tap("Brilho"));
  ExpectFingerSized("brightness");
  ASSERT_TRUE(Tap("OK"));
  ASSERT_TRUE(Tap("Mais jogos"));
  ExpectFingerSized("more-games");
  ASSERT_TRUE(Tap("Voltar"));
  CloseAll();

  ASSERT_TRUE(Tap("Menu"));
  ExpectFingerSized("side-panel");
  ASSERT_TRUE(Tap("Quem fez o jogo"));
  ExpectFingerSized("maker");
  ASSERT_TRUE(Tap("Close"));
  ASSERT_TRUE(Tap("Nosso parceiro"));
  ExpectFingerSized("partner");
  ASSERT_TRUE(Tap("Close"));
  ASSERT_TRUE(Tap("Créditos"));
  ExpectFingerSized("credits");
  ASSERT_TRUE(Tap("Pular"));
  ASSERT_TRUE(Tap("Fechar"));

  ASSERT_TRUE(Tap("Jogar"));
  ASSERT_TRUE(RunUntilScene("LevelSelection"));
  ExpectFingerSized("level-selection-tutorial");
  ASSERT_TRUE(Tap("1"));
  ExpectFingerSized("contracts-modal");
  ExpectUncovered("Level Name", "Level Selection Tutorial");
  ASSERT_TRUE(Tap("Jogar"));
  ASSERT_TRUE(RunUntilScene("GameScene"));
  ExpectFingerSized("level-tutorial");
  ASSERT_TRUE(Tap("Pular tutorial"));
  ExpectFingerSized("level");
  ASSERT_TRUE(Tap("Debt Button"));
  ExpectFingerSized("debt-panel");
  ASSERT_TRUE(Tap("Debt Button"));
  ASSERT_TRUE(Tap("Pausa"));
  ExpectFingerSized("pause-menu");
  ASSERT_TRUE(Tap("Reiniciar"));
  ExpectFingerSized("pause-alert");
  ASSERT_TRUE(Tap("Não"));
  ASSERT_TRUE(Tap("Continuar"));

  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  manager->SetLevelTimePassed(1e6f);
  Run(2);
  ExpectFingerSized("lost");
  ASSERT_TRUE(Tap("Tentar de novo"));
  ASSERT_TRUE(RunUntilScene("GameScene"));
  // Well over the goal, and as large as a level's money grows (thousands).
  Scenes::GameAssets::Get().moneyCollected->SetValue(9999.99f);
  Run(2);
  ExpectFingerSized("won");
}

// The display's amounts at their widest keep clear of their captions and of
// the debt's badge: drawn smaller, never over them.
TEST_P(PhoneLayoutTest, TheDisplaysAmountsKeepClearOfTheirCaptions) {
  ASSERT_TRUE(Boot::LoadContent());
  TutorialManager::tutorialsEnabled = false;
  Boot::StartLevel(0);
  ASSERT_TRUE(RunUntilScene("GameScene"));
  Scenes::GameAssets::Get().moneyCollected->SetValue(14999.97f);
  Scenes::GameAssets::Get().moneyGoal->SetValue(9999.99f);
  Run(0.5f);
  auto rectOf = [](const std::string& name) -> Rect {
    for (Label* l : World::FindObjectsOfType<Label>())
      if (l->gameObject()->Name() == name && UIQuery::IsShown(l->gameObject()))
        return l->TextRect();
    for (Image* i : World::FindObjectsOfType<Image>())
      if (i->gameObject()->Name() == name && UIQuery::IsShown(i->gameObject()))
        return static_cast<RectTransform*>(i->transform())->ScreenRect();
    ADD_FAILURE() << "no " << name << " shows";
    return {};
  };
  const auto apart = [](const Rect& a, const Rect& b) {
    return a.XMax() <= b.x || b.XMax() <= a.x || a.YMax() <= b.y || b.YMax() <= a.y;
  };
  const Rect collected = rectOf("Collected"), goal = rectOf("Goal");
  EXPECT_GT(collected.width, 0);
  for (const char* other : {"Collected Caption", "Goal Caption", "Debt Kind"}) {
    EXPECT_TRUE(apart(collected, rectOf(other))) << GetParam().name << ": Coletado over " << other;
    EXPECT_TRUE(apart(goal, rectOf(other))) << GetParam().name << ": Dívida over " << other;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phones, PhoneLayoutTest,
    ::testing::Values(Phone{"sideways", 844, 390, 3}, Phone{"upright", 390, 844, 3},
                      Phone{"small-sideways", 640, 360, 2}, Phone{"small-upright", 360, 640, 2},
                      Phone{"tablet", 1024, 768, 2}, Phone{"tablet-upright", 800, 1280, 2},
                      Phone{"desktop", 1280, 720, 1, false}, Phone{"netbook", 800, 480, 1, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });
