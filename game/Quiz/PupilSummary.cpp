#include "game/Quiz/PupilSummary.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/Core/Culture.h"
#include "game/Data/ContentError.h"
#include "game/Quiz/QuizAnswers.h"
#include "game/Quiz/QuizContent.h"
#include "screenflow/SaveSystem/Encryption/Base64.h"

namespace Quiz {
namespace {

using nlohmann::json;
using Base64 = Core::SaveSystem::Encryption::Base64;

constexpr std::size_t kMaxCodeBytes = 8192;
constexpr int kMaxLevels = 1000, kMaxItems = 20;

std::string ToBase64Url(std::string_view bytes) {
  std::string text = Base64::Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return text;
}

std::string FromBase64Url(std::string_view text) {
  std::string standard(text);
  for (char& c : standard) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (standard.size() % 4 != 0) standard += '=';
  return Base64::Decode(standard);
}

std::string Hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

bool IsCodeLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

// An item goes in the code as null when it was not answered, else as [place,
// right] with the place in whole percents (0 to 100, or null).
json FormToJson(const SummaryForm& form) {
  json items = json::array();
  for (std::size_t i = 0; i < form.places.size(); ++i) {
    if (!form.answered[i]) {
      items.push_back(nullptr);
      continue;
    }
    items.push_back({form.places[i] ? json(std::lround(*form.places[i] * 100)) : json(nullptr),
                     form.right[i] ? 1 : 0});
  }
  return {form.skipped ? 1 : 0, std::move(items)};
}

SummaryForm FormFromJson(const json& j, std::size_t items) {
  if (!j.is_array() || j.size() != 2 || !j[1].is_array() || j[1].size() > items)
    throw std::runtime_error("a quiz form is not [skipped, items]");
  SummaryForm form;
  form.skipped = j[0].get<int>() != 0;
  for (const auto& item : j[1]) {
    form.answered.push_back(!item.is_null());
    if (item.is_null()) {
      form.places.push_back(std::nullopt);
      form.right.push_back(false);
      continue;
    }
    if (!item.is_array() || item.size() != 2)
      throw std::runtime_error("a quiz item is not [place, right]");
    if (item[0].is_null()) {
      form.places.push_back(std::nullopt);
    } else {
      int place = item[0].get<int>();
      if (place < 0 || place > 100) throw std::runtime_error("a quiz place is outside 0 to 100");
      form.places.push_back(place / 100.0);
    }
    form.right.push_back(item[1].get<int>() != 0);
  }
  return form;
}

std::string Percent100(std::optional<double> place) {
  return place ? Engine::Culture::Fixed(*place, 2, Engine::NumberCulture::PtBR) : "-";
}

}  // namespace

int SummaryForm::Right() const {
  int n = 0;
  for (bool r : right) n += r ? 1 : 0;
  return n;
}

std::optional<double> SummaryForm::Bias() const {
  double sum = 0;
  int n = 0;
  for (const auto& p : places)
    if (p) {
      sum += *p;
      ++n;
    }
  if (n == 0) return std::nullopt;
  return sum / n;
}

std::uint32_t Crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string PupilSummary::Code() const {
  json won = json::array();
  for (const auto& [level, time] : this->won) won.push_back({level, std::round(time * 10) / 10});
  json j = {{"v", kVersion},
            {"id", pupil},
            {"t", made},
            {"l", levels},
            {"w", std::move(won)},
            {"k", items},
            {"p", {predictionsRight, predictions}}};
  if (!name.empty()) j["n"] = name;
  if (before) j["b"] = FormToJson(*before);
  if (after) j["a"] = FormToJson(*after);
  std::string text = j.dump();
  return kPrefix + ToBase64Url(text) + "." + Hex8(Crc32(text));
}

PupilSummary PupilSummary::FromCode(std::string_view code) {
  std::string_view prefix = kPrefix;
  if (code.substr(0, prefix.size()) != prefix)
    throw std::runtime_error("not a pupil's code (it does not start with " + std::string(prefix) +
                             ")");
  if (code.size() > kMaxCodeBytes) throw std::runtime_error("the code is too long");
  std::string_view body = code.substr(prefix.size());
  std::size_t dot = body.rfind('.');
  if (dot == std::string_view::npos) throw std::runtime_error("the code has no check digits");
  std::string text;
  try {
    text = FromBase64Url(body.substr(0, dot));
  } catch (const std::exception&) {
    throw std::runtime_error("the code is damaged (it is not Base64url)");
  }
  if (Hex8(Crc32(text)) != body.substr(dot + 1))
    throw std::runtime_error("the code is damaged (its check digits do not match)");
  PupilSummary s;
  try {
    json j = json::parse(text);
    int version = j.at("v").get<int>();
    if (version != kVersion)
      throw std::runtime_error("the code is of version " + std::to_string(version) +
                               "; this reader knows version " + std::to_string(kVersion));
    s.pupil = j.at("id").get<std::string>();
    s.made = j.at("t").get<std::string>();
    s.levels = j.at("l").get<int>();
    if (s.levels < 0 || s.levels > kMaxLevels) throw std::runtime_error("levels out of range");
    for (const auto& w : j.at("w")) {
      int level = w.at(0).get<int>();
      double time = w.at(1).get<double>();
      if (level < 1 || level > s.levels || !std::isfinite(time) || time < 0)
        throw std::runtime_error("a won level out of range");
      s.won.emplace_back(level, time);
    }
    s.items = j.at("k").get<std::vector<std::string>>();
    if (s.items.size() > kMaxItems) throw std::runtime_error("too many quiz items");
    const auto& p = j.at("p");
    s.predictionsRight = p.at(0).get<int>();
    s.predictions = p.at(1).get<int>();
    if (s.predictionsRight < 0 || s.predictions < s.predictionsRight)
      throw std::runtime_error("predictions out of range");
    s.name = j.value("n", std::string());
    if (j.contains("b")) s.before = FormFromJson(j["b"], s.items.size());
    if (j.contains("a")) s.after = FormFromJson(j["a"], s.items.size());
  } catch (const json::exception& e) {
    throw std::runtime_error(std::string("the code's content is not a summary (") + e.what() + ")");
  }
  return s;
}

std::vector<PupilSummary> PupilSummary::FindCodes(std::string_view text,
                                                  std::vector<std::string>& problems) {
  std::vector<PupilSummary> found;
  std::string_view prefix = kPrefix;
  for (std::size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    std::size_t end = at + prefix.size();
    while (end < text.size() && IsCodeLetter(text[end])) ++end;
    std::string_view code = text.substr(at, end - at);
    while (!code.empty() && code.back() == '.') code.remove_suffix(1);  // a sentence's full stop
    try {
      found.push_back(FromCode(code));
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
  }
  return found;
}

std::string PupilSummary::Text() const {
  std::string text =
      "Juros: resumo " + (name.empty() ? std::string("de um aluno") : "de " + name) + "\n";
  text += "Fases vencidas: " + std::to_string(won.size()) + " de " + std::to_string(levels) + "\n";
  auto form = [&](const char* label, const std::optional<SummaryForm>& f) {
    text += label;
    if (!f) {
      text += "ainda não respondido\n";
    } else if (f->skipped) {
      text += "pulado\n";
    } else {
      text += std::to_string(f->Right()) + " de " + std::to_string(f->places.size()) +
              " certas, curva " + Percent100(f->Bias()) + " (0 linha reta, 1 exato)\n";
    }
  };
  form("Questionário antes das fases: ", before);
  form("Questionário depois das fases: ", after);
  if (predictions > 0)
    text += "Previsões: " + std::to_string(predictionsRight) + " de " +
            std::to_string(predictions) + " certas\n";
  text += "Código para o professor: " + Code() + "\n";
  return text;
}

namespace {
SummaryForm SummaryFormOf(const FormRecord& record, const std::vector<std::string>& itemIds) {
  SummaryForm form;
  form.skipped = record.skipped;
  // In the quiz's order; an item the record lacks counts as not answered.
  for (const auto& id : itemIds) {
    const ItemAnswer* found = nullptr;
    for (const auto& a : record.items)
      if (a.id == id) found = &a;
    form.answered.push_back(found && (found->value || found->choice));
    form.places.push_back(found ? found->place : std::nullopt);
    form.right.push_back(found && found->right);
  }
  return form;
}
}  // namespace

PupilSummary SummaryOf(QuizAnswers& answers, const std::vector<std::pair<int, double>>& bestTimes,
                       int levels, const std::vector<std::string>& itemIds,
                       const std::string& name) {
  PupilSummary s;
  s.pupil = answers.PupilId();
  s.name = name;
  s.made = UtcNow();
  s.levels = levels;
  s.won = bestTimes;
  s.items = itemIds;
  if (answers.before) s.before = SummaryFormOf(*answers.before, itemIds);
  if (answers.after) s.after = SummaryFormOf(*answers.after, itemIds);
  for (const auto& p : answers.predictions) {
    ++s.predictions;
    s.predictionsRight += p.right ? 1 : 0;
  }
  return s;
}

std::vector<std::string> QuizItemIds(const std::filesystem::path& contentRoot,
                                     std::string& problem) {
  std::vector<std::string> ids;
  try {
    QuizContent quiz = LoadQuiz(contentRoot);
    for (const auto& item : quiz.Form(QuizContent::kBefore)->items) ids.push_back(item.id);
  } catch (const Data::ContentError& e) {
    problem = std::string("the quiz of the content cannot be read: ") + e.what();
  }
  return ids;
}

PupilSummary DeviceSummary(const std::vector<std::pair<int, double>>& bestTimes, int levels,
                           const std::vector<std::string>& itemIds, const std::string& name,
                           std::vector<std::string>& problems) {
  std::string problem;
  QuizAnswers answers = QuizAnswers::Load(&problem);
  if (!problem.empty()) problems.push_back(problem);
  bool hadId = !answers.pupil.empty();
  PupilSummary summary = SummaryOf(answers, bestTimes, levels, itemIds, name);
  if (!hadId) {
    try {
      answers.Save();  // the id is the pupil's for good
    } catch (const std::exception& e) {
      problems.push_back(std::string("the pupil's id could not be kept (") + e.what() + ")");
    }
  }
  return summary;
}

nlohmann::json PupilSummary::XapiStatements(const std::string& homePage) const {
  json statements = json::array();
  json actor = {{"objectType", "Agent"}, {"account", {{"homePage", homePage}, {"name", pupil}}}};
  if (!name.empty()) actor["name"] = name;
  const std::string base = homePage + (homePage.empty() || homePage.back() == '/' ? "" : "/");
  auto statement = [&](const std::string& verb, const std::string& verbName, json object,
                       json result) {
    json s = {
        {"actor", actor},
        {"verb",
         {{"id", "http://adlnet.gov/expapi/verbs/" + verb}, {"display", {{"pt-BR", verbName}}}}},
        {"object", std::move(object)},
        {"result", std::move(result)},
        {"timestamp", made}};
    statements.push_back(std::move(s));
  };
  auto forms = {std::pair{"antes", &before}, std::pair{"depois", &after}};
  for (auto [formId, form] : forms) {
    if (!*form || (*form)->skipped) continue;
    for (std::size_t i = 0; i < (*form)->places.size() && i < items.size(); ++i) {
      if (!(*form)->answered[i]) continue;
      json object = {
          {"objectType", "Activity"},
          {"id", base + "quiz/" + formId + "/" + items[i]},
          {"definition",
           {{"type", "http://adlnet.gov/expapi/activities/cmi.interaction"},
            {"name", {{"pt-BR", std::string("Questionário ") + formId + ": " + items[i]}}}}}};
      json result = {{"success", static_cast<bool>((*form)->right[i])}};
      if ((*form)->places[i]) result["score"] = {{"scaled", *(*form)->places[i]}};
      statement("answered", "respondeu", std::move(object), std::move(result));
    }
  }
  for (const auto& [level, seconds] : won) {
    json object = {{"objectType", "Activity"},
                   {"id", base + "level/" + std::to_string(level)},
                   {"definition",
                    {{"type", "http://adlnet.gov/expapi/activities/simulation"},
                     {"name", {{"pt-BR", "Fase " + std::to_string(level)}}}}}};
    json result = {
        {"success", true},
        {"completion", true},
        {"duration",
         "PT" + Engine::Culture::Fixed(seconds, 1, Engine::NumberCulture::Invariant) + "S"}};
    statement("completed", "concluiu", std::move(object), std::move(result));
  }
  if (predictions > 0) {
    json object = {{"objectType", "Activity"},
                   {"id", base + "predictions"},
                   {"definition",
                    {{"type", "http://adlnet.gov/expapi/activities/assessment"},
                     {"name", {{"pt-BR", "Previsões no fim das fases"}}}}}};
    json result = {{"score",
                    {{"raw", predictionsRight},
                     {"min", 0},
                     {"max", predictions},
                     {"scaled", static_cast<double>(predictionsRight) / predictions}}}};
    statement("scored", "pontuou", std::move(object), std::move(result));
  }
  return statements;
}

}  // namespace Quiz
