#include "game/Quiz/QuizItem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Culture.h"

namespace Quiz {

double QuizItem::Exact() const {
  if (kind == ItemKind::Doubling) return std::log(2.0) / std::log1p(rate);
  if (kind == ItemKind::Debts) return capital * std::pow(1.0 + rate2, days);
  return capital * std::pow(1.0 + rate, days);
}

double QuizItem::Linear() const {
  if (kind == ItemKind::Doubling) return 1.0 / rate;
  return capital * (1.0 + rate * days);
}

double QuizItem::SliderMax() const {
  // Twice the exact answer, rounded up to a round number of reais: the exact
  // and the straight-line answers both sit well inside, neither at the middle.
  double top = 2.0 * Exact();
  double step = std::pow(10.0, std::floor(std::log10(top)));
  return std::ceil(top / step) * step;
}

double QuizItem::Place(double answer) const {
  double linear = Linear(), exact = Exact();
  if (!(exact > linear)) return 1.0;
  return std::clamp((answer - linear) / (exact - linear), 0.0, 1.0);
}

std::optional<double> QuizItem::Place(ChoiceRole role) {
  switch (role) {
    case ChoiceRole::Right:
      return 1.0;
    case ChoiceRole::Linear:
      return 0.0;
    case ChoiceRole::Other:
      return std::nullopt;
  }
  return std::nullopt;
}

int QuizItem::RightChoice() const {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].role == ChoiceRole::Right) return static_cast<int>(i);
  return -1;
}

namespace {
constexpr struct {
  ItemKind kind;
  const char* name;
} kKinds[] = {{ItemKind::Estimate, "estimate"},
              {ItemKind::Compare, "compare"},
              {ItemKind::Doubling, "doubling"},
              {ItemKind::Wait, "wait"},
              {ItemKind::Debts, "debts"}};
}  // namespace

const char* KindName(ItemKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

std::optional<ItemKind> KindFromName(const std::string& name) {
  for (const auto& k : kKinds)
    if (name == k.name) return k.kind;
  return std::nullopt;
}

std::string Money(double value) {
  // Rounded to the cent first, so that the text is the formula's value to
  // the cent.
  return Engine::Culture::Money(std::round(value * 100.0) / 100.0, Engine::NumberCulture::PtBR);
}

std::string Days(int days) {
  return std::to_string(days) + (days == 1 ? " dia" : " dias");
}

}  // namespace Quiz
