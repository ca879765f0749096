// The growth quiz as a pupil meets it: after the name on the first run
// (answered, or skipped with "Pular"), and after the last level is won, with
// the right value and why after each answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

const char* const kToTheQuiz =
    "tap Li e aceito os termos de uso e a política de privacidade\n"
    "tap Continuar\n"
    "tap Pular\n"
    "expect-scene Quiz\n"
    "expect Pergunta 1 de 6\n";

ToolRun Play(const TempFolder& folder, const std::string& steps) {
  fs::path script = folder / "steps.txt";
  std::ofstream(script) << steps;
  return Juros("play --headless --no-tutorial --seed 3 --data-dir '" + (folder / "data").string() +
               "' --script '" + script.string() + "'");
}

nlohmann::json Answers(const TempFolder& folder) {
  std::ifstream in(folder / "data" / "Quiz" / "answers.json");
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(QuizFlow, TheFirstRunAsksTheQuizBeforeTheLevelsAndKeepsTheAnswers) {
  TempFolder folder("quiz-first-run");
  ToolRun run = Play(folder, std::string(kToTheQuiz) +
                                 // The slider starts at the capital; two steps up.
                                 "expect R$ 102,00\n"
                                 "tap +\n"
                                 "expect R$ 108,00\n"
                                 "tap Confirmar\n"
                                 // No answer is shown before the levels.
                                 "expect Pergunta 2 de 6\n"
                                 "tap R$ 130,00\n"
                                 "expect Pergunta 3 de 6\n"
                                 "tap Cerca de 7 dias\n"
                                 "tap Tanto faz: dá o mesmo\n"
                                 "tap A de juros simples, a 10% ao dia\n"
                                 "expect Pergunta 6 de 6\n"
                                 "tap Confirmar\n"
                                 "expect-scene MainMenu\n");
  ASSERT_EQ(run.status, 0) << run.err;
  auto before = Answers(folder)["forms"]["antes"];
  EXPECT_FALSE(before["skipped"].get<bool>());
  ASSERT_EQ(before["items"].size(), 6u);
  // Straight-line answers where the question offered one: place 0; the doubling time right.
  EXPECT_EQ(before["items"][1]["place"], 0.0);
  EXPECT_EQ(before["items"][2]["right"], true);
  EXPECT_EQ(before["items"][3]["place"], 0.0);
  EXPECT_EQ(before["items"][4]["place"], 0.0);
  EXPECT_DOUBLE_EQ(before["items"][0]["value"].get<double>(), 108.0);

  // The next start goes to the main menu: the quiz is not asked twice.
  ToolRun again = Play(folder, "expect-scene MainMenu\n");
  EXPECT_EQ(again.status, 0) << again.err;
  ToolRun stats = Juros("stats --data-dir '" + (folder / "data").string() + "'");
  EXPECT_NE(stats.out.find("Questionário antes das fases: 1 de 6 certas"), std::string::npos)
      << stats.out;
}

// By keyboard alone: each question starts where its answer is given, the
// arrows move the estimate's slider, and Enter answers.
TEST(QuizFlow, TheQuizIsAnsweredByKeyboardAlone) {
  TempFolder folder("quiz-keyboard");
  ToolRun run = Play(folder, std::string(kToTheQuiz) +
                                 "expect R$ 102,00\n"
                                 "key right\n"
                                 "expect R$ 132,00\n"
                                 "key left\n"
                                 "key left\n"
                                 "expect R$ 72,00\n"
                                 "key down\n"  // to "Confirmar", below the slider
                                 "key enter\n"
                                 "expect Pergunta 2 de 6\n"
                                 "key enter\n"  // the first choice
                                 "expect Pergunta 3 de 6\n");
  ASSERT_EQ(run.status, 0) << run.err;
}

TEST(QuizFlow, PularSkipsTheQuizAndSaysSo) {
  TempFolder folder("quiz-skipped");
  ToolRun run = Play(folder, std::string(kToTheQuiz) + "tap Pular\nexpect-scene MainMenu\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Answers(folder)["forms"]["antes"]["skipped"].get<bool>());
}

TEST(QuizFlow, AfterTheLastLevelTheSecondFormShowsWhatIsRightAndWhy) {
  TempFolder folder("quiz-after");
  nlohmann::json scores;
  for (int level = 0; level < 12; ++level) scores[std::to_string(level)] = 30.0 + level;
  folder.Write("data/Persistence/save.json",
               nlohmann::json{{"Persistence.CompletedLevelStore, Juros.Game", scores}}.dump());
  ToolRun run = Play(folder, std::string(kToTheQuiz) +
                                 "tap Pular\n"
                                 "expect-scene MainMenu\n"
                                 "tap Jogar\n"
                                 "expect-scene Quiz\n"
                                 "expect Depois das fases\n"
                                 "tap Confirmar\n"
                                 "expect Você respondeu R$ 198,00.\n"
                                 "expect o contrato vale R$ 428,72\n"
                                 "tap Continuar\n"
                                 "tap R$ 345,60\n"
                                 "expect Certo!\n"
                                 "tap Continuar\n"
                                 "expect Pergunta 3 de 6\n"
                                 "tap Pular\n"
                                 "expect-scene LevelSelection\n");
  ASSERT_EQ(run.status, 0) << run.err;
  auto after = Answers(folder)["forms"]["depois"];
  EXPECT_FALSE(after["skipped"].get<bool>());
  EXPECT_EQ(after["items"][1]["right"], true);
  EXPECT_FALSE(after["items"][2].contains("choice"));  // left when "Pular" was tapped
}

// The won panel asks first: what a collected contract would be worth after five
// more days; the answer is kept with the quiz's, then the table shows.
TEST(QuizFlow, TheWonPanelAsksForAPredictionBeforeItsTable) {
  TempFolder folder("quiz-prediction");
  fs::path script = folder / "steps.txt";
  std::ofstream(script) << "expect-scene GameScene\n"
                           "tap Pular tutorial\n"
                           "tilt 0.6 0 12\n"
                           "expect Antes da tabela: uma previsão\n"
                           // R$ 60,00 at 10 % a day, simple: R$ 6,00 a day.
                           "tap R$ 96,63\n"
                           "expect Não é esse.\n"
                           "expect então em 5 dias o contrato vale R$ 90,00\n"
                           "tap Ver a tabela\n"
                           "expect Dívida paga!\n";
  ToolRun run = Juros("play --headless --seed 7 --level 1 --content '" +
                      (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" +
                      (folder / "data").string() + "' --script '" + script.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  auto predictions = Answers(folder)["predictions"];
  ASSERT_EQ(predictions.size(), 1u);
  EXPECT_EQ(predictions[0]["level"], 1);
  EXPECT_EQ(predictions[0]["right"], false);
  EXPECT_EQ(predictions[0]["compound"], false);
}

// "Enviar ao professor" asks first whether the name goes in; with no share
// sheet and no clipboard (headless) the pupil is told that nothing was sent.
TEST(QuizFlow, SendingTheSummaryAsksAboutTheNameAndSaysWhatHappened) {
  TempFolder folder("quiz-send");
  ToolRun run = Play(folder,
                     "tap Li e aceito os termos de uso e a política de privacidade\n"
                     "tap Continuar\n"
                     "tap Nome...\n"
                     "type Zé Éfe\n"
                     "tap Idade...\n"
                     "type 13\n"
                     "tap Continuar\n"
                     "expect-scene Quiz\n"
                     "tap Pular\n"
                     "tap Área do estudante\n"
                     "tap Enviar ao professor\n"
                     "expect Colocar o seu nome (Zé Éfe) no resumo para o professor?\n"
                     "tap Não\n"
                     "expect Não foi possível copiar o resumo neste aparelho.\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // The summary made its id, kept for the next one.
  EXPECT_EQ(Answers(folder)["pupil"].get<std::string>().size(), 8u);
}
