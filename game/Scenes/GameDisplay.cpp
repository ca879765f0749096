#include "game/Scenes/GameDisplay.h"

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/ContentPictures.h"
#include "game/Scenes/GameAssets.h"
#include "game/Scenes/PauseMenuView.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/DaysBar.h"
#include "game/UI/DebtInfo.h"
#include "game/UI/DebtKindBadge.h"
#include "game/UI/GameDisplay.h"
#include "game/UI/GameUIManager.h"
#include "game/UI/ScrollHint.h"

namespace Scenes {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using Engine::Vector2;
using namespace UIBuilder;

const Color kInk = Color::FromRGBA8(0x1F, 0x2A, 0x44);
const Color kPaper = Color::FromRGBA8(0xFF, 0xFF, 0xFF);

// The won panel's table: title, initial value, rate, growth steps, final value.
// Each column fits the widest text it can hold at its font size ("Composto Z",
// "$ 99999,99", "12,5%", "10 dias").
constexpr float kColumnWidths[] = {150, 130, 84, 100, 140};
constexpr float kColumnGap = 6;
constexpr float kTableWidth = 150 + 130 + 84 + 100 + 140 + 4 * kColumnGap;
constexpr float kRowHeight = 30;
constexpr float kRowSpacing = 2;
constexpr int kVisibleRows = 10;
// Upright on a phone the table is narrower, its texts smaller.
constexpr float kTallColumnWidths[] = {118, 92, 56, 70, 92};
constexpr float kTallColumnGap = 3;
constexpr float kTallTableWidth = 118 + 92 + 56 + 70 + 92 + 4 * kTallColumnGap;

void BuildContractRow(Engine::GameObject& root) {
  auto* rt = root.ReplaceTransform<RectTransform>();
  rt->SetSizeDelta({kTableWidth, kRowHeight});
  auto* shapes = root.AddComponent<::UI::ShapeLayout>();
  const auto tall = ::UI::ScreenShape::CompactPortrait;
  shapes->Place(rt, tall, {{0, 1}, {0, 0}, {kTallTableWidth, kRowHeight}});
  float x = 0, tallX = 0;
  for (int i = 0; i < 5; ++i) {
    auto* cell =
        Rect("Cell " + std::to_string(i), rt, {0, 0.5f}, {x, 0}, {kColumnWidths[i], kRowHeight});
    auto* label = AddLabel(cell, "", 22, i == 0 ? TextAlignment::Left : TextAlignment::Right, kInk);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    label->SetWrap(false);
    if (i == 0 || i == 4) label->SetBold(true);
    shapes->Place(cell, tall, {{0, 0.5f}, {tallX, 0}, {kTallColumnWidths[i], kRowHeight}});
    shapes->SetFontSize(label, tall, 17);
    x += kColumnWidths[i] + kColumnGap;
    tallX += kTallColumnWidths[i] + kTallColumnGap;
  }
}

using ::UI::Placement;
using ::UI::ScreenShape;

Engine::GameObject* BuildWonPanel(RectTransform* canvas, GameUIManager* ui,
                                  Managers::LevelManager* manager, ::UI::ShapeLayout* shapes) {
  const float window = kVisibleRows * (kRowHeight + kRowSpacing);
  auto* panel = Rect("Level Finished", canvas, {0.5f, 0.5f}, {0, 0}, {kTableWidth + 80, 650});
  AddImage(panel, "UI/panel.svg");
  auto* icon = Rect("Icon", panel, {0.5f, 1}, {0, -16}, {64, 64});
  AddImage(icon, "UI/icon_won.svg");
  auto* title = Rect("Title", panel, {0.5f, 1}, {0, -82}, {kTableWidth, 42});
  AddLabel(title, "<b>Dívida paga!</b>", 32, TextAlignment::Center, kInk);
  auto* finish = Rect("Finish Text", panel, {0.5f, 1}, {0, -126}, {kTableWidth, 62});
  ui->m_finishText = AddLabel(finish, "", 22, TextAlignment::Center, kInk);
  auto* header = Rect("Header", panel, {0.5f, 1}, {0, -194}, {kTableWidth, 28});
  const char* titles[] = {"Contrato", "Inicial", "Taxa", "Tempo", "Final"};
  float x = 0, tallX = 0;
  for (int i = 0; i < 5; ++i) {
    auto* cell = Rect(titles[i], header, {0, 0.5f}, {x, 0}, {kColumnWidths[i], 28});
    auto* label = AddLabel(cell, std::string("<b>") + titles[i] + "</b>", 18,
                           i == 0 ? TextAlignment::Left : TextAlignment::Right, kInk);
    shapes->Place(cell, ::UI::ScreenShape::CompactPortrait,
                  {{0, 0.5f}, {tallX, 0}, {kTallColumnWidths[i], 28}});
    shapes->SetFontSize(label, ::UI::ScreenShape::CompactPortrait, 15);
    x += kColumnWidths[i] + kColumnGap;
    tallX += kTallColumnWidths[i] + kTallColumnGap;
  }
  // The rows scroll inside their window when there are more than fit; a scroll
  // bar and a fading edge say so.
  auto* viewport = Rect("Contracts View", panel, {0.5f, 1}, {0, -226}, {kTableWidth, window});
  viewport->gameObject()->AddComponent<Engine::RectMask2D>();
  AddImage(Fill("Hit Area", viewport), "", Color(1, 1, 1, 0));
  auto* list = Rect("Contracts", viewport, {0.5f, 1}, {0, 0}, {kTableWidth, window});
  auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(list);
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  auto* fitter = list->gameObject()->AddComponent<Engine::ContentSizeFitter>();
  fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* layout = list->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
  layout->SetSpacing(kRowSpacing);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  ui->m_contractsList = list->gameObject();
  auto* hint = panel->gameObject()->AddComponent<UI::ScrollHint>();
  hint->m_scrollRect = scroll;
  auto* fadeBottom = Rect("Fade Bottom", viewport, {0.5f, 0}, {0, 0}, {kTableWidth, 40});
  AddImage(fadeBottom, "UI/fade_bottom.svg")->SetRaycastTarget(false);
  auto* fadeTop = Rect("Fade Top", viewport, {0.5f, 1}, {0, 0}, {kTableWidth, 28});
  AddImage(fadeTop, "UI/fade_top.svg")->SetRaycastTarget(false);
  auto* track = Rect("Scroll Bar", panel, {0.5f, 1}, {kTableWidth / 2 + 20, -226}, {10, window});
  AddImage(track, "", Color::FromRGBA8(0x1F, 0x2A, 0x44, 0x30))->SetRaycastTarget(false);
  auto* thumb = Fill("Thumb", track);
  AddImage(thumb, "", Color::FromRGBA8(0x2F, 0x48, 0x58, 0xE0))->SetRaycastTarget(false);
  hint->m_bar = track->gameObject();
  hint->m_thumb = thumb;
  hint->m_fadeBottom = fadeBottom->gameObject();
  hint->m_fadeTop = fadeTop->gameObject();
  track->gameObject()->SetActive(false);
  fadeBottom->gameObject()->SetActive(false);
  fadeTop->gameObject()->SetActive(false);
  auto* again = Rect("Play Again", panel, {0.5f, 0}, {-140, 20}, {250, 64});
  AddButton(again, "UI/button_wide_alt.svg", "Jogar de novo",
            Engine::Bind(manager->m_restartLevel.get(), &SharedData::Events::Event::Raise));
  auto* next = Rect("Next", panel, {0.5f, 0}, {140, 20}, {250, 64});
  AddButton(next, "UI/button_wide.svg", "Continuar",
            Engine::Bind(manager->m_finishLevel.get(), &SharedData::Events::Event::Raise));

  // A phone held sideways: the texts closer together, seven rows in view.
  const ScreenShape wide = ScreenShape::CompactLandscape;
  const float shortWindow = 7 * (kRowHeight + kRowSpacing);
  shapes->Place(panel, wide, {{0.5f, 0.5f}, {0, 0}, {kTableWidth + 80, 470}});
  shapes->Place(icon, wide, {{0.5f, 1}, {-150, -12}, {48, 48}});
  shapes->Place(title, wide, {{0.5f, 1}, {0, -14}, {kTableWidth, 42}});
  shapes->Place(finish, wide, {{0.5f, 1}, {0, -58}, {kTableWidth, 62}});
  shapes->Place(header, wide, {{0.5f, 1}, {0, -124}, {kTableWidth, 28}});
  shapes->Place(viewport, wide, {{0.5f, 1}, {0, -156}, {kTableWidth, shortWindow}});
  shapes->Place(track, wide, {{0.5f, 1}, {kTableWidth / 2 + 20, -156}, {10, shortWindow}});
  // Upright: the table smaller to fit the width, the buttons one above the
  // other.
  const ScreenShape tall = ScreenShape::CompactPortrait;
  shapes->Place(panel, tall, {{0.5f, 0.5f}, {0, -60}, {460, 760}});
  shapes->Place(title, tall, {{0.5f, 1}, {0, -82}, {420, 42}});
  shapes->Place(finish, tall, {{0.5f, 1}, {0, -126}, {420, 96}});
  shapes->Place(header, tall, {{0.5f, 1}, {-8, -226}, {kTallTableWidth, 28}});
  shapes->Place(viewport, tall, {{0.5f, 1}, {-8, -256}, {kTallTableWidth, window}});
  shapes->Place(list, tall, {{0.5f, 1}, {0, 0}, {kTallTableWidth, window}});
  shapes->Place(fadeBottom, tall, {{0.5f, 0}, {0, 0}, {kTallTableWidth, 40}});
  shapes->Place(fadeTop, tall, {{0.5f, 1}, {0, 0}, {kTallTableWidth, 28}});
  shapes->Place(track, tall, {{0.5f, 1}, {kTallTableWidth / 2 + 4, -256}, {8, window}});
  shapes->Place(again, tall, {{0.5f, 0}, {0, 104}, {320, 68}});
  shapes->Place(next, tall, {{0.5f, 0}, {0, 20}, {320, 68}});
  // By keyboard the focus stays on the panel; Escape goes on as "Continuar" does.
  panel->gameObject()->AddComponent<Engine::FocusScope>()->OnBack().Add(
      Engine::Bind(manager->m_finishLevel.get(), &SharedData::Events::Event::Raise));
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

Engine::GameObject* BuildLostPanel(RectTransform* canvas, Managers::LevelManager* manager,
                                   ::UI::ShapeLayout* shapes) {
  auto* panel = Rect("Game Over", canvas, {0.5f, 0.5f}, {0, 0}, {560, 330});
  AddImage(panel, "UI/panel.svg");
  AddImage(Rect("Icon", panel, {0.5f, 1}, {0, -18}, {72, 72}), "UI/icon_lost.svg");
  auto* title = Rect("Title", panel, {0.5f, 1}, {0, -94}, {500, 44});
  AddLabel(title, "<b>O tempo acabou!</b>", 34, TextAlignment::Center, kInk);
  auto* text = Rect("Text", panel, {0.5f, 1}, {0, -142}, {480, 70});
  AddLabel(text, "A dívida cresceu mais rápido do que os contratos. Tente de novo!", 22,
           TextAlignment::Center, kInk);
  auto* again = Rect("Try Again", panel, {0.5f, 0}, {-130, 24}, {240, 64});
  AddButton(again, "UI/button_wide_alt.svg", "Tentar de novo",
            Engine::Bind(manager->m_restartLevel.get(), &SharedData::Events::Event::Raise));
  auto* back = Rect("Back", panel, {0.5f, 0}, {130, 24}, {240, 64});
  AddButton(back, "UI/button_wide.svg", "Voltar",
            Engine::Bind(manager->m_finishLevel.get(), &SharedData::Events::Event::Raise));
  // Upright on a phone: narrower, the buttons one above the other.
  const ScreenShape tall = ScreenShape::CompactPortrait;
  shapes->Place(panel, tall, {{0.5f, 0.5f}, {0, 0}, {460, 430}});
  shapes->Place(title, tall, {{0.5f, 1}, {0, -94}, {420, 44}});
  shapes->Place(text, tall, {{0.5f, 1}, {0, -142}, {420, 96}});
  shapes->Place(again, tall, {{0.5f, 0}, {0, 106}, {320, 68}});
  shapes->Place(back, tall, {{0.5f, 0}, {0, 24}, {320, 68}});
  panel->gameObject()->AddComponent<Engine::FocusScope>()->OnBack().Add(
      Engine::Bind(manager->m_finishLevel.get(), &SharedData::Events::Event::Raise));
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

}  // namespace

RectTransform* BuildGameDisplay(Managers::LevelManager* manager) {
  const GameAssets& assets = GameAssets::Get();
  Engine::Resources::RegisterTemplate(kContractRowTemplate, BuildContractRow);

  RectTransform* canvas = Canvas("Game Display", 10);
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  // The strip the display covers at the top, kept clear of the maze.
  auto* band = RectTransform::Create("Display Band", canvas);
  band->SetAnchors({0, 1}, {1, 1});
  band->SetPivot({0.5f, 1});
  band->SetSizeDelta({0, 104});
  band->SetAnchoredPosition({0, 0});

  // Money collected and goal, top left.
  auto* money = Rect("Money", canvas, {0, 1}, {12, -10}, {330, 84});
  AddImage(money, "UI/panel_dark.svg");
  AddImage(Rect("Money Icon", money, {0, 0.5f}, {10, 0}, {52, 52}), "UI/icon_money.svg");
  auto* collectedCaption = AddLabel(Rect("Collected Caption", money, {0, 1}, {72, -8}, {120, 32}),
                                    "Coletado", 20, TextAlignment::Left, kPaper);
  auto* goalCaption = AddLabel(Rect("Goal Caption", money, {0, 0}, {72, 10}, {120, 32}), "Dívida",
                               20, TextAlignment::Left, kPaper);
  auto* display = canvas->gameObject()->AddComponent<GameDisplay>();
  display->m_moneyCollected = assets.moneyCollected;
  display->m_moneyGoal = assets.moneyGoal;
  display->m_levelTimeCountdown = assets.levelTimeCountdown;
  display->m_moneyCollectedText = AddLabel(Rect("Collected", money, {1, 1}, {-14, -6}, {150, 34}),
                                           "0,00", 26, TextAlignment::Right, kPaper);
  display->m_moneyGoalText = AddLabel(Rect("Goal", money, {1, 0}, {-14, 8}, {150, 34}), "0,00", 26,
                                      TextAlignment::Right, kPaper);
  display->m_moneyCollectedText->SetBold(true);
  display->m_moneyGoalText->SetBold(true);
  // The debt's kind, with the contracts' badge: S simple, C compound.
  auto* badge = canvas->gameObject()->AddComponent<UI::DebtKindBadge>();
  badge->m_debtFeeType = assets.debtFeeType;
  auto* badgeRect = Rect("Debt Kind", money, {0, 0}, {142, 13}, {28, 28});
  badge->m_badge = AddImage(badgeRect, "");
  badge->m_badge->SetRaycastTarget(false);
  badge->m_simple = ContentSprite("UI/badge_simple.svg", 100.0f);
  badge->m_compound = ContentSprite("UI/badge_compound.svg", 100.0f);

  // Day and days bar, top centre.
  auto* days = Rect("Days", canvas, {0.5f, 1}, {0, -10}, {380, 84});
  AddImage(days, "UI/panel_dark.svg");
  AddImage(Rect("Day Icon", days, {0, 1}, {10, -8}, {36, 36}), "UI/icon_day.svg");
  display->m_levelTimeCountdownText = AddLabel(Rect("Day", days, {0, 1}, {54, -8}, {300, 36}),
                                               "Dia: 0", 26, TextAlignment::Left, kPaper);
  display->m_levelTimeCountdownText->SetBold(true);
  // The level's number beside the day.
  auto* number = AddLabel(Rect("Level Number", days, {1, 1}, {-12, -8}, {150, 36}),
                          fmt::format("Fase {}", Managers::LevelManager::levelIndex + 1), 26,
                          TextAlignment::Right, Color::FromRGBA8(0xF2, 0xB6, 0x32));
  number->SetBold(true);
  auto* barBack = Rect("Days Bar", days, {0.5f, 0}, {0, 10}, {356, 26});
  AddImage(barBack, "UI/days_bar_back.svg");
  auto* fill = AddImage(Fill("Fill", barBack, 3), "UI/days_bar_fill.svg");
  fill->SetType(Engine::ImageType::Filled);
  fill->SetFillMethod(Engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  AddImage(Fill("Frame", barBack), "UI/days_bar_frame.svg");
  // The due day: a notch above the bar and a line across it.
  // The picture's line is centred 0.375 of its height from the bottom.
  auto* due = Rect("Due Day", barBack, {0, 0.5f}, {0, 0}, {24, 38});
  due->SetPivot({0.5f, 0.375f});
  AddImage(due, "UI/days_bar_due.svg")->SetRaycastTarget(false);
  due->gameObject()->SetActive(false);  // placed once the level's days are known
  auto* bar = canvas->gameObject()->AddComponent<UI::DaysBar>();
  bar->m_dueDayMark = due;
  bar->m_progressBar = fill;
  bar->m_levelManager = manager;
  bar->m_levelTimeCountdown = assets.levelTimeCountdown;

  // The debt panel, top right: a button folds it out. Its picture is
  // nine-sliced like the other panels, and the fill uncovers it from the top.
  auto* debt = Rect("Debt Info", canvas, {1, 1}, {-12, -100}, {440, 306});
  auto* group = debt->gameObject()->AddComponent<Engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  auto* debtBg = AddImage(debt, "UI/panel.svg");
  debtBg->SetType(Engine::ImageType::Filled);
  debtBg->SetFillMethod(Engine::FillMethod::Vertical);
  debtBg->SetFillOrigin(1);  // from the top
  debtBg->SetFillAmount(0);
  // The texts keep clear of the panel's rounded border.
  auto* container = RectTransform::Create("Info", debt);
  container->SetAnchors({0, 0}, {1, 1});
  container->SetOffsetMin({26, 18});
  container->SetOffsetMax({-26, -20});
  const float width = 440 - 52;
  auto* info = debt->gameObject()->AddComponent<UI::DebtInfo>();
  info->m_popupBg = debtBg;
  info->m_infoContainer = container->gameObject();
  auto line = [&](const char* name, float top, float height, float size) {
    auto* label = AddLabel(Rect(name, container, {0, 1}, {0, -top}, {width, height}), "", size,
                           TextAlignment::Left, kInk);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return label;
  };
  info->m_initialDebt = line("Initial Debt", 0, 32, 22);
  info->m_feeLimitDate = line("Due Day", 34, 32, 22);
  info->m_feeRate = line("Rate", 68, 32, 22);
  info->m_feeFormula = line("Formula", 106, 64, 22);
  info->m_feeFormula->SetVerticalAlignment(Engine::VerticalAlignment::Top);
  // What the letters of the formula stand for.
  auto* legend = line("Letters", 178, 90, 18);
  legend->SetVerticalAlignment(Engine::VerticalAlignment::Top);
  legend->SetText(
      "<b>M</b>: montante, a dívida no dia\n<b>C</b>: capital, a dívida inicial\n"
      "<b>i</b>: taxa de juros ao dia\n<b>t</b>: dias de juros, desde o vencimento");
  info->m_initialDebtValue = assets.initialDebtValue;
  info->m_debtRateValue = assets.debtRateValue;
  info->m_limitDate = assets.limitDate;
  info->m_debtFeeType = assets.debtFeeType;
  info->m_debtFormulaValue = assets.debtFormulaValue;
  container->gameObject()->SetActive(false);
  auto* toggle = Rect("Debt Button", canvas, {1, 1}, {-12, -10}, {84, 84});
  AddButton(toggle, "UI/button_info.svg", "", Engine::Bind(info, &UI::DebtInfo::TogglePopup));

  // On a phone held sideways the day's panel follows the money's (the screen
  // is narrower than the regular layout); upright, it takes a row of its own
  // below the money and the buttons, and the debt panel opens below it.
  const ScreenShape wide = ScreenShape::CompactLandscape;
  shapes->Place(money, wide, {{0, 1}, {12, -10}, {300, 84}});
  shapes->Place(days, wide, {{0, 1}, {322, -10}, {330, 84}});
  shapes->Place(barBack, wide, {{0.5f, 0}, {0, 10}, {306, 26}});
  shapes->Place(money, ScreenShape::CompactPortrait, {{0, 1}, {12, -10}, {280, 84}});
  shapes->Place(badgeRect, ScreenShape::CompactPortrait, {{0, 0}, {134, 13}, {28, 28}});
  shapes->SetFontSize(collectedCaption, ScreenShape::CompactPortrait, 18);
  shapes->SetFontSize(goalCaption, ScreenShape::CompactPortrait, 18);
  shapes->Place(toggle, ScreenShape::CompactPortrait, {{1, 1}, {-12, -12}, {80, 80}});
  shapes->SetFontSize(display->m_moneyCollectedText, ScreenShape::CompactPortrait, 24);
  shapes->SetFontSize(display->m_moneyGoalText, ScreenShape::CompactPortrait, 24);
  shapes->Place(days, ScreenShape::CompactPortrait, {{0.5f, 1}, {0, -102}, {456, 84}});
  shapes->Place(barBack, ScreenShape::CompactPortrait, {{0.5f, 0}, {0, 10}, {432, 26}});
  shapes->Place(debt, ScreenShape::CompactPortrait, {{1, 1}, {-12, -194}, {440, 306}});
  shapes->Place(band, ScreenShape::CompactPortrait,
                Placement::Stretch({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 196}));

  // Won and lost panels, hidden until the end.
  auto* ui = canvas->gameObject()->AddComponent<GameUIManager>();
  ui->m_levelFinishedObject = BuildWonPanel(canvas, ui, manager, shapes);
  ui->m_gameOverObject = BuildLostPanel(canvas, manager, shapes);
  ui->m_contractsPrefab = Engine::Resources::LoadTemplate(kContractRowTemplate);
  ui->m_moneyCollected = assets.moneyCollected;
  ui->m_levelTimeCountdown = assets.levelTimeCountdown;
  ui->m_gameOverEvent = assets.gameOver;
  ui->m_levelFinishedEvent = assets.levelFinished;

  BuildPauseMenu(manager, canvas);
  return band;
}

}  // namespace Scenes
