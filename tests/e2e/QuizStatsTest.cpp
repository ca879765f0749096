#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

// A pupil's kept answers: the two estimates of each form at the given places
// (the first item's value straight-line, or exact), nothing else answered.
std::string Answers(const std::string& pupil, double before, double after) {
  nlohmann::json form = {
      {"at", "2027-01-03T10:00:00Z"}, {"skipped", false}, {"items", nlohmann::json::array()}};
  auto with = [&](double place) {
    nlohmann::json f = form;
    f["items"].push_back({{"id", "estimativa"},
                          {"kind", "estimate"},
                          {"value", 1},
                          {"place", place},
                          {"right", place == 1}});
    f["items"].push_back({{"id", "estimativa-longa"},
                          {"kind", "estimate"},
                          {"value", 1},
                          {"place", place},
                          {"right", place == 1}});
    return f;
  };
  return nlohmann::json{{"version", 1},
                        {"pupil", pupil},
                        {"forms", {{"antes", with(before)}, {"depois", with(after)}}},
                        {"predictions", nlohmann::json::array()}}
      .dump();
}

}  // namespace

TEST(QuizStatsTest, ATeacherReadsTheClassFromThePupilsSummaries) {
  TempFolder work("quiz-class");
  work.Write("ana/Quiz/answers.json", Answers("0000000a", 0, 1));
  work.Write("bia/Quiz/answers.json", Answers("0000000b", 0.5, 0.5));

  ToolRun ana = Juros("stats --data-dir '" + (work / "ana").string() + "' --summary --name 'Ana'");
  ASSERT_EQ(ana.status, 0) << ana.err;
  EXPECT_NE(ana.out.find("Juros: resumo de Ana"), std::string::npos) << ana.out;
  EXPECT_NE(ana.out.find("Código para o professor: JUROS1."), std::string::npos) << ana.out;
  ToolRun bia = Juros("stats --data-dir '" + (work / "bia").string() + "' --summary");
  ASSERT_EQ(bia.status, 0) << bia.err;
  EXPECT_NE(bia.out.find("resumo de um aluno"), std::string::npos) << bia.out;

  // Bia's sent twice in one message, and a file with a damaged code.
  work.Write("received/ana.txt", ana.out);
  work.Write("received/bia.txt", "Professora, meu resumo:\n" + bia.out + "\nde novo:\n" + bia.out);
  std::string damaged = ana.out;
  damaged[damaged.find("JUROS1.") + 10] ^= 1;
  work.Write("received/broken.txt", damaged);

  ToolRun klass = Juros("stats --class '" + (work / "received/ana.txt").string() + "' '" +
                        (work / "received/bia.txt").string() + "' '" +
                        (work / "received/broken.txt").string() + "'");
  ASSERT_EQ(klass.status, 0) << klass.err;
  EXPECT_NE(klass.out.find("Turma: 2 alunos"), std::string::npos) << klass.out;
  EXPECT_NE(klass.out.find("Ana"), std::string::npos) << klass.out;
  EXPECT_NE(klass.out.find("aluno 0000000b"), std::string::npos) << klass.out;
  EXPECT_NE(klass.err.find("broken.txt: the code is damaged"), std::string::npos) << klass.err;
  // Per item and for the class: before (0 + 0.5) / 2, after (1 + 0.5) / 2.
  bool classLine = false;
  for (const auto& line : klass.Lines())
    if (line.rfind("Turma ", 0) == 0) {
      classLine = true;
      EXPECT_NE(line.find("0,25"), std::string::npos) << line;
      EXPECT_NE(line.find("0,75"), std::string::npos) << line;
    }
  EXPECT_TRUE(classLine) << klass.out;

  ToolRun none = Juros("stats --class '" + (work / "received/broken.txt").string() + "'");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("nenhum código de aluno pôde ser lido"), std::string::npos) << none.err;
}

TEST(QuizStatsTest, StatsShowTheQuizBeforeAndAfter) {
  TempFolder data("quiz-stats");
  data.Write("Quiz/answers.json", Answers("0000000c", 0, 1));
  ToolRun table = Juros("stats --data-dir '" + data.Path().string() + "'");
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("Questionário antes das fases: 0 de 2 certas, curva 0,00"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("Questionário depois das fases: 2 de 2 certas, curva 1,00"),
            std::string::npos)
      << table.out;
  ToolRun json = Juros("stats --data-dir '" + data.Path().string() + "' --json");
  ASSERT_EQ(json.status, 0) << json.err;
  auto out = nlohmann::json::parse(json.out);
  EXPECT_EQ(out["quiz"]["before"]["curve"], 0.0);
  EXPECT_EQ(out["quiz"]["after"]["curve"], 1.0);
  EXPECT_EQ(out["quiz"]["after"]["answers"].size(), 2u);
}
