#include "game/Scenes/LevelSelectionScene.h"
#include "game/Quiz/FinalQuizOffer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "game/Scenes/ContentPictures.h"
#include "game/Scenes/FlowScenes.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/SaveNotice.h"
#include "game/Scenes/ScreenParts.h"
#include "game/Scenes/TutorialContent.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/AudioSwitches.h"
#include "game/UI/LevelSelection/LevelSelectionViews.h"

namespace Scenes {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using Engine::Vector2;
using namespace UIBuilder;
using namespace ScreenParts;
using namespace UI::LevelSelection;

// One contract card of the modal.
void BuildContractCard(Engine::GameObject& root) {
  auto* rt = root.ReplaceTransform<RectTransform>();
  rt->SetSizeDelta({440, 92});
  auto* view = root.AddComponent<ContractDataView>();
  view->m_bgImage = AddImage(rt, "", view->m_color1);
  view->m_title =
      AddLabel(Rect("Title", rt, {0, 1}, {14, -6}, {410, 32}), "", 24, TextAlignment::Left, kInk);
  view->m_title.Get()->SetBold(true);
  const char* captions[] = {"Valor inicial", "Taxa ao dia", "Após 10 dias"};
  const float xs[] = {14, 170, 284};
  const float ws[] = {150, 108, 150};
  Engine::Label* values[3];
  for (int i = 0; i < 3; ++i) {
    AddLabel(Rect(captions[i], rt, {0, 0}, {xs[i], 34}, {ws[i], 22}), captions[i], 16,
             TextAlignment::Left, Color::FromRGBA8(0x4A, 0x55, 0x5E));
    values[i] =
        AddLabel(Rect(std::string(captions[i]) + " Value", rt, {0, 0}, {xs[i], 6}, {ws[i], 28}), "",
                 22, TextAlignment::Left, kInk);
  }
  view->m_initialValue = values[0];
  view->m_feePct = values[1];
  view->m_maxValue = values[2];
  values[2]->SetBold(true);
}

// Where pin i stands: a path that winds over three rows.
Vector2 PinPosition(int i) {
  // Four pins to a row, with odd rows running right to left so that the path never jumps back
  // across the map. Pin 3 stands at (420, 170); pin 4 has row 1 and column 0 turned into 3, so it
  // stands right below at (420, -20). Pin 5 follows to its left at (140, -20).
  int row = i / 4, col = i % 4;
  if (row % 2 == 1) col = 3 - col;
  return {-420.0f + 280.0f * static_cast<float>(col), 170.0f - 190.0f * static_cast<float>(row)};
}

// The same path upright on a phone: three pins a row over four rows, close
// enough that the first row keeps below the screen's top buttons on a small
// phone (a pin and its tag take 146).
Vector2 TallPinPosition(int i) {
  int row = i / 3, col = i % 3;
  if (row % 2 == 1) col = 2 - col;
  return {-150.0f + 150.0f * static_cast<float>(col), 300.0f - 175.0f * static_cast<float>(row)};
}

// The segment of the path from a to b: its middle, length and angle.
::UI::Placement PathBetween(Vector2 a, Vector2 b) {
  Vector2 d = b - a;
  ::UI::Placement p({0.5f, 0.5f}, (a + b) * 0.5f, {std::sqrt(d.x * d.x + d.y * d.y), 14});
  p.rotation = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
  return p;
}

}  // namespace

void BuildLevelSelectionScene(Engine::Scene&) {
  if (!Engine::Resources::LoadTemplate(kContractCardTemplate))
    Engine::Resources::RegisterTemplate(kContractCardTemplate, BuildContractCard);
  auto event = std::make_shared<SharedData::Events::Level::LevelDataEvent>();

  RectTransform* canvas = Screen("Level Selection");
  canvas->gameObject()->AddComponent<Quiz::FinalQuizOffer>();  // the quiz once all are won
  BuildSaveNotice();
  Title(canvas, "Escolha uma fase", 0.92f, 44);
  auto* map = Rect("Map", canvas, {0.5f, 0.5f}, {0, -30}, {1200, 560});
  // On a phone held sideways the path is smaller; upright it winds over four
  // rows of three.
  using ::UI::ScreenShape;
  const ScreenShape wide = ScreenShape::CompactLandscape, tall = ScreenShape::CompactPortrait;
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  shapes->Place(map, wide, {{0.5f, 0.5f}, {0, -34}, {1200, 560}, 0.7f});
  shapes->Place(map, tall, {{0.5f, 0.5f}, {0, -40}, {480, 860}});
  auto* selector = canvas->gameObject()->AddComponent<LevelSelector>();
  selector->m_levelBtnClicked = event;
  std::array<std::shared_ptr<Engine::Sprite>, 4> pinSprites = {
      ContentSprite("UI/pin_open.svg"), ContentSprite("UI/pin_done.svg"),
      ContentSprite("UI/pin_locked.svg"), ContentSprite("UI/pin_broken.svg")};
  // The path first, so the pins lie on it.
  std::vector<RectTransform*> paths;
  for (int i = 0; i < kLevelPins; ++i) {
    Vector2 a = i == 0 ? PinPosition(0) + Vector2{-150, 0} : PinPosition(i - 1);
    Vector2 b = PinPosition(i);
    Vector2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    auto* path =
        Rect(fmt::format("Path {}", i + 1), map, {0.5f, 0.5f}, (a + b) * 0.5f, {length, 14});
    path->SetPivot({0.5f, 0.5f});
    path->SetAnchoredPosition((a + b) * 0.5f);
    path->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / 3.14159265f});
    AddImage(path, "", kGold)->SetRaycastTarget(false);
    paths.push_back(path);
    Vector2 ta = i == 0 ? TallPinPosition(0) + Vector2{-90, 0} : TallPinPosition(i - 1);
    shapes->Place(path, tall, PathBetween(ta, TallPinPosition(i)));
  }
  for (int i = 0; i < kLevelPins; ++i) {
    auto* pin = Rect(fmt::format("Fase {}", i + 1), map, {0.5f, 0.5f}, {0, 0}, {112, 112});
    pin->SetPivot({0.5f, 0.5f});
    pin->SetAnchoredPosition(PinPosition(i));
    ::UI::Placement tallPin({0.5f, 0.5f}, TallPinPosition(i), {112, 112});
    tallPin.pivot = {0.5f, 0.5f};
    shapes->Place(pin, tall, tallPin);
    Engine::Button* button = AddButton(pin, "UI/pin_open.svg", "", {});
    // The pin's own picture says locked or broken: a darker tint, not see-through.
    Engine::ColorBlock colors = button->Colors();
    colors.disabled = Color(0.72f, 0.72f, 0.72f, 1);
    button->SetColors(colors);
    auto* number =
        AddLabel(Fill("Number", pin), std::to_string(i + 1), 44, TextAlignment::Center, kPaper);
    number->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    number->SetBold(true);
    auto* pinButton = pin->gameObject()->AddComponent<LevelButton>();
    pinButton->m_levelSelectedEvent = event;
    pinButton->m_pinImage = pin->gameObject()->GetComponent<Engine::Image>();
    pinButton->m_pinSprites = pinSprites;
    pinButton->m_path = paths[static_cast<std::size_t>(i)]->gameObject();
    // The days it took, on a small tag below the pin.
    auto* tag = Rect("Score", pin, {0.5f, 0}, {0, -34}, {120, 34});
    AddImage(tag, "UI/panel_dark.svg");
    pinButton->m_scoreText = AddLabel(Fill("Days", tag), "", 20, TextAlignment::Center, kPaper);
    pinButton->m_scoreText.Get()->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    pinButton->m_scoreTextContainer = tag->gameObject();
    tag->gameObject()->SetActive(false);
    auto* problem = AddLabel(Rect("Problem", pin, {0.5f, 0}, {0, -34}, {200, 30}), "", 18,
                             TextAlignment::Center, Color::FromRGBA8(0xFF, 0xB4, 0xA6));
    pinButton->m_problemText = problem;
    problem->gameObject()->SetActive(false);
    selector->m_pins.push_back(pin->gameObject());
  }

  // The side menu: music, sound and the way back.
  auto* side = Rect("Config Menu", canvas, {1, 0.5f}, {0, 0}, {340, 0});
  side->SetAnchors({1, 0}, {1, 1});
  side->SetSizeDelta({340, 0});
  auto* config = side->gameObject()->AddComponent<ConfigMenu>();
  config->m_menuScene = kMainMenuScene;
  Engine::Image* sideBg = AddImage(side, "UI/panel.svg");
  sideBg->SetType(Engine::ImageType::Filled);
  sideBg->SetFillMethod(Engine::FillMethod::Horizontal);
  sideBg->SetFillOrigin(1);
  sideBg->SetFillAmount(0);
  sideBg->SetRaycastTarget(false);
  config->m_menuBg = sideBg;
  auto* content = Fill("Content", side, 24);
  auto* heading = Rect("Heading", content, {0.5f, 1}, {0, -90}, {280, 50});
  AddLabel(heading, "<b>Opções</b>", 30, TextAlignment::Center, kInk);
  ::UI::AudioSwitches* switches = AudioSwitchRow(content, {0, -150});
  config->m_switches = switches;
  // Sideways on a phone the column starts higher, to fit.
  shapes->Place(heading, wide, {{0.5f, 1}, {0, -20}, {280, 50}});
  shapes->Place(dynamic_cast<RectTransform*>(switches->transform()), wide,
                {{0.5f, 1}, {0, -76}, {260, 170}});
  auto* back = Rect("Back", content, {0.5f, 1}, {0, -340}, {280, 70});
  shapes->Place(back, wide, {{0.5f, 1}, {0, -262}, {280, 70}});
  AddButton(back, "UI/button_wide_alt.svg", "Menu principal",
            Engine::Bind(config, &ConfigMenu::BackToMenu));
  content->gameObject()->SetActive(false);
  config->m_menuContent = content->gameObject();
  Engine::Button* options = IconButton(canvas, "Opções", "UI/button_menu.svg", {1, 1}, {-16, -16},
                                       88, Engine::Bind(config, &ConfigMenu::ToggleMenu));

  // The contracts modal, over a dimmed screen.
  // The way back on the screen itself, opposite the side menu's button (under
  // the contracts modal, which has its own).
  auto* toMenu = IconButton(canvas, "Voltar ao menu", "UI/button_prev.svg", {0, 1}, {16, -16}, 88,
                            Engine::Bind(config, &ConfigMenu::BackToMenu));
  shapes->PlaceCompact(dynamic_cast<RectTransform*>(toMenu->transform()),
                       {{0, 1}, {12, -12}, {80, 80}});
  auto* modalRoot = Fill("Contracts Modal", canvas);
  AddImage(modalRoot, "", Color(0, 0, 0, 0.6f));
  auto* window = Rect("Window", modalRoot, {0.5f, 0.5f}, {0, 0}, {1120, 620});
  AddImage(window, "UI/panel.svg");
  auto* modal = modalRoot->gameObject()->AddComponent<ContractsModal>();
  modal->m_gameScene = kGameScene;
  modal->m_levelDataEvent = event;
  modal->m_hiddenWhileOpen = {toMenu->gameObject(), options->gameObject()};
  auto* levelName = Rect("Level Name", window, {0.5f, 1}, {0, -18}, {900, 56});
  modal->m_levelName = AddLabel(levelName, "", 40, TextAlignment::Center, kInk);
  modal->m_levelName.Get()->SetBold(true);
  auto* graphRect = Rect("Graph", window, {0, 1}, {30, -90}, {580, 420});
  AddImage(graphRect, "", Color::FromRGBA8(0xFF, 0xFF, 0xFF))->SetRaycastTarget(false);
  auto* plot = Fill("Plot", graphRect, 8);
  auto* graph = graphRect->gameObject()->AddComponent<InterestGraph>();
  graph->m_plot = plot;
  modal->m_graphHolder = graph;
  auto* cardsTitle = Rect("Cards Title", window, {1, 1}, {-30, -88}, {460, 34});
  AddLabel(cardsTitle, "<b>Contratos da fase</b>", 24, TextAlignment::Left, kInk);
  auto* viewport = Rect("Cards View", window, {1, 1}, {-30, -126}, {460, 384});
  viewport->gameObject()->AddComponent<Engine::RectMask2D>();
  AddImage(Fill("Hit Area", viewport), "", Color(1, 1, 1, 0));
  auto* list = Rect("Cards", viewport, {0.5f, 1}, {0, 0}, {440, 384});
  auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(list);
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  list->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
      Engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* layout = list->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  modal->m_contractsParent = list;
  modal->m_viewPrefab = Engine::Resources::LoadTemplate(kContractCardTemplate);
  auto* play = Rect("Play", window, {0.5f, 0}, {140, 22}, {260, 70});
  modal->m_playButton = AddButton(play, "UI/button_wide.svg", "Jogar", {});
  auto* close = Rect("Close", window, {0.5f, 0}, {-140, 22}, {260, 70});
  AddButton(close, "UI/button_wide_alt.svg", "Voltar", Engine::Bind(modal, &ContractsModal::Close));
  // On a phone the window leaves the screen's top edge to the first visit's
  // tutorial strip (which would hide its heading), and takes the rest of the
  // screen's height: sideways, the graph on the left and the cards over the
  // buttons on the right; upright, the cards below the graph and the buttons
  // below them.
  using Placement = ::UI::Placement;
  shapes->Place(window, wide,
                Placement::Stretch({0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0, 4}, {840, -84}));
  shapes->Place(levelName, wide, {{0.5f, 1}, {0, -10}, {800, 50}});
  shapes->Place(graphRect, wide, Placement::Stretch({0, 0}, {0, 1}, {0, 1}, {18, -64}, {362, -76}));
  shapes->Place(cardsTitle, wide, {{1, 1}, {-18, -64}, {440, 34}});
  shapes->Place(viewport, wide,
                Placement::Stretch({1, 0}, {1, 1}, {1, 1}, {-18, -100}, {440, -184}));
  shapes->Place(close, wide, {{0.5f, 0}, {68, 12}, {212, 64}});
  shapes->Place(play, wide, {{0.5f, 0}, {296, 12}, {212, 64}});
  shapes->Place(window, tall,
                Placement::Stretch({0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0, 8}, {464, -162}));
  shapes->Place(levelName, tall, {{0.5f, 1}, {0, -12}, {420, 96}});
  shapes->SetFontSize(modal->m_levelName.Get(), tall, 34);
  shapes->Place(graphRect, tall, {{0.5f, 1}, {0, -112}, {440, 300}});
  shapes->Place(cardsTitle, tall, {{0.5f, 1}, {0, -418}, {440, 34}});
  shapes->Place(viewport, tall,
                Placement::Stretch({0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {0, -454}, {440, -554}));
  shapes->Place(play, tall, {{0.5f, 0}, {108, 20}, {200, 70}});
  shapes->Place(close, tall, {{0.5f, 0}, {-108, 20}, {200, 70}});
  auto* modalScope = modalRoot->gameObject()->AddComponent<Engine::FocusScope>();
  modalScope->OnBack().Add(Engine::Bind(modal, &ContractsModal::Close));
  modalScope->SetFirstFocus(play->gameObject());  // Enter plays the level shown
  selector->m_levelModal = modalRoot->gameObject();

  // The first visit's guide over this screen: level 1's pin, its contracts, play.
  BuildLevelSelectionTutorial(static_cast<RectTransform*>(selector->m_pins.front()->transform()),
                              modalRoot->gameObject(), play->gameObject());

  // Escape: the side menu closes, else the main menu. The newest open level
  // has the focus.
  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
  std::vector<Engine::GameObject*> pins;
  for (const auto& pin : selector->m_pins) pins.push_back(pin.Get());
  scope->SetFirstFocusAmong(pins);
  scope->OnBack().Add(Engine::Callback<void()>::Lambda([config] {
    if (config->menuOpen) {
      config->ToggleMenu();
    } else {
      config->BackToMenu();
    }
  }));
}

}  // namespace Scenes
