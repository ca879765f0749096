// Every popup opened from the main menu through scripted play
// (`juros play --script`), on the shipped content, the way a pupil and a
// teacher press their way in: the row below "Jogar" and the side panel, each
// popup closed by its button or by Escape, with a picture of each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/LinkedContent.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// Pictures go straight into this folder, and each run's data into a subfolder named after the run.
// The two tests share it, so picture names must differ between them.
fs::path Out() {
  return fs::path(JUROS_TEST_OUTPUT) / "menu-popups";
}

// Gives one whole script line, newline included, so it can be joined between other steps. The path
// stands unquoted up to the end of the line.
std::string Shot(const std::string& name) {
  return "shot " + (Out() / (name + ".png")).string() + "\n";
}

// The first run's two screens (terms, name) to the main menu, then `steps`.
ToolRun Play(const std::string& name, const std::string& steps) {
  fs::path data = Out() / name;
  fs::remove_all(data);
  fs::create_directories(data);
  std::ofstream(data / "steps.txt") << "expect-scene TermsAndPrivacy\n"
                                       "tap Li e aceito os termos de uso e a política de "
                                       "privacidade\n"
                                       "tap Continuar\n"
                                       "expect-scene Login\n"
                                       "tap Nome...\n"
                                       "type Ana\n"
                                       "tap Idade...\n"
                                       "type 12\n"
                                       "tap Continuar\n"
                                       "expect-scene Quiz\n"
                                       "tap Pular\n"
                                       "expect-scene MainMenu\n"
                                    << steps;
  // The shipped content with its outside addresses set, as a school's copy has them.
  return Juros("play --headless --seed 7 --content '" + LinkedContent("menu-" + name).string() +
               "' --data-dir '" + (data / "data").string() + "' --script '" +
               (data / "steps.txt").string() + "'");
}

}  // namespace

TEST(MenuPopupsScript, APupilOpensTheStudentAreaSharingAndTheSettingsFromTheMenu) {
  ToolRun run =
      Play("pupil", Shot("main-menu") +
                        // The student area greets by name and pages through its lessons.
                        "tap Área do estudante\n"
                        "expect Olá, Ana! Área do estudante\n"
                        "expect A dívida dia a dia\n"
                        "wait 4\n" +
                        Shot("student") +
                        "tap Next\n"
                        "expect Reta ou curva?\n"
                        "tap 2\n"
                        "expect Exemplo resolvido\n"
                        "wait 8\n" +
                        Shot("student-example") +
                        "tap O assunto\n"
                        "expect O assunto: juros simples e compostos\n" +
                        Shot("student-subject") +
                        "tap Voltar às aulas\n"
                        "tap Close\n"
                        // Sharing: a message, the guide's link, the copy said.
                        "tap Compartilhar\n"
                        "expect O texto que será compartilhado:\n"
                        "tap Digite uma mensagem...\n"
                        "type Oi, turma!\n"
                        "tap Guide Box\n"
                        "expect Oi, turma! - Baixe agora o RED: https://escola.example.org/juros/"
                        " - Acesse o Guia do Professor em:\n" +
                        Shot("share") +
                        "tap Compartilhar\n"
                        "expect copia\n"  // copied, or said how to copy it by hand
                        + Shot("share-copied") +
                        "tap OK\n"
                        "key Escape\n"
                        // The side panel's switches show what the settings changed,
                        // at a pupil's pace (each move done before the next).
                        "tap Menu\n"
                        "expect Música ligada\n"
                        "wait 1\n"
                        "tap Fechar\n"
                        "wait 1\n"
                        "tap Configurações\n"
                        "wait 1\n"
                        "tap Música\n"
                        "wait 1\n"
                        "tap Close\n"
                        "wait 1\n"
                        "tap Menu\n"
                        "wait 1\n"
                        "expect Música desligada\n"
                        "expect Sons ligados\n"
                        "tap Música\n"
                        "expect Música ligada\n"
                        "tap Fechar\n"
                        "wait 1\n"
                        // The settings: switches, more games and back, brightness.
                        "tap Configurações\n"
                        "expect Configurações\n"
                        "tap Música\n" +
                        Shot("settings") +
                        "tap Mais jogos\n"
                        "expect Veja outros jogos educativos\n" +
                        Shot("more-games") +
                        "tap Voltar\n"
                        "tap Brilho\n"
                        "expect Brilho da tela\n" +
                        Shot("brightness") +
                        "tap OK\n"
                        "tap Close\n"
                        "expect-scene MainMenu\n"
                        "tap Jogar\n"
                        "expect-scene LevelSelection\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(MenuPopupsScript, ATeacherOpensTheTeacherAreaAndTheSidePanelsPopups) {
  ToolRun run = Play("teacher",
                     "tap Área do professor\n"
                     "expect Boas-vindas, professor(a)!\n" +
                         Shot("teacher") +
                         "tap Guia do professor\n"
                         "# the guide ships with the game and opens inside it\n"
                         "tap Abrir o guia\n"
                         "expect Plano de aula (duas aulas de 50 minutos)\n" +
                         Shot("guide") +
                         "key Escape\n"
                         "tap O RED em sala de aula\n"
                         "expect Antes de jogar, pergunte\n"
                         "tap Sobre o RED\n"
                         "expect nunca envia o nome do estudante\n" +
                         Shot("about") +
                         "tap Close\n"
                         "tap Competências e habilidades (BNCC)\n"
                         "expect Competências BNCC\n"
                         "expect Competência geral 2\n" +
                         Shot("bncc") +
                         "tap Habilidades\n"
                         "expect EF07MA02\n"
                         "tap Next\n"
                         "expect EF09MA05\n"
                         "tap Next\n"
                         "expect EM13MAT203\n"
                         "tap Next\n"
                         "expect EM13MAT303\n" +
                         Shot("bncc-last-skill") +
                         "key Escape\n"
                         "key Escape\n"
                         "expect-scene MainMenu\n"
                         // The side panel's popups.
                         "tap Menu\n"
                         "tap Mais jogos\n"
                         "expect Veja outros jogos educativos\n"
                         "tap Voltar\n"
                         "tap Quem fez o jogo\n"
                         "expect estúdio Marlune\n" +
                         Shot("maker") +
                         "tap Site do estúdio\n"
                         "expect Deseja continuar?\n"
                         "key Escape\n"
                         "tap Close\n"
                         "tap Nosso parceiro\n"
                         "expect foi feito para a ORU\n" +
                         Shot("partner") +
                         "tap Close\n"
                         "tap Brilho da tela\n"
                         "expect Arraste para deixar a tela mais clara\n"
                         "tap OK\n" +
                         Shot("side-panel") + "tap Fechar\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

// The shipped content leaves the outside addresses unset: no share button, no
// more-games entry, no link button leading nowhere; the guide still opens, the
// partner's page has its own title.
TEST(MenuPopupsScript, UnsetAddressesHideTheirButtons) {
  fs::path data = Out() / "unset";
  fs::remove_all(data);
  fs::create_directories(data);
  // On the shipped content: the first run to the menu, then `steps` (named `name`).
  auto play = [&](const std::string& name, const std::string& steps) {
    std::ofstream(data / (name + ".txt")) << "tap Li e aceito os termos de uso e a política de "
                                             "privacidade\n"
                                             "tap Continuar\n"
                                             "tap Pular\n"
                                             "expect-scene Quiz\n"
                                             "tap Pular\n"
                                             "expect-scene MainMenu\n"
                                          << steps;
    return Juros("play --headless --seed 7 --content '" + std::string(JUROS_CONTENT_DIR) +
                 "' --data-dir '" + (data / name).string() + "' --script '" +
                 (data / (name + ".txt")).string() + "'");
  };
  ToolRun run = play("shown",
                     "tap Área do professor\n"
                     "tap Guia do professor\n"
                     "tap Abrir o guia\n"
                     "expect Perguntas para discutir\n"
                     "key Escape\n"
                     "key Escape\n"
                     "tap Menu\n"
                     "tap Nosso parceiro\n"
                     "expect Nosso parceiro\n" +
                         Shot("partner-unset"));
  EXPECT_EQ(run.status, 0) << run.err;
  // Nothing is named for a link that is not set.
  ToolRun share = play("share", "tap Compartilhar\n");
  EXPECT_NE(share.err.find("no visible control is labelled \"Compartilhar\""), std::string::npos)
      << share.err;
  ToolRun partner = play("partner", "tap Menu\ntap Nosso parceiro\ntap Conheça a ORU\n");
  EXPECT_NE(partner.err.find("no visible control is labelled \"Conheça a ORU\""), std::string::npos)
      << partner.err;
}

// The profile under the settings: the name and the age changed (the age keeps
// its digits only, the name shows its limit), then starting over after a
// question, with the old profile and progress kept aside in the data folder.
TEST(MenuPopupsScript, APupilChangesTheNameAndAgeAndStartsOver) {
  ToolRun run = Play("profile",
                     "tap Configurações\n"
                     "tap Perfil\n"
                     "expect 3/24\n"
                     "tap Ana\n"
                     "key Backspace\n"
                     "key Backspace\n"
                     "key Backspace\n"
                     "type Bia Souza\n"
                     "expect 9/24\n"
                     "tap 12\n"
                     "key Backspace\n"
                     "key Backspace\n"
                     "type 1a3\n" +
                         Shot("profile") +
                         "tap Salvar\n"
                         "expect Perfil salvo.\n"
                         "tap OK\n"
                         "key Escape\n"
                         "key Escape\n"
                         "expect Olá, Bia Souza!\n"
                         "tap Configurações\n"
                         "tap Perfil\n"
                         "expect 13\n"
                         "tap Começar de novo\n"
                         "expect Começar de novo? O jogo volta ao início\n" +
                         Shot("start-over-question") +
                         "tap Não\n"
                         "expect Perfil\n"
                         "tap Começar de novo\n"
                         "tap Sim\n"
                         "expect-scene TermsAndPrivacy\n"
                         "tap Li e aceito os termos de uso e a política de privacidade\n"
                         "tap Continuar\n"
                         "expect-scene Login\n"
                         // A new pupil: the growth quiz is asked again.
                         "tap Pular\n"
                         "expect-scene Quiz\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The old profile and quiz answers are kept beside the new ones, renamed.
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(Out() / "profile" / "data"))
    if (entry.path().filename().string().rfind("player.data.reset-", 0) == 0) ++kept;
  EXPECT_EQ(kept, 1);
  int keptAnswers = 0;
  for (const auto& entry : fs::directory_iterator(Out() / "profile" / "data" / "Quiz"))
    if (entry.path().filename().string().rfind("answers.json.reset-", 0) == 0) ++keptAnswers;
  EXPECT_EQ(keptAnswers, 1);
}
