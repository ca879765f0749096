#pragma once
// The won panel's prediction: for one contract the pupil collected (a compound
// one when there is one), "Quanto valeria se você esperasse mais 5 dias?" with
// three values, among them the straight-line one; after the choice, the right
// value and a line on why. The answer is kept with the quiz's. It is a card
// over the won panel, shown first (predict, then see), closed by "Pular" or,
// after the answer, "Ver a tabela".

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/Gameplay/ContractRecord.h"
#include "game/Quiz/QuizItem.h"

namespace Quiz {

// The question for a contract worth `value` now, started at `initial`, at
// `rate` a day, simple or compound, `days` more days: its three choices in
// rising order, the right one by the contract's own rule, the straight-line
// one the value's interest of today counted `days` times.
struct Prediction {
  bool compound = false;
  double value = 0, initial = 0, rate = 0;
  int days = 0;
  std::vector<Choice> choices;
  std::string question;
  std::string explanation;

  double Right() const;
};

Prediction MakePrediction(double value, double initial, double rate, bool compound, int days);

class WonPrediction : public Engine::Component {
  JUROS_COMPONENT(WonPrediction)
 public:
  static constexpr int kDays = 5;

  Engine::Ref<Engine::Label> question;
  Engine::Ref<Engine::Label> answer;
  std::vector<Engine::Ref<Engine::Button>> choiceButtons;
  Engine::Ref<Engine::Button> skipButton;   // before the answer
  Engine::Ref<Engine::Button> closeButton;  // after it
  Engine::Ref<Engine::GameObject> reveals;  // the won panel, shown when the card closes

  // Asks about one of `contracts`; false when none was collected (then the
  // card stays hidden and the won panel is for the caller to show).
  bool Ask(const std::vector<Gameplay::ContractRecord>& contracts, int level);
  void Choose(int index);
  void Close();
  void RemapReferences(const Engine::CloneMap& map) override;

  bool Asked() const { return m_asked; }

 private:
  Prediction m_prediction;
  int m_level = 0;
  bool m_asked = false;
  bool m_answered = false;
};

}  // namespace Quiz
