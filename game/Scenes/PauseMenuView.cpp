#include "game/Scenes/PauseMenuView.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/FocusScope.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/ContentPictures.h"
#include "game/Scenes/ScreenParts.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/AudioSwitches.h"
#include "game/UI/PauseMenu.h"

namespace Scenes {

using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using namespace UIBuilder;
using namespace ScreenParts;

void BuildPauseMenu(Managers::LevelManager* manager, RectTransform* display) {
  RectTransform* canvas = Canvas("Pause Menu", 40);
  auto* menu = canvas->gameObject()->AddComponent<PauseMenu>();
  canvas->gameObject()->AddComponent<Engine::CanvasGroup>();
  menu->m_levelManager = manager;
  menu->m_menuScene = "MainMenu";
  menu->offButtonColor = ContentSprite("UI/button_pause.svg");
  menu->onButtonColor = ContentSprite("UI/button_pause_on.svg");
  menu->pauseButton =
      IconButton(display, "Pausa", "UI/button_pause.svg", {1, 1}, {-104, -10}, 84,
                 Engine::Bind(menu, static_cast<void (PauseMenu::*)()>(&PauseMenu::ToggleMenu)));

  // Upright on a phone the display's buttons are a little smaller.
  CompactLayout(display)->Place(dynamic_cast<RectTransform*>(menu->pauseButton.Get()->transform()),
                                ::UI::ScreenShape::CompactPortrait,
                                {{1, 1}, {-100, -12}, {80, 80}});
  auto* mask = Fill("Mask", canvas);
  AddImage(mask, "", Color(0, 0, 0, 0.55f));
  mask->gameObject()->SetActive(false);
  menu->_maskBg = mask->gameObject();

  auto* panel = Rect("Menu", canvas, {0.5f, 0.5f}, {0, 0}, {460, 540});
  Engine::Image* bg = AddImage(panel, "UI/panel.svg");
  bg->SetType(Engine::ImageType::Filled);
  bg->SetFillMethod(Engine::FillMethod::Vertical);
  bg->SetFillOrigin(1);  // from the top
  bg->SetFillAmount(0);
  menu->m_menuBg = bg;
  auto* content = Fill("Content", panel, 20);
  AddLabel(Rect("Title", content, {0.5f, 1}, {0, -4}, {400, 56}), "<b>Pausa</b>", 40,
           TextAlignment::Center, kInk);
  UI::AudioSwitches* switches = AudioSwitchRow(content, {0, -64});
  menu->m_switches = switches;
  const char* captions[] = {"Continuar", "Reiniciar", "Sair da fase"};
  void (PauseMenu::*actions[])() = {static_cast<void (PauseMenu::*)()>(&PauseMenu::ToggleMenu),
                                    &PauseMenu::ReloadLevel, &PauseMenu::BackMenu};
  const char* pictures[] = {"UI/button_wide.svg", "UI/button_wide_alt.svg",
                            "UI/button_wide_alt.svg"};
  // A phone held sideways has no room for the column: the switches go left,
  // the buttons right.
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  const ::UI::ScreenShape wide = ::UI::ScreenShape::CompactLandscape;
  shapes->Place(panel, wide, {{0.5f, 0.5f}, {0, 0}, {720, 400}});
  shapes->Place(dynamic_cast<RectTransform*>(switches->transform()), wide,
                {{0, 0.5f}, {20, -30}, {260, 170}});
  Engine::GameObject* firstButton = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* rt = Rect(captions[i], content, {0.5f, 0}, {0, 170.0f - 82.0f * i}, {300, 70});
    AddButton(rt, pictures[i], captions[i], Engine::Bind(menu, actions[i]));
    if (i == 0) firstButton = rt->gameObject();
    shapes->Place(rt, wide, {{1, 0.5f}, {-20, 52.0f - 82.0f * i}, {300, 70}});
  }
  content->gameObject()->SetActive(false);
  menu->m_menuContent = content->gameObject();
  auto* menuScope = content->gameObject()->AddComponent<Engine::FocusScope>();
  menuScope->OnBack().Add(Engine::Bind(menu, &PauseMenu::Back));
  menuScope->SetFirstFocus(firstButton);

  auto* alert = Rect("Alert", canvas, {0.5f, 0.5f}, {0, 0}, {560, 280});
  Engine::Image* alertBg = AddImage(alert, "UI/panel.svg");
  alertBg->SetType(Engine::ImageType::Filled);
  alertBg->SetFillMethod(Engine::FillMethod::Horizontal);
  alertBg->SetFillAmount(0);
  alertBg->SetRaycastTarget(false);  // folded up, it must not take the menu's taps
  menu->m_alertBg = alertBg;
  auto* alertContent = Fill("Content", alert, 20);
  // While the alert shows, nothing beneath it takes a tap.
  auto* blocker = Rect("Blocker", alertContent, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
  AddImage(blocker, "", Color(0, 0, 0, 0));
  auto* message = Rect("Message", alertContent, {0.5f, 1}, {0, -10}, {500, 110});
  menu->m_alertMsg = AddLabel(message, "", 30, TextAlignment::Center, kInk);
  auto* yes = Rect("Yes", alertContent, {0.5f, 0}, {-120, 10}, {220, 70});
  menu->m_alertAcceptBtn = AddButton(yes, "UI/button_wide.svg", "Sim", {});
  auto* no = Rect("No", alertContent, {0.5f, 0}, {120, 10}, {220, 70});
  // "Sim" left and "Não" right, as in every dialog of the game; Enter says no.
  Engine::Button* noButton =
      AddButton(no, "UI/button_wide_alt.svg", "Não", Engine::Bind(menu, &PauseMenu::DeclineAlert));
  const ::UI::ScreenShape tall = ::UI::ScreenShape::CompactPortrait;
  shapes->Place(alert, tall, {{0.5f, 0.5f}, {0, 0}, {460, 300}});
  shapes->Place(message, tall, {{0.5f, 1}, {0, -10}, {410, 130}});
  shapes->Place(yes, tall, {{0.5f, 0}, {-104, 10}, {196, 70}});
  shapes->Place(no, tall, {{0.5f, 0}, {104, 10}, {196, 70}});
  alertContent->gameObject()->SetActive(false);
  menu->m_alertContent = alertContent->gameObject();
  auto* alertScope = alertContent->gameObject()->AddComponent<Engine::FocusScope>();
  alertScope->OnBack().Add(Engine::Bind(menu, &PauseMenu::DeclineAlert));
  alertScope->SetFirstFocus(noButton->gameObject());

  // The dimming covers the display, so the pause button shows again over it
  // and over the alert, lit, and closes the menu as the display's own does.
  Engine::Button* over =
      IconButton(canvas, "Pausa", "UI/button_pause_on.svg", {1, 1}, {-104, -10}, 84,
                 Engine::Bind(menu, static_cast<void (PauseMenu::*)()>(&PauseMenu::ToggleMenu)));
  shapes->Place(dynamic_cast<RectTransform*>(over->transform()), tall,
                {{1, 1}, {-100, -12}, {80, 80}});
  over->gameObject()->SetActive(false);
  menu->m_pauseOverMask = over->gameObject();

  // On the display: Escape and the back key pause; the arrows tilt the ball.
  auto* scope = display->gameObject()->AddComponent<Engine::FocusScope>();
  scope->SetArrows(false);
  scope->OnBack().Add(Engine::Callback<void()>::Lambda([menu, manager] {
    if (!manager->LevelEnded()) menu->Back();
  }));
}

}  // namespace Scenes
