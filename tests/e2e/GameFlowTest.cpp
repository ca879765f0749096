// The whole game through `juros play --script`: the first run from the start-up
// screen through the terms, the name and age, the main menu, the level
// selection and its contracts modal to a level won by tilt and back; a second
// start straight to the main menu; the pause menu's actions; Escape on every
// screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

fs::path Out(const std::string& name) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "flow" / name;
  fs::create_directories(dir);
  return dir;
}

// Runs `steps` on the small test content with the data folder `data`.
ToolRun Play(const fs::path& data, const std::string& name, const std::string& steps) {
  fs::path dir = Out(name);
  std::ofstream(dir / "steps.txt") << steps;
  return Juros("play --headless --seed 7 --content '" +
               (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" +
               data.string() + "' --script '" + (dir / "steps.txt").string() + "'");
}

std::string Shot(const std::string& file) {
  return "shot " + (fs::path(JUROS_TEST_OUTPUT) / "flow" / file).string() + "\n";
}

}  // namespace

TEST(GameFlow, FirstRunToAWonLevelAndASecondStartStraightToTheMenu) {
  fs::path data = Out("first-run") / "data";
  fs::remove_all(data);
  ToolRun first = Play(data, "first-run",
                       "expect-scene TermsAndPrivacy\n" + Shot("terms.png") +
                           "# continue does nothing before the terms are accepted\n"
                           "tap Continuar\n"
                           "wait 0.2\n"
                           "expect-scene TermsAndPrivacy\n"
                           "tap Li e aceito os termos de uso e a política de privacidade\n"
                           "tap Continuar\n"
                           "expect-scene Login\n"
                           "tap Pular\n"
                           "expect-scene MainMenu\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // Skipping ended the first run: the next start opens the main menu.
  fs::remove_all(data);
  ToolRun run = Play(data, "first-run",
                     "expect-scene TermsAndPrivacy\n"
                     "tap Li e aceito os termos de uso e a política de privacidade\n"
                     "tap Continuar\n"
                     "expect-scene Login\n"
                     "tap Nome...\n"
                     "type Ana\n"
                     "tap Idade...\n"
                     "type 11\n" +
                         Shot("login.png") +
                         "tap Continuar\n"
                         "expect-scene MainMenu\n"
                         "expect Olá, Ana!\n" +
                         Shot("main-menu.png") +
                         "tap Jogar\n"
                         "expect-scene LevelSelection\n" +
                         Shot("level-selection-new.png") +
                         "tap 1\n"
                         "expect Fase 1 - Dívida inicial: $ 100,00\n"
                         "expect Simples A\n"
                         "expect Após 10 passos\n" +
                         Shot("contracts-modal.png") +
                         "tap Jogar\n"
                         "expect-scene GameScene\n"
                         "expect Nível 1\n"
                         "tap Pular tutorial\n"
                         "wait 0.5\n"
                         "tilt 0.6 0 12\n"
                         "expect Dívida paga!\n"
                         "tap Continuar\n"
                         "expect-scene LevelSelection\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ToolRun again = Play(data, "second-start",
                       "expect-scene MainMenu\n"
                       "expect Olá, Ana!\n");
  EXPECT_EQ(again.status, 0) << again.err;
}

TEST(GameFlow, ThePauseMenuPausesRestartsSwitchesAndLeaves) {
  fs::path data = Out("pause") / "data";
  fs::remove_all(data);
  const std::string toLevel =
      "tap Li e aceito os termos de uso e a política de privacidade\n"
      "tap Continuar\n"
      "tap Pular\n"
      "tap Jogar\n"
      "tap 1\n"
      "tap Jogar\n"
      "expect-scene GameScene\n"
      "tap Pular tutorial\n"
      "wait 0.5\n";
  ToolRun run = Play(data, "pause",
                     toLevel +
                         "# the button opens it; Escape closes it\n"
                         "tap Pausa\n"
                         "expect Sair do nível\n" +
                         Shot("pause-menu.png") +
                         "key Escape\n"
                         "wait 1\n"
                         "tap Pausa\n"
                         "tap Música\n"
                         "expect Música desligada\n"
                         "tap Sons\n"
                         "expect Sons desligados\n"
                         "tap Música\n"
                         "expect Música ligada\n"
                         "tap Reiniciar\n"
                         "expect Tem certeza que deseja reiniciar esse nível?\n"
                         "tap Não\n"
                         "wait 1\n"
                         "expect Sair do nível\n"
                         "tap Reiniciar\n"
                         "tap Sim\n"
                         "expect-scene GameScene\n"
                         "expect Dia: 1\n"
                         "key Escape\n"
                         "tap Sair do nível\n"
                         "expect Tem certeza que deseja sair desse nível?\n"
                         "key Escape\n"
                         "wait 1\n"
                         "tap Sair do nível\n"
                         "tap Sim\n"
                         "expect-scene MainMenu\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(GameFlow, EscapeOnEveryScreen) {
  fs::path data = Out("escape") / "data";
  fs::remove_all(data);
  ToolRun run = Play(data, "escape",
                     "expect-scene TermsAndPrivacy\n"
                     "key Escape\n"
                     "wait 0.5\n"
                     "expect-scene TermsAndPrivacy\n"
                     "tap Li e aceito os termos de uso e a política de privacidade\n"
                     "tap Continuar\n"
                     "expect-scene Login\n"
                     "key Escape\n"
                     "expect-scene TermsAndPrivacy\n"
                     "tap Li e aceito os termos de uso e a política de privacidade\n"
                     "tap Continuar\n"
                     "tap Pular\n"
                     "expect-scene MainMenu\n"
                     "tap Menu\n"
                     "expect Música ligada\n"
                     "key Back\n"
                     "wait 1\n"
                     "tap Jogar\n"
                     "expect-scene LevelSelection\n"
                     "tap 1\n"
                     "expect Contratos da fase\n"
                     "key Escape\n"
                     "wait 0.5\n"
                     "expect-scene LevelSelection\n"
                     "key Escape\n"
                     "expect-scene MainMenu\n");
  EXPECT_EQ(run.status, 0) << run.err;
}
