#include "app/QuizStats.h"

#include <iostream>
#include <map>
#include <optional>

#include "engine/Core/Culture.h"
#include "engine/Core/Resources.h"
#include "engine/Platform/RegularFile.h"
#include "game/Data/Levels/LevelListJson.h"
#include "game/Quiz/PupilSummary.h"
#include "game/Quiz/QuizAnswers.h"
#include "game/Quiz/QuizContent.h"

namespace Juros::App {
namespace {

using nlohmann::json;
using Quiz::FormRecord;
using Quiz::PupilSummary;
using Quiz::QuizAnswers;

constexpr std::size_t kMaxSummaryFileBytes = 4u << 20;
constexpr const char* kCurveLegend =
    "Curva: onde a resposta cai entre a linha reta (0) e o valor exato dos juros compostos (1).";

std::string Curve(std::optional<double> place) {
  return place ? Engine::Culture::Fixed(*place, 2, Engine::NumberCulture::PtBR) : "-";
}

// `text` padded with blanks to `width` letters (a UTF-8 letter counts once).
std::string Pad(const std::string& text, std::size_t width) {
  std::size_t letters = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++letters;
  return text + std::string(letters < width ? width - letters : 0, ' ');
}

std::vector<std::string> ItemIds() {
  std::string problem;
  auto ids = Quiz::QuizItemIds(Engine::Resources::ContentRoot(), problem);
  if (!problem.empty()) std::cerr << "juros stats: " << problem << "\n";
  return ids;
}

int LevelCount() {
  auto lists = Engine::Resources::LoadAllText("Levels");
  if (lists.empty() || !lists.front().problem.empty()) return 0;
  try {
    return static_cast<int>(Data::Levels::LevelListJson::Parse(lists.front().text).levels.size());
  } catch (const std::exception&) {
    return 0;
  }
}

QuizAnswers ReadAnswers() {
  std::string problem;
  QuizAnswers answers = QuizAnswers::Load(&problem);
  if (!problem.empty()) std::cerr << "juros stats: " << problem << "\n";
  return answers;
}

const Quiz::ItemAnswer* Find(const std::optional<FormRecord>& form, const std::string& id) {
  if (!form) return nullptr;
  for (const auto& a : form->items)
    if (a.id == id) return &a;
  return nullptr;
}

std::string Cell(const std::optional<FormRecord>& form, const std::string& id) {
  if (!form) return "-";
  if (form->skipped) return "pulado";
  const Quiz::ItemAnswer* a = Find(form, id);
  if (!a || (!a->value && !a->choice)) return "sem resposta";
  return std::string(a->right ? "certa" : "errada") +
         (a->place ? ", curva " + Curve(a->place) : "");
}

std::string FormLine(const std::optional<FormRecord>& form) {
  if (!form) return "ainda não respondido";
  if (form->skipped) return "pulado";
  Quiz::FormScore s = Quiz::Score(*form);
  return std::to_string(s.right) + " de " + std::to_string(s.items) + " certas, curva " +
         Curve(s.bias);
}

json FormJson(const std::optional<FormRecord>& form) {
  if (!form) return nullptr;
  Quiz::FormScore s = Quiz::Score(*form);
  json answers = json::array();
  for (const auto& a : form->items) {
    json item = {{"id", a.id}, {"kind", Quiz::KindName(a.kind)}};
    item["value"] = a.value ? json(*a.value) : json(nullptr);
    item["choice"] = a.choice ? json(*a.choice) : json(nullptr);
    item["place"] = a.place ? json(*a.place) : json(nullptr);
    item["right"] = a.right;
    answers.push_back(std::move(item));
  }
  return {{"at", form->at},
          {"skipped", form->skipped},
          {"items", s.items},
          {"answered", s.answered},
          {"right", s.right},
          {"curve", s.bias ? json(*s.bias) : json(nullptr)},
          {"answers", std::move(answers)}};
}

PupilSummary MySummary(const Arguments& args, const BestTimes& best) {
  std::vector<std::string> problems;
  PupilSummary summary =
      Quiz::DeviceSummary(best, LevelCount(), ItemIds(), args.Get("--name").value_or(""), problems);
  for (const auto& p : problems) std::cerr << "juros stats: " << p << "\n";
  return summary;
}

}  // namespace

void PrintQuizTable(std::ostream& out) {
  QuizAnswers answers = ReadAnswers();
  if (!answers.before && !answers.after && answers.predictions.empty()) {
    out << "\nQuestionário: ainda não respondido.\n";
    return;
  }
  out << "\nQuestionário antes das fases: " << FormLine(answers.before) << "\n"
      << "Questionário depois das fases: " << FormLine(answers.after) << "\n";
  std::vector<std::string> ids = ItemIds();
  if (!ids.empty() && (answers.before || answers.after)) {
    out << "\n" << Pad("Questão", 18) << Pad("Antes", 22) << "Depois\n";
    for (const auto& id : ids)
      out << Pad(id, 18) << Pad(Cell(answers.before, id), 22) << Cell(answers.after, id) << "\n";
    out << kCurveLegend << "\n";
  }
  if (!answers.predictions.empty()) {
    int right = 0;
    for (const auto& p : answers.predictions) right += p.right ? 1 : 0;
    out << "Previsões no fim das fases: " << right << " de " << answers.predictions.size()
        << " certas.\n";
  }
}

json QuizJson() {
  QuizAnswers answers = ReadAnswers();
  int right = 0;
  for (const auto& p : answers.predictions) right += p.right ? 1 : 0;
  return {{"before", FormJson(answers.before)},
          {"after", FormJson(answers.after)},
          {"predictions", {{"right", right}, {"total", answers.predictions.size()}}}};
}

int PrintSummary(const Arguments& args, const BestTimes& best) {
  PupilSummary summary = MySummary(args, best);
  if (args.Has("--xapi")) {
    std::string home = args.Get("--home-page").value_or("https://juros.invalid/alunos");
    std::cout << summary.XapiStatements(home).dump(2) << "\n";
  } else {
    std::cout << summary.Text();
  }
  return 0;
}

int PrintClass(const Arguments& args) {
  if (args.positional.empty())
    throw UsageError("--class needs the files of the pupils' summaries: stats --class FILE...");
  std::vector<PupilSummary> pupils;
  std::vector<std::string> problems;
  for (const auto& file : args.positional) {
    std::string text;
    try {
      text = Engine::ReadRegularFile(file, kMaxSummaryFileBytes);
    } catch (const Engine::FileReadError& e) {
      problems.push_back(e.what());
      continue;
    }
    std::vector<std::string> found;
    auto read = PupilSummary::FindCodes(text, found);
    for (const auto& p : found) problems.push_back(file + ": " + p);
    if (read.empty() && found.empty()) problems.push_back(file + ": no pupil's code in it");
    pupils.insert(pupils.end(), read.begin(), read.end());
  }
  // A pupil who sent twice counts once, with the newest summary.
  std::map<std::string, PupilSummary> byPupil;
  for (auto& p : pupils) {
    auto it = byPupil.find(p.pupil);
    if (it == byPupil.end() || it->second.made <= p.made) byPupil[p.pupil] = p;
  }
  for (const auto& p : problems) std::cerr << "juros stats: " << p << "\n";
  if (byPupil.empty()) {
    std::cerr << "juros stats: nenhum código de aluno pôde ser lido\n";
    return 1;
  }
  std::cout << "Turma: " << byPupil.size() << (byPupil.size() == 1 ? " aluno" : " alunos") << "\n\n"
            << Pad("Aluno", 22) << Pad("Fases", 8) << Pad("Antes", 18) << "Depois\n";
  auto form = [](const std::optional<Quiz::SummaryForm>& f) -> std::string {
    if (!f) return "-";
    if (f->skipped) return "pulado";
    return std::to_string(f->Right()) + "/" + std::to_string(f->places.size()) + " curva " +
           Curve(f->Bias());
  };
  std::vector<std::string> items;
  for (const auto& [id, p] : byPupil) {
    std::string who = p.name.empty() ? "aluno " + p.pupil : p.name;
    std::cout << Pad(who, 22)
              << Pad(std::to_string(p.won.size()) + "/" + std::to_string(p.levels), 8)
              << Pad(form(p.before), 18) << form(p.after) << "\n";
    if (p.items.size() > items.size()) items = p.items;
  }
  // Per item and for the class, the mean place of the answers that have one.
  auto mean = [&](bool after, std::optional<std::size_t> item) -> std::optional<double> {
    double sum = 0;
    int n = 0;
    for (const auto& [id, p] : byPupil) {
      const auto& f = after ? p.after : p.before;
      if (!f || f->skipped) continue;
      for (std::size_t i = 0; i < f->places.size(); ++i)
        if ((!item || *item == i) && f->places[i]) sum += *f->places[i], ++n;
    }
    if (n == 0) return std::nullopt;
    return sum / n;
  };
  std::cout << "\n" << Pad("Questão", 22) << Pad("Antes", 10) << "Depois\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    std::cout << Pad(items[i], 22) << Pad(Curve(mean(false, i)), 10) << Curve(mean(true, i))
              << "\n";
  std::cout << Pad("Turma", 22) << Pad(Curve(mean(false, std::nullopt)), 10)
            << Curve(mean(true, std::nullopt)) << "\n"
            << kCurveLegend << "\n";
  return 0;
}

}  // namespace Juros::App
