#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "engine/Tween/Tweens.h"
#include "game/Managers/LevelManager.h"
#include "game/Quiz/WonPrediction.h"
#include "game/UI/DaysBar.h"
#include "game/UI/DebtInfo.h"
#include "game/UI/DebtKindBadge.h"
#include "game/UI/GameDisplay.h"
#include "game/UI/GameUIManager.h"
#include "game/UI/LevelFeedback.h"
#include "screenflow/Utility/DoublingTime.h"

using Engine::Bind;
using Engine::Culture;

// ---- money and day -------------------------------------------------------------

void GameDisplay::UpdateMoneyCollected(float) {
  if (m_moneyCollectedText && m_moneyCollected)
    m_moneyCollectedText->SetText(Culture::Amount(m_moneyCollected->Value()));
}
void GameDisplay::UpdateMoneyGoal(float) {
  if (!m_moneyGoal) return;
  float goal = m_moneyGoal->Value();
  if (m_moneyGoalText) m_moneyGoalText->SetText(Culture::Amount(goal));
  // What the last growth step added stays beside the debt until the next one,
  // so that a compound debt's growing steps show; a new level starts without.
  bool grew = m_shownGoal > 0 && goal > m_shownGoal;
  if (grew && m_moneyGoalIncreaseText)
    m_moneyGoalIncreaseText->SetText("+" + Culture::Amount(goal - m_shownGoal));
  if (m_moneyGoalIncrease && (grew || goal < m_shownGoal)) m_moneyGoalIncrease->SetActive(grew);
  m_shownGoal = goal;
}
void GameDisplay::UpdateTimeCountdown(int) {
  if (m_levelTimeCountdownText && m_levelTimeCountdown)
    m_levelTimeCountdownText->SetText(fmt::format("Dia: {}", m_levelTimeCountdown->Value()));
}

void GameDisplay::OnEnable() {
  if (m_moneyGoal) m_moneyGoal->AddOnValueChanged(Bind(this, &GameDisplay::UpdateMoneyGoal));
  if (m_moneyCollected)
    m_moneyCollected->AddOnValueChanged(Bind(this, &GameDisplay::UpdateMoneyCollected));
  if (m_levelTimeCountdown)
    m_levelTimeCountdown->AddOnValueChanged(Bind(this, &GameDisplay::UpdateTimeCountdown));
}
void GameDisplay::OnDisable() {
  if (m_moneyGoal) m_moneyGoal->RemoveOnValueChanged(Bind(this, &GameDisplay::UpdateMoneyGoal));
  if (m_moneyCollected)
    m_moneyCollected->RemoveOnValueChanged(Bind(this, &GameDisplay::UpdateMoneyCollected));
  if (m_levelTimeCountdown)
    m_levelTimeCountdown->RemoveOnValueChanged(Bind(this, &GameDisplay::UpdateTimeCountdown));
}
void GameDisplay::RemapReferences(const Engine::CloneMap& map) {
  m_moneyCollectedText = map.Remap(m_moneyCollectedText);
  m_moneyGoalText = map.Remap(m_moneyGoalText);
  m_levelTimeCountdownText = map.Remap(m_levelTimeCountdownText);
  m_moneyGoalIncreaseText = map.Remap(m_moneyGoalIncreaseText);
  m_moneyGoalIncrease = map.Remap(m_moneyGoalIncrease);
}

// ---- end panels -------------------------------------------------------------------

std::string GameUIManager::RowTitle(Data::FeeType type, int counter) {
  // The character "A" plus the count of earlier rows of the kind; past "Z" the
  // next character codes follow ("[", "\\", ...).
  unsigned code = static_cast<unsigned>(65 + std::max(0, counter));
  std::string letter;
  if (code < 0x80) {
    letter.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    letter.push_back(static_cast<char>(0xC0 | (code >> 6)));
    letter.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    letter.push_back(static_cast<char>(0xE0 | (code >> 12)));
    letter.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    letter.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return (type == Data::FeeType::Compound ? "Composto " : "Simples ") + letter;
}

std::string GameUIManager::DaysText(int days) {
  return fmt::format("{} {}", days, days == 1 ? "dia" : "dias");
}

int GameUIManager::DebtSteps(float initial, float rate, bool compound, float current) {
  if (!(initial > 0) || !(rate > 0) || !(current > initial)) return 0;
  double steps =
      compound ? std::log(static_cast<double>(current) / initial) / std::log1p(rate)
               : (static_cast<double>(current) - initial) / (static_cast<double>(initial) * rate);
  return static_cast<int>(std::lround(steps));
}

std::string GameUIManager::ShortfallText(float collected, float debt) {
  // A no-break space keeps each sign with its amount when the line wraps.
  auto money = [](float v) { return "R$\u00A0" + Culture::Amount(v); };
  return fmt::format("Você juntou {} e a dívida chegou a {}: faltaram <b>{}</b>.", money(collected),
                     money(debt), money(std::max(0.0f, debt - collected)));
}

std::string GameUIManager::HazardsText(int hits, float seconds) {
  if (hits <= 0) return "Nenhum tempo perdido com buracos ou espinhos.";
  return fmt::format("Buracos e espinhos: {} {}, {} s perdidos.", hits, hits == 1 ? "vez" : "vezes",
                     Culture::Fixed(seconds, 1));
}

void GameUIManager::OnEnable() {
  if (m_levelFinishedEvent)
    m_levelFinishedEvent->AddCallback(Bind(this, &GameUIManager::OnLevelFinished));
  if (m_gameOverEvent) m_gameOverEvent->AddCallback(Bind(this, &GameUIManager::OnGameOver));
}
void GameUIManager::OnDisable() {
  if (m_levelFinishedEvent)
    m_levelFinishedEvent->RemoveCallback(Bind(this, &GameUIManager::OnLevelFinished));
  if (m_gameOverEvent) m_gameOverEvent->RemoveCallback(Bind(this, &GameUIManager::OnGameOver));
}
void GameUIManager::OnDestroy() {
  if (m_celebrate.IsActive()) m_celebrate.Kill();
}
void GameUIManager::RemapReferences(const Engine::CloneMap& map) {
  m_gameOverObject = map.Remap(m_gameOverObject);
  m_levelFinishedObject = map.Remap(m_levelFinishedObject);
  m_finishText = map.Remap(m_finishText);
  m_contractsList = map.Remap(m_contractsList);
  m_debtRow = map.Remap(m_debtRow);
  m_lostDebtRow = map.Remap(m_lostDebtRow);
  m_lostContractsList = map.Remap(m_lostContractsList);
  m_lostText = map.Remap(m_lostText);
  m_lostHazardsText = map.Remap(m_lostHazardsText);
  m_celebration = map.Remap(m_celebration);
  m_levelManager = map.Remap(m_levelManager);
  m_feedback = map.Remap(m_feedback);
  m_prediction = map.Remap(m_prediction);
}

void GameUIManager::FillDebtRow(Engine::GameObject* row) {
  if (!row) return;
  auto labels = row->GetComponentsInChildren<Engine::Label>(true);
  auto* level = m_levelManager ? m_levelManager->LevelController() : nullptr;
  if (labels.size() < 5 || !level) return;
  const Fees::Fee& debt = level->MoneyGoal();
  const bool compound = level->MoneyGoalData().type == Data::FeeType::Compound;
  labels[0]->SetText("<b>Dívida</b>");
  labels[1]->SetText(Culture::Money(debt.InitialFee()));
  labels[2]->SetText(Engine::Culture::Percent(debt.InterestRate()));
  labels[3]->SetText(
      DaysText(DebtSteps(debt.InitialFee(), debt.InterestRate(), compound, debt.CurrentFee())));
  labels[4]->SetText(Culture::Money(debt.CurrentFee()));
}

void GameUIManager::FillTable(Engine::GameObject* list, Engine::GameObject* debtRow,
                              std::vector<Gameplay::ContractRecord> contracts) {
  FillDebtRow(debtRow);
  // Rows grouped by kind, each group in the order of collection. The smaller
  // group comes first (simple ones on a tie), so that the window shows both
  // kinds whenever the smaller group leaves room for one row of the other.
  auto compoundRows = std::count_if(contracts.begin(), contracts.end(), [](const auto& c) {
    return c.FeeType() == Data::FeeType::Compound;
  });
  auto simpleRows = static_cast<std::ptrdiff_t>(contracts.size()) - compoundRows;
  bool compoundFirst = compoundRows < simpleRows;
  std::stable_sort(contracts.begin(), contracts.end(),
                   [compoundFirst](const auto& a, const auto& b) {
                     int ka = static_cast<int>(a.FeeType()), kb = static_cast<int>(b.FeeType());
                     return compoundFirst ? ka > kb : ka < kb;
                   });
  Engine::GameObject* prefab = m_contractsPrefab.Get();
  if (!prefab || !list) return;
  int simpleCount = 0, compoundCount = 0;
  for (const auto& c : contracts) {
    if (!c.Fee()) continue;
    Engine::GameObject* row = Engine::Instantiate(prefab, list->transform());
    row->transform()->SetLocalPosition(prefab->transform()->LocalPosition());
    row->transform()->SetLocalScale(prefab->transform()->LocalScale());
    auto labels = row->GetComponentsInChildren<Engine::Label>(true);
    bool compound = c.FeeType() == Data::FeeType::Compound;
    int& counter = compound ? compoundCount : simpleCount;
    if (labels.size() < 5) {
      Engine::Debug::LogError("A contract row needs five text fields");
    } else {
      labels[0]->SetText(RowTitle(c.FeeType(), counter));
      labels[1]->SetText(Culture::Money(c.Fee()->InitialFee()));
      labels[2]->SetText(Engine::Culture::Percent(c.Fee()->InterestRate()));
      labels[3]->SetText(DaysText(c.GrowthSteps()));
      labels[4]->SetText(Culture::Money(c.Fee()->CurrentFee()));
    }
    ++counter;
  }
}

void GameUIManager::OnLevelFinished(std::vector<Gameplay::ContractRecord> contracts) {
  int day = m_levelTimeCountdown ? m_levelTimeCountdown->Value() : 0;
  float money = m_moneyCollected ? m_moneyCollected->Value() : 0;
  if (m_finishText)
    m_finishText->SetText(
        // A no-break space keeps the sign with its amount when the line wraps.
        fmt::format(
            "Você conseguiu completar em {} e acumulou R$\u00A0{} em contratos. Que demais!",
            DaysText(day), Culture::Amount(money)));
  m_wonContracts = contracts;
  FillTable(m_contractsList, m_debtRow, std::move(contracts));
  // A short celebration over the maze, then the panel (the level is paused:
  // on unscaled time).
  if (!m_celebration) return ShowWonPanel();
  m_celebration->SetActive(true);
  auto* rect = m_celebration->transform();
  Engine::Ref<GameUIManager> self = this;
  m_celebrate = Engine::Tweens::NewSequence();
  m_celebrate.Append(Engine::Tweens::To([] { return 0.0f; },
                                        [rect](float t) {
                                          float s = 0.4f + 0.6f * t;
                                          rect->SetLocalScale({s, s, 1});
                                        },
                                        1.0f, 0.45f)
                         .SetEase(Engine::Ease::OutBack, 2.0f)
                         .SetTarget(rect));
  m_celebrate.AppendInterval(kCelebrationSeconds - 0.45f);
  m_celebrate.AppendCallback([self] {
    if (self) self->ShowWonPanel();
  });
  m_celebrate.SetUpdate(true);
}

void GameUIManager::ShowWonPanel() {
  if (m_celebration) m_celebration->SetActive(false);
  // Predict first, then see: the card's closing shows the table.
  if (m_prediction && m_prediction->Ask(m_wonContracts, Managers::LevelManager::levelIndex + 1))
    return;
  if (m_levelFinishedObject) m_levelFinishedObject->SetActive(true);
}

void GameUIManager::OnGameOver() {
  float money = m_moneyCollected ? m_moneyCollected->Value() : 0;
  float debt = m_moneyGoal ? m_moneyGoal->Value() : 0;
  if (m_lostText) m_lostText->SetText(ShortfallText(money, debt));
  if (m_lostHazardsText)
    m_lostHazardsText->SetText(HazardsText(m_feedback ? m_feedback->HazardHits() : 0,
                                           m_feedback ? m_feedback->TimeLost() : 0));
  auto* level = m_levelManager ? m_levelManager->LevelController() : nullptr;
  FillTable(m_lostContractsList, m_lostDebtRow,
            level ? level->ContractsCollected() : std::vector<Gameplay::ContractRecord>{});
  if (m_gameOverObject) m_gameOverObject->SetActive(true);
}

// ---- days bar ---------------------------------------------------------------------

namespace UI {

float DaysBar::FillFor(int day, float limitTime, float tickValue) {
  int totalDays = Engine::Mathf::TruncToInt32(limitTime / tickValue);
  return Engine::Mathf::Clamp01(static_cast<float>(day) / static_cast<float>(totalDays));
}

bool DaysBar::DebtGrowing(int day, float timeToIncrease, float tickValue) {
  return day >= Engine::Mathf::TruncToInt32(timeToIncrease / tickValue);
}

void DaysBar::Start() {
  if (!m_progressBar) return;
  m_progressBar->SetFillAmount(0);
  m_progressBar->SetColor(m_debtIncreasingColor);
}

void DaysBar::UpdateProgressBar(int timePassed) {
  if (!m_progressBar || !m_levelManager || !m_levelManager->LevelController()) return;
  auto* level = m_levelManager->LevelController();
  float fill = FillFor(timePassed, level->LimitTime(), level->TickValue());
  m_progressBar->SetFillAmount(std::isnan(fill) ? 0 : fill);
  m_progressBar->SetColor(DebtGrowing(timePassed, level->TimeToIncrease(), level->TickValue())
                              ? m_debtIncreasingColor
                              : m_initialColor);
  PlaceDueDayMark(DueDayPlace(level->LimitTime(), level->TimeToIncrease(), level->TickValue()));
}

float DaysBar::DueDayPlace(float limitTime, float timeToIncrease, float tickValue) {
  int totalDays = Engine::Mathf::TruncToInt32(limitTime / tickValue);
  int dueDay = Engine::Mathf::TruncToInt32(timeToIncrease / tickValue);
  if (totalDays <= 0 || dueDay < 0 || dueDay >= totalDays) return -1;
  return static_cast<float>(dueDay) / static_cast<float>(totalDays);
}

void DaysBar::PlaceDueDayMark(float place) {
  if (!m_dueDayMark || place == m_markPlace) return;
  m_markPlace = place;
  m_dueDayMark->gameObject()->SetActive(place >= 0);
  if (place < 0) return;
  m_dueDayMark->SetAnchors({place, 0.5f}, {place, 0.5f});
  m_dueDayMark->SetAnchoredPosition(m_dueDayMarkOffset);
}

void DaysBar::OnEnable() {
  if (m_levelTimeCountdown)
    m_levelTimeCountdown->AddOnValueChanged(Bind(this, &DaysBar::UpdateProgressBar));
}
void DaysBar::OnDisable() {
  if (m_levelTimeCountdown)
    m_levelTimeCountdown->RemoveOnValueChanged(Bind(this, &DaysBar::UpdateProgressBar));
}
void DaysBar::RemapReferences(const Engine::CloneMap& map) {
  m_progressBar = map.Remap(m_progressBar);
  m_levelManager = map.Remap(m_levelManager);
  m_dueDayMark = map.Remap(m_dueDayMark);
}

// ---- debt kind badge --------------------------------------------------------------

bool DebtKindBadge::IsCompound(const std::string& label) {
  return label.find("compost") != std::string::npos;
}

void DebtKindBadge::Start() {
  // Nothing to show until the level says what its debt is.
  if (m_badge && (!m_debtFeeType || m_debtFeeType->Value().empty()))
    m_badge->gameObject()->SetActive(false);
}

void DebtKindBadge::UpdateDebtType(std::string label) {
  if (!m_badge) return;
  m_badge->gameObject()->SetActive(!label.empty());
  m_badge->SetSprite(IsCompound(label) ? m_compound : m_simple);
}

void DebtKindBadge::OnEnable() {
  if (m_debtFeeType) {
    m_debtFeeType->AddOnValueChanged(Bind(this, &DebtKindBadge::UpdateDebtType));
    if (!m_debtFeeType->Value().empty()) UpdateDebtType(m_debtFeeType->Value());
  }
}
void DebtKindBadge::OnDisable() {
  if (m_debtFeeType)
    m_debtFeeType->RemoveOnValueChanged(Bind(this, &DebtKindBadge::UpdateDebtType));
}
void DebtKindBadge::RemapReferences(const Engine::CloneMap& map) {
  m_badge = map.Remap(m_badge);
}

// ---- debt panel ------------------------------------------------------------------

void DebtInfo::Start() {
  popupCanvas = GetComponent<Engine::CanvasGroup>();
}

void DebtInfo::UpdateInitialDebt(float debt) {
  if (m_initialDebt) m_initialDebt->SetText("Dívida inicial: " + Culture::Money(debt));
}
void DebtInfo::UpdateLimitDate(int val) {
  if (m_feeLimitDate) m_feeLimitDate->SetText(fmt::format("Vencimento: dia {}", val));
}
void DebtInfo::UpdateDebtRate(float val) {
  rate = val;
  RebuildRate();
}
void DebtInfo::UpdateDebtType(std::string val) {
  dType = std::move(val);
  RebuildRate();
}
void DebtInfo::RebuildRate() {
  if (!m_feeRate) return;
  std::string text = fmt::format("Taxa: {}% ao dia {}", Culture::General(rate), dType);
  // A compound rate is also told as its doubling time, which people judge
  // growth by far better than by the rate.
  if (dType.find("composto") != std::string::npos && rate > 0)
    text += "\n<size=80%>" + Core::Utility::DoublingLine(rate / 100.0) + "</size>";
  m_feeRate->SetText(text);
}
void DebtInfo::UpdateDebtFormula(std::string formula) {
  if (m_feeFormula)
    m_feeFormula->SetText(fmt::format("Fórmula:\n <align=\"center\"><b>{}</b></align>", formula));
}

void DebtInfo::Fill(float to, std::function<void()> done) {
  if (!m_popupBg) {
    done();
    return;
  }
  Engine::Image* bg = m_popupBg;
  Engine::Tweens::KillTweensOf(bg);
  Engine::Tweens::To([bg] { return bg->FillAmount(); }, [bg](float f) { bg->SetFillAmount(f); }, to,
                     m_popupTime)
      .SetEase(Engine::Ease::OutQuint)
      .SetUpdate(true)  // it opens while a tutorial step pauses the level
      .SetTarget(bg)
      .OnComplete(std::move(done));
}

void DebtInfo::TogglePopup() {
  Engine::Ref<DebtInfo> self = this;
  if (!popupOpen) {
    Fill(1, [self] {
      if (!self) return;
      if (self->m_infoContainer) self->m_infoContainer->SetActive(true);
      if (self->popupCanvas) self->popupCanvas->SetBlocksRaycasts(true);
      self->popupOpen = true;
    });
  } else {
    if (m_infoContainer) m_infoContainer->SetActive(false);
    Fill(0, [self] {
      if (!self) return;
      if (self->popupCanvas) self->popupCanvas->SetBlocksRaycasts(false);
      self->popupOpen = false;
    });
  }
}

void DebtInfo::OnEnable() {
  if (m_initialDebtValue)
    m_initialDebtValue->AddOnValueChanged(Bind(this, &DebtInfo::UpdateInitialDebt));
  if (m_debtRateValue) m_debtRateValue->AddOnValueChanged(Bind(this, &DebtInfo::UpdateDebtRate));
  if (m_debtFormulaValue)
    m_debtFormulaValue->AddOnValueChanged(Bind(this, &DebtInfo::UpdateDebtFormula));
  if (m_limitDate) m_limitDate->AddOnValueChanged(Bind(this, &DebtInfo::UpdateLimitDate));
  if (m_debtFeeType) m_debtFeeType->AddOnValueChanged(Bind(this, &DebtInfo::UpdateDebtType));
}
void DebtInfo::OnDisable() {
  if (m_initialDebtValue)
    m_initialDebtValue->RemoveOnValueChanged(Bind(this, &DebtInfo::UpdateInitialDebt));
  if (m_debtRateValue) m_debtRateValue->RemoveOnValueChanged(Bind(this, &DebtInfo::UpdateDebtRate));
  if (m_debtFormulaValue)
    m_debtFormulaValue->RemoveOnValueChanged(Bind(this, &DebtInfo::UpdateDebtFormula));
  if (m_limitDate) m_limitDate->RemoveOnValueChanged(Bind(this, &DebtInfo::UpdateLimitDate));
  if (m_debtFeeType) m_debtFeeType->RemoveOnValueChanged(Bind(this, &DebtInfo::UpdateDebtType));
}
void DebtInfo::RemapReferences(const Engine::CloneMap& map) {
  m_popupBg = map.Remap(m_popupBg);
  m_infoContainer = map.Remap(m_infoContainer);
  m_initialDebt = map.Remap(m_initialDebt);
  m_feeLimitDate = map.Remap(m_feeLimitDate);
  m_feeRate = map.Remap(m_feeRate);
  m_feeFormula = map.Remap(m_feeFormula);
}

}  // namespace UI
