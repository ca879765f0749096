#include "game/Scenes/GameDisplay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/Screen.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "game/Managers/LevelManager.h"
#include "game/Quiz/WonPrediction.h"
#include "game/Scenes/ContentPictures.h"
#include "game/Scenes/GameAssets.h"
#include "game/Scenes/PauseMenuView.h"
#include "game/Scenes/UIBuilder.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/UI/DaysBar.h"
#include "game/UI/DebtInfo.h"
#include "game/UI/DebtKindBadge.h"
#include "game/UI/FirstTimeCards.h"
#include "game/UI/GameDisplay.h"
#include "game/UI/GameUIManager.h"
#include "game/UI/GoalCard.h"
#include "game/UI/LevelFeedback.h"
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
// "R$ 9.999,99", "12,5%", "10 dias"; the last one bold).
constexpr float kColumnWidths[] = {150, 130, 86, 88, 154};
constexpr float kColumnGap = 6;
constexpr float kTableWidth = 150 + 130 + 86 + 88 + 154 + 4 * kColumnGap;
constexpr float kRowHeight = 30;
constexpr float kRowSpacing = 2;
// Upright on a phone the table is narrower, its texts smaller.
constexpr float kTallColumnWidths[] = {108, 96, 42, 56, 114};
constexpr float kTallColumnGap = 3;
constexpr float kTallTableWidth = 108 + 96 + 42 + 56 + 114 + 4 * kTallColumnGap;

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
    shapes->SetFontSize(label, tall, 16);
    x += kColumnWidths[i] + kColumnGap;
    tallX += kTallColumnWidths[i] + kTallColumnGap;
  }
}

using ::UI::Placement;
using ::UI::ScreenShape;

// The table's column titles: the debt's row reads as the letters of its formula.
constexpr const char* kColumnTitles[] = {"Contrato", "Inicial (C)", "Taxa (i)", "Dias (t)",
                                         "Final (M)"};

struct EndPanel {
  Engine::GameObject* panel = nullptr;
  Engine::Label* text = nullptr;
  Engine::Label* hazards = nullptr;
  Engine::GameObject* debtRow = nullptr;
  Engine::GameObject* list = nullptr;
};

// The won and the lost panels: a title, what happened, the table (the debt's
// row, then the contracts collected, scrolling when they do not fit) and two
// buttons, the main one on the right. Placed below the display's band, so that
// the display's numbers stay in sight, in every screen shape.
// The end panels draw with the level's dialogs, above a tutorial step that
// still shows when the level ends.
void AboveTheTutorial(RectTransform* panel) {
  auto* canvas = panel->gameObject()->AddComponent<Engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kLevelDialogsSortingOrder);
}

EndPanel BuildEndPanel(RectTransform* canvas, Managers::LevelManager* manager,
                       ::UI::ShapeLayout* shapes, bool won) {
  EndPanel built;
  // Rows in view: the lost panel has one more line of text above its table.
  const int rows = won ? 8 : 7;
  const float window = rows * (kRowHeight + kRowSpacing);
  const float height = 600;
  const float textTop = 104, textHeight = 54;
  const float hazardsTop = textTop + textHeight + 2, hazardsHeight = won ? 0 : 26;
  const float headerTop = hazardsTop + hazardsHeight + (won ? 0 : 4);
  const float debtTop = headerTop + 30, listTop = debtTop + kRowHeight + 4;
  auto* panel = Rect(won ? "Level Finished" : "Game Over", canvas, {0.5f, 0.5f}, {0, -52},
                     {kTableWidth + 80, height});
  AboveTheTutorial(panel);
  AddImage(panel, "UI/panel.svg");
  auto* icon = Rect("Icon", panel, {0.5f, 1}, {0, -12}, {52, 52});
  AddImage(icon, won ? "UI/icon_won.svg" : "UI/icon_lost.svg");
  auto* title = Rect("Title", panel, {0.5f, 1}, {0, -64}, {kTableWidth, 40});
  AddLabel(title, won ? "<b>Dívida paga!</b>" : "<b>O tempo acabou!</b>", 32, TextAlignment::Center,
           kInk);
  auto* text = Rect("Finish Text", panel, {0.5f, 1}, {0, -textTop}, {kTableWidth, textHeight});
  built.text = AddLabel(text, "", 22, TextAlignment::Center, kInk);
  built.text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  RectTransform* hazards = nullptr;
  if (!won) {
    hazards =
        Rect("Hazards Text", panel, {0.5f, 1}, {0, -hazardsTop}, {kTableWidth, hazardsHeight});
    built.hazards = AddLabel(hazards, "", 20, TextAlignment::Center, kInk);
  }
  auto* header = Rect("Header", panel, {0.5f, 1}, {0, -headerTop}, {kTableWidth, 28});
  float x = 0, tallX = 0;
  for (int i = 0; i < 5; ++i) {
    auto* cell = Rect(kColumnTitles[i], header, {0, 0.5f}, {x, 0}, {kColumnWidths[i], 28});
    auto* label = AddLabel(cell, std::string("<b>") + kColumnTitles[i] + "</b>", 18,
                           i == 0 ? TextAlignment::Left : TextAlignment::Right, kInk);
    shapes->Place(cell, ScreenShape::CompactPortrait,
                  {{0, 0.5f}, {tallX, 0}, {kTallColumnWidths[i], 40}});
    shapes->SetFontSize(label, ScreenShape::CompactPortrait, 15);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Bottom);
    x += kColumnWidths[i] + kColumnGap;
    tallX += kTallColumnWidths[i] + kTallColumnGap;
  }
  // The debt's own row, on a tint of its own, above the contracts'.
  auto* debtBack =
      Rect("Debt Row", panel, {0.5f, 1}, {0, -debtTop}, {kTableWidth + 12, kRowHeight});
  AddImage(debtBack, "", Color::FromRGBA8(0xF2, 0xB6, 0x32, 0x40))->SetRaycastTarget(false);
  Engine::GameObject* debtRow =
      Engine::Instantiate(Engine::Resources::LoadTemplate(kContractRowTemplate), debtBack);
  built.debtRow = debtRow;
  // The rows scroll inside their window when there are more than fit; a scroll
  // bar and a fading edge say so.
  auto* viewport = Rect("Contracts View", panel, {0.5f, 1}, {0, -listTop}, {kTableWidth, window});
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
  built.list = list->gameObject();
  auto* hint = panel->gameObject()->AddComponent<UI::ScrollHint>();
  hint->m_scrollRect = scroll;
  auto* fadeBottom = Rect("Fade Bottom", viewport, {0.5f, 0}, {0, 0}, {kTableWidth, 40});
  AddImage(fadeBottom, "UI/fade_bottom.svg")->SetRaycastTarget(false);
  auto* fadeTop = Rect("Fade Top", viewport, {0.5f, 1}, {0, 0}, {kTableWidth, 28});
  AddImage(fadeTop, "UI/fade_top.svg")->SetRaycastTarget(false);
  auto* track =
      Rect("Scroll Bar", panel, {0.5f, 1}, {kTableWidth / 2 + 20, -listTop}, {10, window});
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
  // The main button on the right: going on after a win, trying again after a loss.
  auto* secondary = Rect(won ? "Play Again" : "Back", panel, {0.5f, 0}, {-140, 20}, {250, 64});
  auto* main = Rect(won ? "Next" : "Try Again", panel, {0.5f, 0}, {140, 20}, {250, 64});
  auto restart = Engine::Bind(manager->m_restartLevel.get(), &SharedData::Events::Event::Raise);
  auto finish = Engine::Bind(manager->m_finishLevel.get(), &SharedData::Events::Event::Raise);
  auto* secondaryButton = AddButton(secondary, "UI/button_wide_alt.svg",
                                    won ? "Jogar de novo" : "Voltar", won ? restart : finish);
  auto* mainButton = AddButton(main, "UI/button_wide.svg", won ? "Continuar" : "Tentar de novo",
                               won ? finish : restart);

  // A phone held sideways: the table on the left, the buttons in a column on
  // the right, below the display's band.
  const ScreenShape wide = ScreenShape::CompactLandscape;
  const float wideHeight = 380, wideWidth = kTableWidth + 20 + 14 + 190 + 20;
  const float left = 20 + kTableWidth / 2 - wideWidth / 2;  // the table's centre
  const float wideTextTop = 52;
  const float wideHeaderTop = wideTextTop + textHeight + 2;
  const float wideDebtTop = wideHeaderTop + 28, wideListTop = wideDebtTop + kRowHeight + 4;
  const float wideWindow =
      std::floor((wideHeight - wideListTop - 12) / (kRowHeight + kRowSpacing)) *
      (kRowHeight + kRowSpacing);
  const float right = wideWidth / 2 - 20 - 95;  // the buttons' centre
  shapes->Place(panel, wide, {{0.5f, 0.5f}, {0, -52}, {wideWidth, wideHeight}});
  shapes->Place(icon, wide, {{0.5f, 1}, {left - kTableWidth / 2 + 20, -8}, {40, 40}});
  shapes->Place(title, wide, {{0.5f, 1}, {left, -8}, {kTableWidth, 40}});
  shapes->Place(text, wide, {{0.5f, 1}, {left, -wideTextTop}, {kTableWidth, textHeight}});
  if (hazards) shapes->Place(hazards, wide, {{0.5f, 1}, {right, -24}, {190, 120}});
  if (built.hazards) built.hazards->SetWrap(true);
  shapes->Place(header, wide, {{0.5f, 1}, {left, -wideHeaderTop}, {kTableWidth, 28}});
  shapes->Place(debtBack, wide, {{0.5f, 1}, {left, -wideDebtTop}, {kTableWidth + 12, kRowHeight}});
  shapes->Place(viewport, wide, {{0.5f, 1}, {left, -wideListTop}, {kTableWidth, wideWindow}});
  shapes->Place(track, wide,
                {{0.5f, 1}, {left + kTableWidth / 2 + 12, -wideListTop}, {8, wideWindow}});
  shapes->Place(main, wide, {{0.5f, 0}, {right, 24}, {190, 68}});
  // The narrow column's captions one size down, on one line.
  for (Engine::Button* b : {secondaryButton, mainButton})
    if (auto* caption = b->gameObject()->GetComponentInChildren<Engine::Label>(true))
      shapes->SetFontSize(caption, wide, 21);
  shapes->Place(secondary, wide, {{0.5f, 0}, {right, 108}, {190, 68}});
  // Upright: the table smaller to fit the width, the buttons one above the
  // other, the main one at the bottom; the panel below the display's two rows.
  const ScreenShape tall = ScreenShape::CompactPortrait;
  const float tallTextHeight = 96;
  const float tallHazardsTop = 58 + tallTextHeight + 2, tallHazardsHeight = won ? 0 : 50;
  const float tallHeaderTop = tallHazardsTop + tallHazardsHeight;
  // The column titles take two lines upright.
  const float tallDebtTop = tallHeaderTop + 42, tallListTop = tallDebtTop + kRowHeight + 4;
  const float tallWindow = (won ? 7 : 5) * (kRowHeight + kRowSpacing) - 12;
  shapes->Place(panel, tall, {{0.5f, 0.5f}, {0, -100}, {460, 640}});
  shapes->Place(icon, tall, {{0.5f, 1}, {-170, -12}, {44, 44}});
  shapes->Place(title, tall, {{0.5f, 1}, {16, -12}, {380, 42}});
  shapes->Place(text, tall, {{0.5f, 1}, {0, -58}, {420, tallTextHeight}});
  if (hazards)
    shapes->Place(hazards, tall, {{0.5f, 1}, {0, -tallHazardsTop}, {420, tallHazardsHeight}});
  shapes->Place(header, tall, {{0.5f, 1}, {-8, -tallHeaderTop}, {kTallTableWidth, 40}});
  shapes->Place(debtBack, tall, {{0.5f, 1}, {-8, -tallDebtTop}, {kTallTableWidth + 8, kRowHeight}});
  shapes->Place(viewport, tall, {{0.5f, 1}, {-8, -tallListTop}, {kTallTableWidth, tallWindow}});
  shapes->Place(list, tall, {{0.5f, 1}, {0, 0}, {kTallTableWidth, tallWindow}});
  shapes->Place(fadeBottom, tall, {{0.5f, 0}, {0, 0}, {kTallTableWidth, 40}});
  shapes->Place(fadeTop, tall, {{0.5f, 1}, {0, 0}, {kTallTableWidth, 28}});
  shapes->Place(track, tall, {{0.5f, 1}, {kTallTableWidth / 2 + 4, -tallListTop}, {8, tallWindow}});
  shapes->Place(secondary, tall, {{0.5f, 0}, {0, 104}, {320, 68}});
  shapes->Place(main, tall, {{0.5f, 0}, {0, 20}, {320, 68}});
  // By keyboard the focus stays on the panel; Escape goes on as "Continuar" does.
  panel->gameObject()->AddComponent<Engine::FocusScope>()->OnBack().Add(finish);
  panel->gameObject()->SetActive(false);
  built.panel = panel->gameObject();
  return built;
}

// The prediction's card over the won panel: the question, three values, then
// the right one and why. Shown first when the level is won, with tutorials on
// (a scripted or bot run with them off goes straight to the table).
Quiz::WonPrediction* BuildPredictionCard(RectTransform* canvas, ::UI::ShapeLayout* shapes) {
  auto* card = Rect("Prediction", canvas, {0.5f, 0.5f}, {0, -52}, {820, 420});
  AddImage(card, "UI/panel.svg");
  auto* prediction = card->gameObject()->AddComponent<Quiz::WonPrediction>();
  auto* heading = Rect("Heading", card, {0.5f, 1}, {0, -20}, {760, 36});
  AddLabel(heading, "<b>Antes da tabela: uma previsão</b>", 26, TextAlignment::Center, kInk);
  auto* question = Rect("Question", card, {0.5f, 1}, {0, -64}, {760, 84});
  prediction->question = AddLabel(question, "", 22, TextAlignment::Center, kInk);
  prediction->question->SetWrap(true);
  std::vector<RectTransform*> choices;
  for (int i = 0; i < 3; ++i) {
    auto* choice = Rect("Choice " + std::to_string(i + 1), card, {0.5f, 1},
                        {-250.0f + 250.0f * static_cast<float>(i), -196}, {230, 66});
    Engine::Button* button = AddButton(choice, "UI/button_wide_alt.svg", "-", {});
    button->OnClick().Add(
        Engine::Callback<void()>::Lambda([prediction, i] { prediction->Choose(i); }));
    prediction->choiceButtons.emplace_back(button);
    choices.push_back(choice);
  }
  auto* answer = Rect("Answer", card, {0.5f, 1}, {0, -272}, {760, 70});
  prediction->answer = AddLabel(answer, "", 20, TextAlignment::Center, kInk);
  prediction->answer->SetWrap(true);
  prediction->answer->SetRichText(true);
  auto* skip = Rect("Skip", card, {0.5f, 0}, {0, 20}, {250, 64});
  prediction->skipButton = AddButton(skip, "UI/button_wide_alt.svg", "Pular",
                                     Engine::Bind(prediction, &Quiz::WonPrediction::Close));
  auto* close = Rect("Close", card, {0.5f, 0}, {0, 20}, {250, 64});
  prediction->closeButton = AddButton(close, "UI/button_wide.svg", "Ver a tabela",
                                      Engine::Bind(prediction, &Quiz::WonPrediction::Close));
  // Sideways on a phone: below the display's band; upright, the values one
  // under the other.
  const ScreenShape wide = ScreenShape::CompactLandscape, tall = ScreenShape::CompactPortrait;
  shapes->Place(card, wide, {{0.5f, 0.5f}, {0, -52}, {820, 380}});
  shapes->Place(answer, wide, {{0.5f, 1}, {0, -268}, {760, 40}});
  shapes->Place(card, tall, {{0.5f, 0.5f}, {0, -100}, {460, 640}});
  shapes->Place(heading, tall, {{0.5f, 1}, {0, -16}, {420, 36}});
  shapes->Place(question, tall, {{0.5f, 1}, {0, -58}, {420, 120}});
  for (std::size_t i = 0; i < choices.size(); ++i)
    shapes->Place(choices[i], tall,
                  {{0.5f, 1}, {0, -190.0f - 78.0f * static_cast<float>(i)}, {320, 66}});
  shapes->Place(answer, tall, {{0.5f, 1}, {0, -430}, {420, 110}});
  shapes->Place(skip, tall, {{0.5f, 0}, {0, 20}, {320, 68}});
  shapes->Place(close, tall, {{0.5f, 0}, {0, 20}, {320, 68}});
  card->gameObject()->AddComponent<Engine::FocusScope>()->OnBack().Add(
      Engine::Bind(prediction, &Quiz::WonPrediction::Close));
  card->gameObject()->SetActive(false);
  return prediction;
}

// A pill of the display's dark panel with one line of text.
Engine::Label* Pill(RectTransform* rect, float size, Color color) {
  AddImage(rect, "UI/panel_dark.svg")->SetRaycastTarget(false);
  auto* label = AddLabel(Fill("Text", rect, 4), "", size, TextAlignment::Center, color);
  label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  label->SetBold(true);
  label->SetWrap(false);
  return label;
}

// What happens in play, over the maze: the amounts that fly to the money
// collected, the hazards' notice, the goal card, the first-time cards and the
// celebration of a win.
void BuildFeedback(RectTransform* canvas, RectTransform* band, Managers::LevelManager* manager,
                   ::UI::ShapeLayout* shapes, GameDisplay* display, GameUIManager* ui) {
  const Color green = Color::FromRGBA8(0x7D, 0xE0, 0x9A);
  auto* feedback = canvas->gameObject()->AddComponent<UI::LevelFeedback>();
  feedback->m_canvas = canvas;
  feedback->m_collectedTarget = RectTransform::Of(display->m_moneyCollectedText->transform());
  for (int i = 0; i < UI::LevelFeedback::kFlyingAmounts; ++i) {
    auto* rect =
        Rect(fmt::format("Flying Amount {}", i + 1), canvas, {0.5f, 0.5f}, {0, 0}, {190, 44});
    feedback->m_flyingRects[static_cast<std::size_t>(i)] = rect;
    feedback->m_flyingAmounts[static_cast<std::size_t>(i)] = Pill(rect, 24, green);
  }
  auto* notice = Rect("Hazard Notice", canvas, {0.5f, 1}, {0, -114}, {620, 52});
  feedback->m_notice = notice;
  feedback->m_noticeText = Pill(notice, 24, Color::FromRGBA8(0xFF, 0xD2, 0x6B));
  shapes->Place(notice, ScreenShape::CompactLandscape, {{0.5f, 1}, {0, -112}, {620, 52}});
  // Upright its digits keep 12 points: one size smaller than sideways, on two
  // lines where it needs them.
  feedback->m_noticeText->SetWrap(true);
  shapes->Place(notice, ScreenShape::CompactPortrait, {{0.5f, 1}, {0, -206}, {470, 76}});
  shapes->SetFontSize(feedback->m_noticeText, ScreenShape::CompactPortrait, 22);
  ui->m_feedback = feedback;

  // The goal card, over the maze until the first tilt or tap.
  auto* area = RectTransform::Create("Goal Area", canvas);
  area->SetAnchors({0, 0}, {1, 1});
  area->SetOffsetMin({0, 0});
  area->SetOffsetMax({0, -104});
  auto* card = Rect("Goal Card", area, {0.5f, 1}, {0, -8}, {620, 250});
  AddImage(card, "UI/panel.svg")->SetRaycastTarget(false);
  auto* goal = canvas->gameObject()->AddComponent<UI::GoalCard>();
  goal->m_levelManager = manager;
  goal->m_card = card->gameObject();
  goal->m_area = area;
  goal->m_band = band;
  auto line = [&](const char* name, float top, float height, float size) {
    auto* rect = Rect(name, card, {0.5f, 1}, {0, -top}, {560, height});
    auto* label = AddLabel(rect, "", size, TextAlignment::Center, kInk);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return std::pair{rect, label};
  };
  auto [debtRect, debtLine] = line("Debt", 22, 44, 32);
  auto [ruleRect, ruleLine] = line("Rule", 70, 34, 24);
  auto [dueRect, dueLine] = line("Due Day", 106, 34, 22);
  auto [lastRect, lastLine] = line("Last Day", 142, 34, 22);
  auto [hintRect, hintLine] = line("Start", 196, 36, 18);
  // The level's days already run while the card shows: it says so.
  hintLine->SetText(Engine::Screen::IsTouchScreen()
                        ? "Os dias já estão passando: incline o celular!"
                        : "Os dias já estão passando: use as setas, WASD ou o mouse!");
  hintLine->SetColor(Color::FromRGBA8(0x5A, 0x66, 0x80));
  goal->m_debtLine = debtLine;
  goal->m_ruleLine = ruleLine;
  goal->m_dueLine = dueLine;
  goal->m_lastDayLine = lastLine;
  card->gameObject()->SetActive(false);
  const ScreenShape tall = ScreenShape::CompactPortrait;
  shapes->Place(debtRect, tall, {{0.5f, 1}, {0, -22}, {420, 44}});
  shapes->Place(ruleRect, tall, {{0.5f, 1}, {0, -70}, {420, 34}});
  shapes->Place(dueRect, tall, {{0.5f, 1}, {0, -108}, {420, 64}});
  shapes->Place(lastRect, tall, {{0.5f, 1}, {0, -176}, {420, 34}});
  shapes->Place(hintRect, tall, {{0.5f, 1}, {0, -240}, {420, 60}});

  // The first-time cards, in the tutorial's style: a light panel, its text
  // and one button.
  auto* firstPanel = Rect("First Time Card", canvas, {0.5f, 0.5f}, {0, -52}, {720, 330});
  AddImage(firstPanel, "UI/panel.svg");
  auto* cards = canvas->gameObject()->AddComponent<UI::FirstTimeCards>();
  cards->m_levelManager = manager;
  cards->m_panel = firstPanel->gameObject();
  auto* cardTitle = Rect("Title", firstPanel, {0.5f, 1}, {0, -20}, {660, 42});
  cards->m_title = AddLabel(cardTitle, "", 30, TextAlignment::Center, kInk);
  auto* cardText = Rect("Text", firstPanel, {0.5f, 1}, {0, -68}, {660, 160});
  cards->m_text = AddLabel(cardText, "", 22, TextAlignment::Center, kInk);
  cards->m_text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  auto* ok = Rect("Understood", firstPanel, {0.5f, 0}, {0, 20}, {240, 64});
  AddButton(ok, "UI/button_wide.svg", "Entendi", Engine::Bind(cards, &UI::FirstTimeCards::Close));
  auto* keys = Rect("Keys", firstPanel, {1, 0}, {-20, 40}, {180, 28});
  AddLabel(keys, "Enter ou Esc: fechar", 16, TextAlignment::Right,
           Color::FromRGBA8(0x5A, 0x66, 0x80));
  shapes->ShowOnly(keys->gameObject(), true);
  firstPanel->gameObject()->AddComponent<Engine::FocusScope>()->OnBack().Add(
      Engine::Bind(cards, &UI::FirstTimeCards::Close));
  shapes->Place(firstPanel, ScreenShape::CompactLandscape, {{0.5f, 0.5f}, {0, -52}, {720, 380}});
  shapes->Place(cardText, ScreenShape::CompactLandscape, {{0.5f, 1}, {0, -66}, {660, 210}});
  shapes->Place(ok, ScreenShape::CompactLandscape, {{0.5f, 0}, {0, 18}, {260, 68}});
  shapes->Place(firstPanel, tall, {{0.5f, 0.5f}, {0, -98}, {460, 470}});
  shapes->Place(cardTitle, tall, {{0.5f, 1}, {0, -20}, {420, 80}});
  shapes->Place(cardText, tall, {{0.5f, 1}, {0, -100}, {420, 260}});
  shapes->Place(ok, tall, {{0.5f, 0}, {0, 20}, {320, 68}});
  firstPanel->gameObject()->SetActive(false);

  // The celebration of a win, before its panel.
  auto* party = Rect("Celebration", canvas, {0.5f, 0.5f}, {0, -52}, {560, 150});
  AddImage(party, "UI/panel_dark.svg");
  AddImage(Rect("Star", party, {0, 0.5f}, {24, 0}, {96, 96}), "UI/icon_won.svg");
  auto* partyText =
      AddLabel(Rect("Text", party, {1, 0.5f}, {-24, 0}, {400, 110}), "<b>Dívida paga!</b>", 48,
               TextAlignment::Center, Color::FromRGBA8(0xFF, 0xD2, 0x6B));
  partyText->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  shapes->Place(party, tall, {{0.5f, 0.5f}, {0, -98}, {460, 150}});
  party->gameObject()->SetActive(false);
  ui->m_celebration = party->gameObject();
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
  // The amounts keep right of the captions and the debt's badge: a long one
  // ("14.999,97") is drawn smaller rather than over them.
  auto* collectedRect = Rect("Collected", money, {1, 1}, {-14, -6}, {142, 34});
  auto* goalRect = Rect("Goal", money, {1, 0}, {-14, 8}, {142, 34});
  display->m_moneyCollectedText = AddLabel(collectedRect, "0,00", 26, TextAlignment::Right, kPaper);
  display->m_moneyGoalText = AddLabel(goalRect, "0,00", 26, TextAlignment::Right, kPaper);
  for (Engine::Label* amount : {display->m_moneyCollectedText, display->m_moneyGoalText}) {
    amount->SetBold(true);
    amount->SetWrap(false);
    amount->SetShrinkToFit(14);
  }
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

  // What the debt's last growth added, beside it (over the day's panel
  // upright, so made after it).
  auto* increase = Rect("Debt Increase", canvas, {0, 1}, {348, -52}, {100, 38});
  display->m_moneyGoalIncreaseText = Pill(increase, 20, Color::FromRGBA8(0xF2, 0xB6, 0x32));
  display->m_moneyGoalIncrease = increase->gameObject();
  increase->gameObject()->SetActive(false);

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
  shapes->Place(collectedRect, wide, {{1, 1}, {-14, -6}, {112, 34}});
  shapes->Place(goalRect, wide, {{1, 0}, {-14, 8}, {112, 34}});
  // On a phone the display's numbers have digits 12 points high at least: the
  // debt's growth one size up, in a wider pill.
  shapes->Place(increase, wide, {{0, 1}, {317, -52}, {101, 38}});
  shapes->SetFontSize(display->m_moneyGoalIncreaseText, wide, 22);
  shapes->SetFontSize(display->m_moneyGoalIncreaseText, ScreenShape::CompactPortrait, 22);
  shapes->Place(days, wide, {{0, 1}, {420, -10}, {330, 84}});
  shapes->Place(barBack, wide, {{0.5f, 0}, {0, 10}, {306, 26}});
  shapes->Place(money, ScreenShape::CompactPortrait, {{0, 1}, {12, -10}, {280, 84}});
  shapes->Place(collectedRect, ScreenShape::CompactPortrait, {{1, 1}, {-14, -6}, {108, 34}});
  shapes->Place(goalRect, ScreenShape::CompactPortrait, {{1, 0}, {-14, 8}, {108, 34}});
  // Upright the money panel is narrower: the debt's badge sits on the coin.
  shapes->Place(badgeRect, ScreenShape::CompactPortrait, {{0, 0}, {44, 10}, {26, 26}});
  shapes->SetFontSize(collectedCaption, ScreenShape::CompactPortrait, 18);
  shapes->SetFontSize(goalCaption, ScreenShape::CompactPortrait, 18);
  shapes->Place(toggle, ScreenShape::CompactPortrait, {{1, 1}, {-12, -12}, {80, 80}});
  shapes->Place(increase, ScreenShape::CompactPortrait, {{0.5f, 1}, {26, -108}, {104, 36}});
  shapes->SetFontSize(display->m_moneyCollectedText, ScreenShape::CompactPortrait, 24);
  shapes->SetFontSize(display->m_moneyGoalText, ScreenShape::CompactPortrait, 24);
  shapes->Place(days, ScreenShape::CompactPortrait, {{0.5f, 1}, {0, -102}, {456, 84}});
  shapes->Place(barBack, ScreenShape::CompactPortrait, {{0.5f, 0}, {0, 10}, {432, 26}});
  shapes->Place(debt, ScreenShape::CompactPortrait, {{1, 1}, {-12, -194}, {440, 306}});
  shapes->Place(band, ScreenShape::CompactPortrait,
                Placement::Stretch({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 196}));

  // Won and lost panels, hidden until the end.
  auto* ui = canvas->gameObject()->AddComponent<GameUIManager>();
  EndPanel wonPanel = BuildEndPanel(canvas, manager, shapes, true);
  EndPanel lostPanel = BuildEndPanel(canvas, manager, shapes, false);
  ui->m_levelFinishedObject = wonPanel.panel;
  ui->m_finishText = wonPanel.text;
  ui->m_contractsList = wonPanel.list;
  ui->m_debtRow = wonPanel.debtRow;
  ui->m_gameOverObject = lostPanel.panel;
  ui->m_lostText = lostPanel.text;
  ui->m_lostHazardsText = lostPanel.hazards;
  ui->m_lostContractsList = lostPanel.list;
  ui->m_lostDebtRow = lostPanel.debtRow;
  ui->m_levelManager = manager;
  ui->m_moneyGoal = assets.moneyGoal;
  ui->m_contractsPrefab = Engine::Resources::LoadTemplate(kContractRowTemplate);
  ui->m_moneyCollected = assets.moneyCollected;
  ui->m_levelTimeCountdown = assets.levelTimeCountdown;
  ui->m_gameOverEvent = assets.gameOver;
  ui->m_levelFinishedEvent = assets.levelFinished;

  if (TutorialManager::tutorialsEnabled) {
    ui->m_prediction = BuildPredictionCard(canvas, shapes);
    ui->m_prediction->reveals = wonPanel.panel;
  }

  BuildFeedback(canvas, band, manager, shapes, display, ui);

  BuildPauseMenu(manager, canvas);
  return band;
}

}  // namespace Scenes
