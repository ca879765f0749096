#include "game/Quiz/WonPrediction.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "game/Fees/Fee.h"
#include "game/Quiz/QuizAnswers.h"

namespace Quiz {

double Prediction::Right() const {
  return compound ? value * std::pow(1.0 + rate, days) : value + initial * rate * days;
}

Prediction MakePrediction(double value, double initial, double rate, bool compound, int days) {
  Prediction p{compound, value, initial, rate, days, {}, {}, {}};
  double straight = value * (1.0 + rate * days);  // today's interest, every day
  double compounded = value * std::pow(1.0 + rate, days);
  double simple = value + initial * rate * days;  // the simple rule: on the start
  std::vector<std::pair<double, Choice>> choices;
  if (compound) {
    choices = {{straight, {Money(straight), ChoiceRole::Linear}},
               {compounded, {Money(compounded), ChoiceRole::Right}},
               {2.0 * straight - value, {Money(2.0 * straight - value), ChoiceRole::Other}}};
    p.explanation = "Em juros compostos, cada dia rende " +
                    Engine::Culture::Percent(rate, Engine::NumberCulture::PtBR) +
                    " sobre o valor do dia anterior: em " + Days(days) + ", " + Money(value) +
                    " viram " + Money(compounded) + ", mais do que os " + Money(straight) +
                    " da linha reta.";
  } else {
    // A simple contract grows in a straight line from its start: the rate on
    // the value of today is the slip here.
    // (The value's own interest each day would be a slip too, but it is the
    // right answer itself for a contract that has not grown yet.)
    double doubled = value + 2.0 * initial * rate * days;
    choices = {{simple, {Money(simple), ChoiceRole::Right}},
               {compounded, {Money(compounded), ChoiceRole::Other}},
               {doubled, {Money(doubled), ChoiceRole::Other}}};
    p.explanation = "Em juros simples, cada dia rende " +
                    Engine::Culture::Percent(rate, Engine::NumberCulture::PtBR) +
                    " do valor inicial (" + Money(initial) + "): " + Money(initial * rate) +
                    " por dia, então em " + Days(days) + " o contrato vale " + Money(simple) + ".";
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [v, choice] : choices) p.choices.push_back(std::move(choice));
  p.question = "Quanto valeria este contrato de " + Money(value) + " (" +
               (compound ? "juros compostos" : "juros simples") + ", " +
               Engine::Culture::Percent(rate, Engine::NumberCulture::PtBR) +
               " ao dia) se você esperasse mais " + Days(days) + "?";
  return p;
}

bool WonPrediction::Ask(const std::vector<Gameplay::ContractRecord>& contracts, int level) {
  m_level = level;
  m_answered = false;
  // The most valuable compound contract, else the most valuable one.
  const Gameplay::ContractRecord* chosen = nullptr;
  for (const auto& c : contracts) {
    if (!c.Fee()) continue;
    bool compound = c.FeeType() == Data::FeeType::Compound;
    bool chosenCompound = chosen && chosen->FeeType() == Data::FeeType::Compound;
    if (!chosen || (compound && !chosenCompound) ||
        (compound == chosenCompound && c.Fee()->CurrentFee() > chosen->Fee()->CurrentFee()))
      chosen = &c;
  }
  m_asked = chosen != nullptr;
  gameObject()->SetActive(m_asked);
  if (!chosen) return false;
  m_prediction = MakePrediction(chosen->Fee()->CurrentFee(), chosen->Fee()->InitialFee(),
                                chosen->Fee()->InterestRate(),
                                chosen->FeeType() == Data::FeeType::Compound, kDays);
  if (auto* q = question.Get()) q->SetText(m_prediction.question);
  if (auto* a = answer.Get()) a->gameObject()->SetActive(false);
  if (auto* b = skipButton.Get()) b->gameObject()->SetActive(true);
  if (auto* b = closeButton.Get()) b->gameObject()->SetActive(false);
  for (std::size_t i = 0; i < choiceButtons.size(); ++i) {
    Engine::Button* button = choiceButtons[i].Get();
    if (!button) continue;
    bool shown = i < m_prediction.choices.size();
    button->gameObject()->SetActive(shown);
    button->SetInteractable(true);
    if (shown)
      if (auto* caption = button->gameObject()->GetComponentInChildren<Engine::Label>())
        caption->SetText(m_prediction.choices[i].text);
  }
  return true;
}

void WonPrediction::Choose(int index) {
  if (!m_asked || m_answered || index < 0 || index >= static_cast<int>(m_prediction.choices.size()))
    return;
  m_answered = true;
  ChoiceRole role = m_prediction.choices[static_cast<std::size_t>(index)].role;
  for (auto& b : choiceButtons)
    if (b.Get()) b->SetInteractable(false);
  if (auto* a = answer.Get()) {
    a->SetText(std::string(role == ChoiceRole::Right ? "<b>Certo!</b> " : "<b>Não é esse.</b> ") +
               m_prediction.explanation);
    a->gameObject()->SetActive(true);
  }
  if (auto* b = skipButton.Get()) b->gameObject()->SetActive(false);
  if (auto* b = closeButton.Get()) b->gameObject()->SetActive(true);
  std::string problem;
  QuizAnswers answers = QuizAnswers::Load(&problem);
  if (!problem.empty()) Engine::Debug::LogWarning(problem);
  answers.predictions.push_back(
      {UtcNow(), m_level, m_prediction.compound, role, role == ChoiceRole::Right});
  try {
    answers.Save();
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("The prediction could not be saved: ") + e.what());
  }
}

void WonPrediction::Close() {
  gameObject()->SetActive(false);
  if (auto* table = reveals.Get()) table->SetActive(true);
}

void WonPrediction::RemapReferences(const Engine::CloneMap& map) {
  question.Remap(map);
  answer.Remap(map);
  for (auto& b : choiceButtons) b.Remap(map);
  skipButton.Remap(map);
  closeButton.Remap(map);
  reveals.Remap(map);
}

}  // namespace Quiz
