#include "game/Quiz/QuizContent.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Core/Culture.h"
#include "engine/Platform/RegularFile.h"
#include "game/Data/ContentError.h"

namespace Quiz {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 256 * 1024;
constexpr std::size_t kMinItems = 5, kMaxItems = 6;
// Numbers a pupil of 12 to 17 can reason about without a calculator.
constexpr double kMaxCapital = 10000, kMaxRate = 1.0, kMaxAnswer = 100000;
constexpr int kMaxDays = 30;

std::string Round(double days) {
  return Days(static_cast<int>(std::lround(days)));
}

// The texts' placeholders, filled from the item's own numbers.
std::map<std::string, std::string> Placeholders(const QuizItem& item) {
  std::map<std::string, std::string> values = {
      {"C", Money(item.capital)},
      {"i", Engine::Culture::Percent(item.rate, Engine::NumberCulture::PtBR)},
      {"i2", Engine::Culture::Percent(item.rate2, Engine::NumberCulture::PtBR)},
      {"n", Days(item.days)},
      {"agora", Money(item.now)},
  };
  if (item.kind == ItemKind::Doubling) {
    values["linear"] = Round(item.Linear());
    values["exato"] = values["dobra"] = Round(item.Exact());
  } else {
    values["linear"] = Money(item.Linear());
    values["exato"] = Money(item.Exact());
    double doubling = std::log(2.0) / std::log1p(item.rate);
    values["dobra"] = Round(doubling);
  }
  return values;
}

// `text` with every {name} replaced; an unknown or unclosed one is a problem.
bool Fill(std::string_view text, const std::map<std::string, std::string>& values, std::string& out,
          std::string& problem) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) {
      problem = "a \"{\" is never closed";
      return false;
    }
    std::string name(text.substr(i + 1, close - i - 1));
    auto it = values.find(name);
    if (it == values.end()) {
      problem = "unknown placeholder {" + name + "}";
      return false;
    }
    out += it->second;
    i = close;
  }
  return true;
}

class Parser {
 public:
  Parser(std::string label, std::vector<std::string>& problems)
      : m_label(std::move(label)), m_problems(problems) {}

  QuizContent Parse(std::string_view text) {
    QuizContent content;
    json root;
    try {
      root = json::parse(text);
    } catch (const json::exception& e) {
      Problem("", "", std::string("is not JSON (") + e.what() + ")");
      return content;
    }
    if (!root.is_object() || root.value("version", json()) != json(1)) {
      Problem("", "", "must be an object with \"version\": 1");
      return content;
    }
    const json& forms = root.value("forms", json());
    if (!forms.is_array()) {
      Problem("", "", "has no \"forms\" list");
      return content;
    }
    std::size_t before = m_problems.size();
    for (const json& f : forms) {
      QuizForm form;
      if (ParseForm(f, form)) content.forms.push_back(std::move(form));
    }
    // A form with an unsound item is already named; that it then lacks is no
    // second problem.
    if (m_problems.size() == before) CheckForms(content);
    return content;
  }

 private:
  void Problem(const std::string& form, const std::string& item, const std::string& what) {
    std::string where = m_label;
    if (!form.empty()) where += ": form \"" + form + "\"";
    if (!item.empty()) where += ", item \"" + item + "\"";
    m_problems.push_back(where + ": " + what);
  }

  bool ParseForm(const json& f, QuizForm& form) {
    if (!f.is_object() || !f.contains("id") || !f["id"].is_string()) {
      Problem("", "", "a form without a text \"id\"");
      return false;
    }
    form.id = f["id"].get<std::string>();
    const json& items = f.value("items", json());
    if (!items.is_array()) {
      Problem(form.id, "", "has no \"items\" list");
      return false;
    }
    if (items.size() < kMinItems || items.size() > kMaxItems)
      Problem(form.id, "",
              "has " + std::to_string(items.size()) + " items; a form has " +
                  std::to_string(kMinItems) + " or " + std::to_string(kMaxItems));
    bool sound = items.size() >= kMinItems && items.size() <= kMaxItems;
    std::set<std::string> ids;
    for (const json& i : items) {
      QuizItem item;
      if (!ParseItem(form.id, i, item)) {
        sound = false;
        continue;
      }
      if (!ids.insert(item.id).second) {
        Problem(form.id, item.id, "the id is used twice in this form");
        sound = false;
      }
      form.items.push_back(std::move(item));
    }
    return sound;
  }

  // A number field within [low, high]; a problem otherwise.
  bool Number(const std::string& form, const std::string& id, const json& i, const char* key,
              double low, double high, double& out) {
    const json& v = i.value(key, json());
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < low ||
        v.get<double>() > high) {
      Problem(form, id,
              std::string("\"") + key + "\" must be a number from " + Plain(low) + " to " +
                  Plain(high));
      return false;
    }
    out = v.get<double>();
    return true;
  }
  static std::string Plain(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  bool ParseItem(const std::string& form, const json& i, QuizItem& item) {
    if (!i.is_object() || !i.contains("id") || !i["id"].is_string() ||
        i["id"].get<std::string>().empty()) {
      Problem(form, "", "an item without a text \"id\"");
      return false;
    }
    item.id = i["id"].get<std::string>();
    auto kind = KindFromName(i.value("kind", std::string()));
    if (!kind) {
      Problem(form, item.id, "\"kind\" must be one of estimate, compare, doubling, wait, debts");
      return false;
    }
    item.kind = *kind;
    double days = 0;
    bool ok = Number(form, item.id, i, "rate", 0.01, kMaxRate, item.rate);
    if (item.kind != ItemKind::Doubling) {
      ok = Number(form, item.id, i, "capital", 1, kMaxCapital, item.capital) && ok;
      ok = Number(form, item.id, i, "days", 1, kMaxDays, days) && ok;
      if (ok && days != std::floor(days)) {
        Problem(form, item.id, "\"days\" must be a whole number");
        ok = false;
      }
      item.days = static_cast<int>(days);
    }
    if (item.kind == ItemKind::Wait)
      ok = Number(form, item.id, i, "now", 1, kMaxAnswer, item.now) && ok;
    if (item.kind == ItemKind::Debts)
      ok = Number(form, item.id, i, "rate2", 0.01, kMaxRate, item.rate2) && ok;
    if (!ok) return false;
    if (item.kind != ItemKind::Doubling && item.Exact() > kMaxAnswer) {
      Problem(form, item.id,
              "its exact answer " + Money(item.Exact()) +
                  " is too large to estimate without a calculator");
      return false;
    }
    auto values = Placeholders(item);
    std::string problem;
    for (auto [key, out] :
         {std::pair{"question", &item.question}, std::pair{"explanation", &item.explanation}}) {
      const json& t = i.value(key, json());
      if (!t.is_string() || t.get<std::string>().empty()) {
        Problem(form, item.id, std::string("has no \"") + key + "\" text");
        return false;
      }
      if (!Fill(t.get<std::string>(), values, *out, problem)) {
        Problem(form, item.id, std::string("\"") + key + "\": " + problem);
        return false;
      }
    }
    return MakeChoices(form, i, item, values);
  }

  bool MakeChoices(const std::string& form, const json& i, QuizItem& item,
                   const std::map<std::string, std::string>& values) {
    switch (item.kind) {
      case ItemKind::Estimate:
        if (item.Exact() - item.Linear() < 0.05 * item.Exact()) {
          Problem(form, item.id,
                  "the straight-line answer " + Money(item.Linear()) +
                      " is too close to the exact " + Money(item.Exact()) + " to tell them apart");
          return false;
        }
        return true;
      case ItemKind::Compare: {
        // The straight-line amount, the exact one and an overshoot (the
        // straight-line interest counted twice), lowest first.
        double exact = item.Exact(), linear = item.Linear();
        double over = item.capital + 2.0 * (linear - item.capital);
        item.choices = {{Money(linear), ChoiceRole::Linear},
                        {Money(exact), ChoiceRole::Right},
                        {Money(over), ChoiceRole::Other}};
        return Distinct(form, item, exact, linear, over, 0.01);
      }
      case ItemKind::Doubling: {
        double exact = std::round(item.Exact()), linear = std::round(item.Linear());
        double twice = std::round(2.0 * item.Linear());
        item.choices = {{"Cerca de " + Days(static_cast<int>(exact)), ChoiceRole::Right},
                        {"Cerca de " + Days(static_cast<int>(linear)), ChoiceRole::Linear},
                        {"Cerca de " + Days(static_cast<int>(twice)), ChoiceRole::Other}};
        return Distinct(form, item, exact, linear, twice, 1.0);
      }
      case ItemKind::Wait:
        return NamedChoices(form, i, item, values, {"now", "wait", "same"},
                            Compare(item.Exact(), item.now), Compare(item.Linear(), item.now));
      case ItemKind::Debts: {
        // Which debt grows more in the days it is left: the exact rule says
        // the larger value after n days; straight-line thinking compares rates.
        double simple = item.Linear(), compound = item.Exact();
        std::string right = compound > simple ? "compound" : "simple";
        std::string linear = item.rate2 > item.rate ? "compound" : "simple";
        if (std::fabs(compound - simple) < 0.01) right = "none";
        return NamedChoices(form, i, item, values, {"simple", "compound"}, right, linear);
      }
    }
    return false;
  }

  // "wait" when waiting gives more than `now`, "now" when less, "same" when equal to the cent.
  static std::string Compare(double grown, double now) {
    if (std::fabs(grown - now) < 0.005) return "same";
    return grown > now ? "wait" : "now";
  }

  bool Distinct(const std::string& form, QuizItem& item, double a, double b, double c,
                double apart) {
    if (std::fabs(a - b) < apart || std::fabs(a - c) < apart || std::fabs(b - c) < apart) {
      Problem(form, item.id, "the right, the straight-line and the third answer are not distinct");
      return false;
    }
    std::stable_sort(
        item.choices.begin(), item.choices.end(),
        [&](const Choice& x, const Choice& y) { return Value(item, x) < Value(item, y); });
    return true;
  }
  static double Value(const QuizItem& item, const Choice& c) {
    bool doubling = item.kind == ItemKind::Doubling;
    double linear = doubling ? std::round(item.Linear()) : item.Linear();
    double exact = doubling ? std::round(item.Exact()) : item.Exact();
    double other = doubling ? std::round(2.0 * item.Linear())
                            : item.capital + 2.0 * (item.Linear() - item.capital);
    return c.role == ChoiceRole::Right ? exact : c.role == ChoiceRole::Linear ? linear : other;
  }

  // Choices written in the file, each saying what it means; which one is
  // right and which one straight-line thinking picks comes from the numbers.
  bool NamedChoices(const std::string& form, const json& i, QuizItem& item,
                    const std::map<std::string, std::string>& values,
                    const std::vector<std::string>& meanings, const std::string& right,
                    const std::string& linear) {
    if (right == linear) {
      Problem(form, item.id,
              "straight-line thinking gives the right answer (\"" + right +
                  "\"): the question cannot tell them apart");
      return false;
    }
    if (std::find(meanings.begin(), meanings.end(), right) == meanings.end()) {
      Problem(form, item.id, "no choice can be right for these numbers");
      return false;
    }
    const json& list = i.value("choices", json());
    if (!list.is_array() || list.size() != meanings.size()) {
      Problem(form, item.id, "needs " + std::to_string(meanings.size()) + " \"choices\"");
      return false;
    }
    std::set<std::string> seen;
    for (const json& c : list) {
      std::string means = c.is_object() ? c.value("means", std::string()) : std::string();
      std::string text = c.is_object() ? c.value("text", std::string()) : std::string();
      if (std::find(meanings.begin(), meanings.end(), means) == meanings.end() ||
          !seen.insert(means).second || text.empty()) {
        std::string all;
        for (const auto& m : meanings) all += (all.empty() ? "" : ", ") + m;
        Problem(form, item.id, "each choice needs a \"text\" and one \"means\" of: " + all);
        return false;
      }
      Choice choice;
      std::string problem;
      if (!Fill(text, values, choice.text, problem)) {
        Problem(form, item.id, "a choice: " + problem);
        return false;
      }
      choice.role = means == right    ? ChoiceRole::Right
                    : means == linear ? ChoiceRole::Linear
                                      : ChoiceRole::Other;
      item.choices.push_back(std::move(choice));
    }
    return true;
  }

  // Both forms there, parallel: the same kinds in the same order.
  void CheckForms(const QuizContent& content) {
    const QuizForm* before = content.Form(QuizContent::kBefore);
    const QuizForm* after = content.Form(QuizContent::kAfter);
    if (!before || !after) {
      Problem("", "", "needs the two forms \"antes\" and \"depois\"");
      return;
    }
    std::vector<ItemKind> a, b;
    for (const auto& i : before->items) a.push_back(i.kind);
    for (const auto& i : after->items) b.push_back(i.kind);
    if (a != b)
      Problem("", "",
              "the forms \"antes\" and \"depois\" must ask the same kinds of item in the "
              "same order");
  }

  std::string m_label;
  std::vector<std::string>& m_problems;
};

}  // namespace

const QuizForm* QuizContent::Form(std::string_view id) const {
  for (const auto& form : forms)
    if (form.id == id) return &form;
  return nullptr;
}

QuizContent ParseQuiz(std::string_view text, const std::string& label,
                      std::vector<std::string>& problems) {
  return Parser(label, problems).Parse(text);
}

QuizContent LoadQuiz(const std::filesystem::path& contentFolder) {
  auto file = contentFolder / QuizContent::kFolder / QuizContent::kFile;
  std::vector<std::string> problems;
  QuizContent content;
  try {
    content = ParseQuiz(Engine::ReadRegularFile(file, kMaxFileBytes), file.string(), problems);
  } catch (const Engine::FileReadError& e) {
    problems.push_back(e.what());
  }
  if (!problems.empty()) {
    std::string all;
    for (const auto& p : problems) all += (all.empty() ? "" : "\n") + p;
    throw Data::ContentError(all);
  }
  return content;
}

}  // namespace Quiz
