#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/IO/SafeFile.h"
#include "game/Data/ContentError.h"
#include "game/Quiz/PupilSummary.h"
#include "game/Quiz/QuizAnswers.h"
#include "game/Quiz/QuizContent.h"
#include "game/Quiz/WonPrediction.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

using namespace Quiz;
using nlohmann::json;

namespace {

// The value after `days` of growth, one day at a time: the pupil's own way of
// working it out, kept apart from the formulas under test.
double GrowDayByDay(double capital, double rate, int days, bool compound) {
  double value = capital;
  for (int d = 0; d < days; ++d) value += (compound ? value : capital) * rate;
  return value;
}

int DaysToDouble(double rate) {
  double value = 1;
  int days = 0;
  while (value < 2) value += value * rate, ++days;
  return days;
}

// Two forms of four sound estimates, each with `item` as its fifth.
std::string WithItem(const json& item) {
  json root = json::parse(R"({"version": 1, "forms": []})");
  auto form = [&](const char* id) {
    json items = json::array();
    for (int i = 0; i < 4; ++i)
      items.push_back({{"id", "e" + std::to_string(i)},
                       {"kind", "estimate"},
                       {"capital", 100},
                       {"rate", 0.1},
                       {"days", 5},
                       {"question", "{C} a {i} por {n}?"},
                       {"explanation", "{exato}"}});
    return json{{"id", id}, {"items", items}};
  };
  json before = form("antes"), after = form("depois");
  before["items"].push_back(item);
  json same = item;
  after["items"].push_back(same);
  root["forms"] = {before, after};
  return root.dump();
}

}  // namespace

TEST(QuizTest, ShippedQuizAsksWhatItsNumbersAnswer) {
  QuizContent quiz = LoadQuiz(JUROS_CONTENT_DIR);
  const QuizForm* before = quiz.Form(QuizContent::kBefore);
  const QuizForm* after = quiz.Form(QuizContent::kAfter);
  ASSERT_TRUE(before && after);
  ASSERT_EQ(before->items.size(), after->items.size());
  for (const QuizForm* form : {before, after}) {
    for (const auto& item : form->items) {
      SCOPED_TRACE(form->id + "/" + item.id);
      EXPECT_EQ(item.question.find('{'), std::string::npos);
      switch (item.kind) {
        case ItemKind::Estimate:
        case ItemKind::Compare:
          EXPECT_NEAR(item.Exact(), GrowDayByDay(item.capital, item.rate, item.days, true), 1e-6);
          EXPECT_NEAR(item.Linear(), GrowDayByDay(item.capital, item.rate, item.days, false), 1e-6);
          break;
        case ItemKind::Doubling: {
          // The right choice names the day the amount has just about doubled.
          int days = DaysToDouble(item.rate);
          std::string right = item.choices[static_cast<std::size_t>(item.RightChoice())].text;
          EXPECT_TRUE(right.find(Days(days)) != std::string::npos ||
                      right.find(Days(days - 1)) != std::string::npos)
              << right;
          break;
        }
        case ItemKind::Wait: {
          double grown = GrowDayByDay(item.capital, item.rate, item.days, true);
          ASSERT_GT(grown, item.now);  // the shipped items all reward waiting
          std::string right = item.choices[static_cast<std::size_t>(item.RightChoice())].text;
          EXPECT_NE(right.find("Esperar"), std::string::npos);
          break;
        }
        case ItemKind::Debts: {
          double simple = GrowDayByDay(item.capital, item.rate, item.days, false);
          double compound = GrowDayByDay(item.capital, item.rate2, item.days, true);
          std::string right = item.choices[static_cast<std::size_t>(item.RightChoice())].text;
          EXPECT_NE(right.find(compound > simple ? "compostos" : "simples"), std::string::npos);
          break;
        }
      }
      if (item.kind != ItemKind::Estimate) {
        // Straight-line thinking has its own choice, and it is not the right one.
        int linear = 0;
        for (const auto& c : item.choices) linear += c.role == ChoiceRole::Linear ? 1 : 0;
        EXPECT_EQ(linear, 1);
      }
    }
  }
}

TEST(QuizTest, UnsoundItemsAreNamed) {
  struct Case {
    const char* what;
    json item;
    const char* problem;
  };
  json wait = {{"id", "w"},
               {"kind", "wait"},
               {"capital", 100},
               {"rate", 0.1},
               {"days", 5},
               {"now", 200},
               {"question", "{agora} ou {C}?"},
               {"explanation", "{exato}"},
               {"choices",
                {{{"text", "agora"}, {"means", "now"}},
                 {{"text", "esperar"}, {"means", "wait"}},
                 {{"text", "igual"}, {"means", "same"}}}}};
  json late = wait;
  late["now"] = 150;
  late["choices"][2]["means"] = "now";
  std::vector<Case> cases = {
      {"a rate out of range",
       {{"id", "r"}, {"kind", "doubling"}, {"rate", 2}, {"question", "q"}, {"explanation", "e"}},
       "\"rate\" must be a number from 0.01 to 1"},
      {"an unknown placeholder",
       {{"id", "p"},
        {"kind", "estimate"},
        {"capital", 100},
        {"rate", 0.1},
        {"days", 5},
        {"question", "{total}?"},
        {"explanation", "e"}},
       "unknown placeholder {total}"},
      {"one day cannot tell simple from compound",
       {{"id", "d"},
        {"kind", "estimate"},
        {"capital", 100},
        {"rate", 0.1},
        {"days", 1},
        {"question", "q"},
        {"explanation", "e"}},
       "too close"},
      {"straight-line thinking already right", wait, "cannot tell them apart"},
      {"a meaning twice", late, "one \"means\" of: now, wait, same"},
      {"an answer no pupil can estimate",
       {{"id", "b"},
        {"kind", "estimate"},
        {"capital", 10000},
        {"rate", 1},
        {"days", 30},
        {"question", "q"},
        {"explanation", "e"}},
       "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    QuizContent quiz = ParseQuiz(WithItem(c.item), "quiz.json", problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("form \"antes\""), std::string::npos) << problems[0];
  }
  // Forms that do not ask the same kinds in the same order are not parallel.
  json root = json::parse(WithItem(
      {{"id", "x"}, {"kind", "doubling"}, {"rate", 0.1}, {"question", "q"}, {"explanation", "e"}}));
  root["forms"][1]["items"][4]["kind"] = "estimate";
  root["forms"][1]["items"][4]["capital"] = 100;
  root["forms"][1]["items"][4]["days"] = 5;
  std::vector<std::string> problems;
  ParseQuiz(root.dump(), "quiz.json", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("same kinds of item"), std::string::npos) << problems[0];
}

TEST(QuizTest, AnEstimatesPlaceRunsFromTheStraightLineToTheExactValue) {
  QuizItem item;
  item.capital = 100, item.rate = 0.1, item.days = 10;  // 200 in a straight line, 259.37 exact
  EXPECT_DOUBLE_EQ(item.Place(200), 0);
  EXPECT_DOUBLE_EQ(item.Place(item.Exact()), 1);
  EXPECT_NEAR(item.Place(229.69), 0.5, 0.001);
  EXPECT_DOUBLE_EQ(item.Place(150), 0);   // below the line is no less than linear
  EXPECT_DOUBLE_EQ(item.Place(1000), 1);  // past the exact value is no more than exact
  EXPECT_TRUE(Answer(item, 259).right);
  EXPECT_FALSE(Answer(item, 240).right);
  EXPECT_GT(item.SliderMax(), item.Exact() * 1.5);
}

TEST(QuizTest, MoneyIsWrittenAsOnEveryScreen) {
  EXPECT_EQ(Money(1200), "R$ 1.200,00");
  EXPECT_EQ(Money(259.374246), "R$ 259,37");
  EXPECT_EQ(Money(0.5), "R$ 0,50");
  EXPECT_EQ(Money(1234567.891), "R$ 1.234.567,89");
  EXPECT_EQ(Money(999.999), "R$ 1.000,00");
}

TEST(QuizTest, AnswersKeepAcrossRunsAndABrokenFileIsKeptAside) {
  TempFolder data("quiz-answers");
  Engine::Application::SetPersistentDataPath(data.Path());
  QuizContent quiz = LoadQuiz(JUROS_CONTENT_DIR);
  const QuizForm& form = *quiz.Form(QuizContent::kBefore);

  QuizAnswers answers;
  FormRecord record{UtcNow(), false, {}};
  for (const auto& item : form.items)
    record.items.push_back(item.kind == ItemKind::Estimate
                               ? Answer(item, item.Linear())
                               : AnswerChoice(item, item.RightChoice()));
  answers.before = record;
  std::string id = answers.PupilId();
  answers.Save();

  std::string problem;
  QuizAnswers read = QuizAnswers::Load(&problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(read.pupil, id);
  ASSERT_TRUE(read.before);
  FormScore score = Score(*read.before);
  EXPECT_EQ(score.answered, static_cast<int>(form.items.size()));
  EXPECT_EQ(score.right, static_cast<int>(form.items.size()) - 2);  // the two estimates
  // Two straight-line estimates (0) and four right choices (1).
  EXPECT_NEAR(*score.bias, 4.0 / 6.0, 1e-9);

  data.Write("Quiz/answers.json", "{\"version\": 1, \"forms\": ");
  QuizAnswers broken = QuizAnswers::Load(&problem);
  EXPECT_FALSE(broken.before);
  EXPECT_NE(problem.find("kept as answers.json.broken-"), std::string::npos) << problem;
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(data / "Quiz"))
    kept += e.path().filename().string().rfind("answers.json.broken-", 0) == 0 ? 1 : 0;
  EXPECT_EQ(kept, 1);
}

// A full disk loses no answer: the answers stay the newest in memory, and the
// first read after the disk has room writes them.
TEST(QuizTest, AnswersAWriteFailedForStayUntilALaterReadWritesThem) {
  TempFolder data("quiz-full-disk");
  Engine::Application::SetPersistentDataPath(data.Path());
  QuizAnswers answers;
  answers.before = FormRecord{"2027-01-03T10:00:00Z", true, {}};
  answers.Save();  // the file as it was: the first form skipped
  answers.after = FormRecord{"2027-01-03T11:00:00Z", true, {}};
  {
    FileSizeLimit diskFull(8);
    EXPECT_THROW(answers.Save(), Engine::FileError);
    std::string problem;
    QuizAnswers read = QuizAnswers::Load(&problem);  // tried again, failing again
    EXPECT_TRUE(read.after) << "the answers the write failed for are still the newest";
    EXPECT_NE(problem.find("not written yet"), std::string::npos) << problem;
  }
  EXPECT_FALSE(
      QuizAnswers::FromText(Engine::SafeFile::ReadAll(data / "Quiz/answers.json", 1 << 20)).after);
  std::string problem;
  EXPECT_TRUE(QuizAnswers::Load(&problem).after);
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(
      QuizAnswers::FromText(Engine::SafeFile::ReadAll(data / "Quiz/answers.json", 1 << 20)).after)
      << "written now";
}

TEST(QuizTest, ASummaryCodeCarriesWhatThePupilSendsAndRefusesDamage) {
  TempFolder data("quiz-summary");
  Engine::Application::SetPersistentDataPath(data.Path());
  QuizAnswers answers;
  answers.before = FormRecord{"2027-01-03T10:00:00Z",
                              false,
                              {ItemAnswer{"estimativa", ItemKind::Estimate, 230.0, {}, 0.5, false},
                               ItemAnswer{"dobrar", ItemKind::Doubling, {}, 1, 0.0, false}}};
  answers.after = FormRecord{"2027-01-03T11:00:00Z", true, {}};
  answers.predictions = {{"2027-01-03T10:30:00Z", 4, true, ChoiceRole::Right, true},
                         {"2027-01-03T10:40:00Z", 5, true, ChoiceRole::Linear, false}};
  std::vector<std::string> ids = {"estimativa", "comparar", "dobrar"};

  PupilSummary named = SummaryOf(answers, {{1, 20.5}, {2, 31.25}}, 12, ids, "Zé Éfe");
  PupilSummary back = PupilSummary::FromCode(named.Code());
  EXPECT_EQ(back.name, "Zé Éfe");
  EXPECT_EQ(back.pupil, answers.pupil);
  EXPECT_EQ(back.levels, 12);
  ASSERT_EQ(back.won.size(), 2u);
  EXPECT_DOUBLE_EQ(back.won[1].second, 31.3);  // tenths of a second
  ASSERT_TRUE(back.before && back.after);
  EXPECT_EQ(back.before->places, (std::vector<std::optional<double>>{0.5, std::nullopt, 0.0}));
  EXPECT_EQ(back.before->answered, (std::vector<bool>{true, false, true}));
  // Statements only for what was answered: two items and two levels; and the predictions.
  EXPECT_EQ(back.XapiStatements("https://escola.example/alunos").size(), 5u);
  EXPECT_TRUE(back.after->skipped);
  EXPECT_EQ(back.predictions, 2);
  EXPECT_EQ(back.predictionsRight, 1);

  PupilSummary anonymous = SummaryOf(answers, {}, 12, ids, "");
  EXPECT_EQ(PupilSummary::FromCode(anonymous.Code()).name, "");
  EXPECT_EQ(anonymous.Text().find("Zé"), std::string::npos);

  // Pasted among other words, with a full stop after one of them, and a damaged third.
  std::string damaged = named.Code();
  damaged[12] = damaged[12] == 'A' ? 'B' : 'A';
  std::string pasted =
      "Oi, professora! " + named.Text() + "\nE o meu: " + anonymous.Code() + ".\nOutro: " + damaged;
  std::vector<std::string> problems;
  auto found = PupilSummary::FindCodes(pasted, problems);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "Zé Éfe");
  EXPECT_EQ(found[1].name, "");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("damaged"), std::string::npos);

  EXPECT_THROW(PupilSummary::FromCode("JUROS9.abc.00000000"), std::runtime_error);
}

TEST(QuizTest, TheWonPanelsPredictionFollowsTheContractsOwnRule) {
  struct Case {
    bool compound;
    double value, initial;
    std::vector<std::string> choices;  // rising
    std::string right;
  };
  // At 10 % a day, five more days.
  for (const Case& c : {Case{true, 100, 40, {"R$ 150,00", "R$ 161,05", "R$ 200,00"}, "R$ 161,05"},
                        Case{false, 100, 50, {"R$ 125,00", "R$ 150,00", "R$ 161,05"}, "R$ 125,00"},
                        // Not grown yet: the value's own interest is the right answer, not a slip.
                        Case{false, 60, 60, {"R$ 90,00", "R$ 96,63", "R$ 120,00"}, "R$ 90,00"}}) {
    SCOPED_TRACE(c.compound ? "compound" : "simple");
    Prediction p = MakePrediction(c.value, c.initial, 0.1, c.compound, 5);
    std::vector<std::string> texts;
    std::string right;
    for (const auto& choice : p.choices) {
      texts.push_back(choice.text);
      if (choice.role == ChoiceRole::Right) right = choice.text;
    }
    EXPECT_EQ(texts, c.choices);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(Money(p.Right()), c.right);
    EXPECT_EQ(Money(GrowDayByDay(c.compound ? c.value : c.initial, 0.1, 5, c.compound) +
                    (c.compound ? 0 : c.value - c.initial)),
              c.right);
  }
  EXPECT_EQ(DoublingLine(0.1), "a 10% ao dia, dobra em cerca de 7 dias");
  EXPECT_EQ(DoublingLine(0.05), "a 5% ao dia, dobra em cerca de 14 dias");
  EXPECT_EQ(DoublingLine(1.0), "a 100% ao dia, dobra em cerca de 1 dia");
}
