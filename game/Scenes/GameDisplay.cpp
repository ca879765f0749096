#include "game/Scenes/GameDisplay.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/DaysBar.h"
#include "game/UI/DebtInfo.h"
#include "game/UI/GameDisplay.h"
#include "game/UI/GameUIManager.h"

namespace Scenes {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using Engine::Vector2;
using namespace UIBuilder;

const Color kInk = Color::FromRGBA8(0x1F, 0x2A, 0x44);
const Color kPaper = Color::FromRGBA8(0xFF, 0xFF, 0xFF);

// One row of the won panel: title, initial value, rate, days, final value.
void BuildContractRow(Engine::GameObject& root) {
  auto* rt = root.ReplaceTransform<RectTransform>();
  rt->SetSizeDelta({560, 34});
  const float widths[] = {150, 110, 70, 90, 120};
  float x = 0;
  for (int i = 0; i < 5; ++i) {
    auto* cell = Rect("Cell " + std::to_string(i), rt, {0, 0.5f}, {x, 0}, {widths[i], 34});
    auto* label = AddLabel(cell, "", 22, i == 0 ? TextAlignment::Left : TextAlignment::Right, kInk);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    if (i == 0 || i == 4) label->SetBold(true);
    x += widths[i] + 5;
  }
}

Engine::GameObject* BuildWonPanel(RectTransform* canvas, GameUIManager* ui,
                                  Managers::LevelManager* manager) {
  auto* panel = Rect("Level Finished", canvas, {0.5f, 0.5f}, {0, 0}, {640, 560});
  AddImage(panel, "UI/panel.svg");
  AddImage(Rect("Icon", panel, {0.5f, 1}, {0, -18}, {72, 72}), "UI/icon_won.svg");
  AddLabel(Rect("Title", panel, {0.5f, 1}, {0, -92}, {560, 44}), "<b>Dívida paga!</b>", 34,
           TextAlignment::Center, kInk);
  ui->m_finishText = AddLabel(Rect("Finish Text", panel, {0.5f, 1}, {0, -140}, {560, 70}), "", 22,
                              TextAlignment::Center, kInk);
  auto* header = Rect("Header", panel, {0.5f, 1}, {0, -214}, {560, 28});
  const char* titles[] = {"Contrato", "Inicial", "Taxa", "Tempo", "Final"};
  const float widths[] = {150, 110, 70, 90, 120};
  float x = 0;
  for (int i = 0; i < 5; ++i) {
    auto* cell = Rect(titles[i], header, {0, 0.5f}, {x, 0}, {widths[i], 28});
    AddLabel(cell, std::string("<b>") + titles[i] + "</b>", 18,
             i == 0 ? TextAlignment::Left : TextAlignment::Right, kInk);
    x += widths[i] + 5;
  }
  // The rows scroll inside their window when there are more than fit.
  auto* viewport = Rect("Contracts View", panel, {0.5f, 1}, {0, -246}, {560, 218});
  viewport->gameObject()->AddComponent<Engine::RectMask2D>();
  AddImage(Fill("Hit Area", viewport), "", Color(1, 1, 1, 0));
  auto* list = Rect("Contracts", viewport, {0.5f, 1}, {0, 0}, {560, 218});
  auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(list);
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  auto* fitter = list->gameObject()->AddComponent<Engine::ContentSizeFitter>();
  fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* layout = list->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
  layout->SetSpacing(2);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  ui->m_contractsList = list->gameObject();
  auto* again = Rect("Play Again", panel, {0.5f, 0}, {-140, 22}, {250, 64});
  AddButton(again, "UI/button_wide_alt.svg", "Jogar de novo",
            Engine::Bind(manager->m_restartLevel.get(), &SharedData::Events::Event::Raise));
  auto* next = Rect("Next", panel, {0.5f, 0}, {140, 22}, {250, 64});
  AddButton(next, "UI/button_wide.svg", "Continuar",
            Engine::Bind(manager->m_finishLevel.get(), &SharedData::Events::Event::Raise));
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

Engine::GameObject* BuildLostPanel(RectTransform* canvas, Managers::LevelManager* manager) {
  auto* panel = Rect("Game Over", canvas, {0.5f, 0.5f}, {0, 0}, {560, 330});
  AddImage(panel, "UI/panel.svg");
  AddImage(Rect("Icon", panel, {0.5f, 1}, {0, -18}, {72, 72}), "UI/icon_lost.svg");
  AddLabel(Rect("Title", panel, {0.5f, 1}, {0, -94}, {500, 44}), "<b>O tempo acabou!</b>", 34,
           TextAlignment::Center, kInk);
  AddLabel(Rect("Text", panel, {0.5f, 1}, {0, -142}, {480, 70}),
           "A dívida cresceu mais rápido do que os contratos. Tente de novo!", 22,
           TextAlignment::Center, kInk);
  auto* again = Rect("Try Again", panel, {0.5f, 0}, {-130, 24}, {240, 64});
  AddButton(again, "UI/button_wide_alt.svg", "Tentar de novo",
            Engine::Bind(manager->m_restartLevel.get(), &SharedData::Events::Event::Raise));
  auto* back = Rect("Back", panel, {0.5f, 0}, {130, 24}, {240, 64});
  AddButton(back, "UI/button_wide.svg", "Voltar",
            Engine::Bind(manager->m_finishLevel.get(), &SharedData::Events::Event::Raise));
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

}  // namespace

void BuildGameDisplay(Managers::LevelManager* manager) {
  const GameAssets& assets = GameAssets::Get();
  Engine::Resources::RegisterTemplate(kContractRowTemplate, BuildContractRow);

  RectTransform* canvas = Canvas("Game Display", 10);

  // Money collected and goal, top left.
  auto* money = Rect("Money", canvas, {0, 1}, {12, -10}, {330, 84});
  AddImage(money, "UI/panel_dark.svg");
  AddImage(Rect("Money Icon", money, {0, 0.5f}, {10, 0}, {52, 52}), "UI/icon_money.svg");
  AddLabel(Rect("Collected Caption", money, {0, 1}, {72, -8}, {120, 32}), "Coletado", 20,
           TextAlignment::Left, kPaper);
  AddLabel(Rect("Goal Caption", money, {0, 0}, {72, 10}, {120, 32}), "Dívida", 20,
           TextAlignment::Left, kPaper);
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

  // Day and days bar, top centre.
  auto* days = Rect("Days", canvas, {0.5f, 1}, {0, -10}, {380, 84});
  AddImage(days, "UI/panel_dark.svg");
  AddImage(Rect("Day Icon", days, {0, 1}, {10, -8}, {36, 36}), "UI/icon_day.svg");
  display->m_levelTimeCountdownText = AddLabel(Rect("Day", days, {0, 1}, {54, -8}, {300, 36}),
                                               "Dia: 0", 26, TextAlignment::Left, kPaper);
  display->m_levelTimeCountdownText->SetBold(true);
  auto* barBack = Rect("Days Bar", days, {0.5f, 0}, {0, 10}, {356, 26});
  AddImage(barBack, "UI/days_bar_back.svg");
  auto* fill = AddImage(Fill("Fill", barBack, 3), "UI/days_bar_fill.svg");
  fill->SetType(Engine::ImageType::Filled);
  fill->SetFillMethod(Engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  AddImage(Fill("Frame", barBack), "UI/days_bar_frame.svg");
  auto* bar = canvas->gameObject()->AddComponent<UI::DaysBar>();
  bar->m_progressBar = fill;
  bar->m_levelManager = manager;
  bar->m_levelTimeCountdown = assets.levelTimeCountdown;

  // The debt panel, top right: a button folds it out.
  auto* debt = Rect("Debt Info", canvas, {1, 1}, {-12, -100}, {400, 250});
  auto* group = debt->gameObject()->AddComponent<Engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  auto* debtBg = AddImage(debt, "UI/panel.svg");
  debtBg->SetType(Engine::ImageType::Filled);
  debtBg->SetFillMethod(Engine::FillMethod::Vertical);
  debtBg->SetFillOrigin(1);  // from the top
  debtBg->SetFillAmount(0);
  auto* container = Fill("Info", debt, 16);
  auto* info = debt->gameObject()->AddComponent<UI::DebtInfo>();
  info->m_popupBg = debtBg;
  info->m_infoContainer = container->gameObject();
  info->m_initialDebt = AddLabel(Rect("Initial Debt", container, {0, 1}, {0, 0}, {368, 34}), "", 22,
                                 TextAlignment::Left, kInk);
  info->m_feeLimitDate = AddLabel(Rect("Due Day", container, {0, 1}, {0, -38}, {368, 34}), "", 22,
                                  TextAlignment::Left, kInk);
  info->m_feeRate = AddLabel(Rect("Rate", container, {0, 1}, {0, -76}, {368, 34}), "", 22,
                             TextAlignment::Left, kInk);
  info->m_feeFormula = AddLabel(Rect("Formula", container, {0, 1}, {0, -114}, {368, 100}), "", 22,
                                TextAlignment::Left, kInk);
  info->m_initialDebtValue = assets.initialDebtValue;
  info->m_debtRateValue = assets.debtRateValue;
  info->m_limitDate = assets.limitDate;
  info->m_debtFeeType = assets.debtFeeType;
  info->m_debtFormulaValue = assets.debtFormulaValue;
  container->gameObject()->SetActive(false);
  auto* toggle = Rect("Debt Button", canvas, {1, 1}, {-12, -10}, {84, 84});
  AddButton(toggle, "UI/button_info.svg", "", Engine::Bind(info, &UI::DebtInfo::TogglePopup));

  // Won and lost panels, hidden until the end.
  auto* ui = canvas->gameObject()->AddComponent<GameUIManager>();
  ui->m_levelFinishedObject = BuildWonPanel(canvas, ui, manager);
  ui->m_gameOverObject = BuildLostPanel(canvas, manager);
  ui->m_contractsPrefab = Engine::Resources::LoadTemplate(kContractRowTemplate);
  ui->m_moneyCollected = assets.moneyCollected;
  ui->m_levelTimeCountdown = assets.levelTimeCountdown;
  ui->m_gameOverEvent = assets.gameOver;
  ui->m_levelFinishedEvent = assets.levelFinished;
}

}  // namespace Scenes
