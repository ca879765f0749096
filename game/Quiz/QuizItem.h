#pragma once
// One question of the growth quiz and what follows from its numbers alone: the
// exact compound answer, the answer of someone who thinks growth is a straight
// line, and, for a question with choices, which choice is which. The content
// gives only the numbers and the words; nothing here trusts a typed answer.
//
// Five kinds, each one way that exponential growth is misjudged:
//   estimate  C grown at i a day, compounded, for n days: a number. Its place
//             between the straight-line answer C (1 + i n) (0) and the exact
//             one C (1 + i)^n (1) measures the pupil's growth bias.
//   compare   the same C, i, n: the straight-line amount is given, the compound
//             one is chosen among it, the exact one and an overshoot.
//   doubling  in how many days an amount doubles at i a day (ln 2 / ln(1 + i),
//             rounded), among the straight-line 1 / i and 2 / i.
//   wait      take `now` at once, or C growing at i compounded for n days.
//   debts     two debts of C: one simple at i, one compound at i2; which to pay
//             first when the other is left for n days.

#include <optional>
#include <string>
#include <vector>

#include "screenflow/Utility/DoublingTime.h"

namespace Quiz {

enum class ItemKind { Estimate, Compare, Doubling, Wait, Debts };

// What a choice stands for. `Right` is the exact answer, `Linear` the answer of
// straight-line thinking; an item is only a question when the two differ.
enum class ChoiceRole { Right, Linear, Other };

struct Choice {
  std::string text;
  ChoiceRole role = ChoiceRole::Other;
};

struct QuizItem {
  std::string id;  // unique across both forms' items of one kind and place
  ItemKind kind = ItemKind::Estimate;
  std::string question;         // placeholders filled: ready to show
  std::string explanation;      // shown after the answer, placeholders filled
  double capital = 0;           // C, in reais
  double rate = 0;              // i, a fraction a day (0.1 is 10 % ao dia)
  double rate2 = 0;             // debts: the compound debt's rate
  int days = 0;                 // n
  double now = 0;               // wait: the amount offered at once
  std::vector<Choice> choices;  // empty for an estimate

  // C (1 + i)^n; for a doubling item the days ln 2 / ln(1 + i); for two debts
  // the compound one after n days, C (1 + i2)^n.
  double Exact() const;
  // C (1 + i n) (for two debts the simple one), or for a doubling item 1 / i.
  double Linear() const;
  // The largest value an estimate's slider offers: well past the exact answer,
  // so that the slider's middle is no hint.
  double SliderMax() const;
  // Where `answer` falls between the straight-line answer (0) and the exact
  // one (1), held to [0, 1]: below the straight line is still fully linear, past
  // the exact answer is no more than exact. Only for an estimate.
  double Place(double answer) const;
  // The place of a choice: 1 for the right one, 0 for the straight-line one,
  // none for another (it says nothing of linear thinking).
  static std::optional<double> Place(ChoiceRole role);
  int RightChoice() const;  // index into `choices`, -1 for an estimate
};

const char* KindName(ItemKind kind);
std::optional<ItemKind> KindFromName(const std::string& name);

// "R$ 1.200,00", "7 dias": the way every screen of the game writes them (a rate
// in percent: Engine::Culture::Percent).
std::string Money(double value);
std::string Days(int days);
// Where a compound rate is shown: "a 10% ao dia, dobra em cerca de 7 dias".
using Core::Utility::DoublingLine;

}  // namespace Quiz
