// The whole game through `juros play --script`: the first run from the start-up
// screen through the terms, the name and age, the main menu, the level
// selection and its contracts modal to a level won by tilt and back; a second
// start straight to the main menu; the pause menu's actions; Escape on every
// screen.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/TempFolder.h"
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

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const kToTheMenu =
    "tap Li e aceito os termos de uso e a política de privacidade\n"
    "tap Continuar\n"
    "tap Pular\n"
    "expect-scene Quiz\n"
    "tap Pular\n"
    "expect-scene MainMenu\n";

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
                           "expect-scene Quiz\n"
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
                         "expect Fase 1 - Dívida inicial: R$ 100,00\n"
                         "expect Simples A\n"
                         "expect Após 10 dias\n" +
                         Shot("contracts-modal.png") +
                         "tap Jogar\n"
                         "expect-scene GameScene\n"
                         "expect Fase 1\n"
                         "tap Pular tutorial\n"
                         "wait 0.5\n"
                         "tilt 0.6 0 12\n"
                         "expect Antes da tabela: uma previsão\n"
                         "tap Pular\n"
                         "expect Dívida paga!\n"
                         "tap Continuar\n"
                         "expect-scene LevelSelection\n"
                         "# the won level shows its days, the next one is open\n"
                         "expect 1 dias\n" +
                         Shot("level-selection-done.png") +
                         "tap 2\n"
                         "expect Fase 2 - Dívida inicial: R$ 1.000,00\n"
                         "expect Composto A\n"
                         "expect Dívida (juros compostos, 10% ao dia): R$ 1.210,00 no dia 3\n" +
                         Shot("contracts-modal-compound.png"));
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
      "expect-scene Quiz\n"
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
                         "expect Sair da fase\n" +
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
                         "# paused, the days stand still (a day lasts 5 seconds)\n"
                         "wait 6\n"
                         "expect Dia: 1\n"
                         "tap Continuar\n"
                         "wait 1\n"
                         "tap Pausa\n"
                         "tap Reiniciar\n"
                         "expect Tem certeza que deseja reiniciar esta fase?\n"
                         "tap Não\n"
                         "wait 1\n"
                         "expect Sair da fase\n"
                         "tap Reiniciar\n"
                         "tap Sim\n"
                         "expect-scene GameScene\n"
                         "expect Dia: 1\n"
                         "key Escape\n"
                         "tap Sair da fase\n"
                         "expect Tem certeza que deseja sair desta fase?\n"
                         "key Escape\n"
                         "wait 1\n"
                         "tap Sair da fase\n"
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
                     "expect-scene Quiz\n"
                     "tap Pular\n"
                     "expect-scene MainMenu\n"
                     "tap Menu\n"
                     "expect Música ligada\n"
                     "# the credits close with Escape: the panel's close button is free again\n"
                     "tap Créditos\n"
                     "expect Ideia e conteúdo\n"
                     "key Escape\n"
                     "wait 0.5\n"
                     "tap Créditos\n"
                     "expect Ideia e conteúdo\n"
                     "key Escape\n"
                     "wait 0.5\n"
                     "expect Música ligada\n"
                     "key Back\n"
                     "wait 1\n"
                     "tap Jogar\n"
                     "expect-scene LevelSelection\n"
                     "# the first visit's guide takes Escape while it shows\n"
                     "tap Pular tutorial\n"
                     "tap 1\n"
                     "expect Contratos da fase\n"
                     "key Escape\n"
                     "wait 0.5\n"
                     "expect-scene LevelSelection\n"
                     "key Escape\n"
                     "expect-scene MainMenu\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(GameFlow, ABrokenLevelIsMarkedAndTheOthersStayPlayable) {
  // Three levels; the second's entry names an interest kind that does not exist.
  TempFolder content("flow-broken-level");
  fs::path fixture = fs::path(JUROS_TEST_FIXTURES) / "e2e-content";
  fs::copy(fixture, content.Path(), fs::copy_options::recursive);
  fs::copy_file(fixture / "Maps" / "corridor_01.tmx", content / "Maps/corridor_03.tmx");
  std::string list = Slurp(fixture / "Levels" / "levels.json");
  std::size_t second = list.find("\"type\": \"compound\", \"initialValue\": 1000");
  ASSERT_NE(second, std::string::npos);
  std::string first = list.substr(list.find('{', list.find('[')),
                                  list.find("},\n    {") + 1 - list.find('{', list.find('[')));
  list.replace(second, std::string("\"type\": \"compound\"").size(), "\"type\": \"quadratic\"");
  list.insert(list.find("\n  ],"), ",\n    " + first);
  content.Write("Levels/levels.json", list);
  // Level 1 won before.
  content.Write("data/Persistence/save.json",
                "{\"Persistence.CompletedLevelStore, Juros.Game\": {\"0\": 3.0}}");

  fs::path dir = Out("broken-level");
  std::ofstream(dir / "steps.txt") << std::string(kToTheMenu) +
                                          "tap Jogar\n"
                                          "expect-scene LevelSelection\n"
                                          "expect Fase com erro\n"
                                          "expect 1 dias\n" +
                                          Shot("level-selection-broken.png") +
                                          "# the level after the broken one is open\n"
                                          "tap 3\n"
                                          "expect Fase 3 - Dívida inicial: R$ 100,00\n"
                                          "tap Jogar\n"
                                          "expect-scene GameScene\n"
                                          "expect Fase 3\n";
  ToolRun run = Juros("play --headless --no-tutorial --seed 7 --content '" +
                      content.Path().string() + "' --data-dir '" + (content / "data").string() +
                      "' --script '" + (dir / "steps.txt").string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Level 2 cannot be played"), std::string::npos) << run.err;

  // The broken level's pin cannot be pressed.
  std::ofstream(dir / "press.txt") << std::string(kToTheMenu) +
                                          "tap Jogar\n"
                                          "expect-scene LevelSelection\n"
                                          "tap 2 Fase com erro\n"
                                          "expect Fase 2 -\n";
  ToolRun press = Juros("play --headless --no-tutorial --seed 7 --content '" +
                        content.Path().string() + "' --data-dir '" + (content / "data2").string() +
                        "' --script '" + (dir / "press.txt").string() + "'");
  EXPECT_EQ(press.status, 1);
  EXPECT_NE(press.err.find("press.txt:10: no visible text contains \"Fase 2 -"), std::string::npos)
      << press.err;
}

// The whole road by keyboard alone in a real window (an X server of its own):
// the terms, a name and an age, the main menu, the level selection, the
// contracts modal, a level won with the arrow keys, and back.
TEST(GameFlow, PlayedByKeyboardInARealWindow) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = Out("keyboard-window");
  fs::path data = dir / "data";
  fs::remove_all(data);
  std::ofstream(dir / "steps.txt")
      << "expect-scene TermsAndPrivacy\n"
         "# Tab to the check box, Space ticks it, Tab to continue, Enter\n"
         "key Tab\n"
         "key Space\n"
         "key Tab\n"
         "key Enter\n"
         "expect-scene Login\n"
         "# the name field takes the typing at once; Enter goes on to the age,\n"
         "# and from the age on as the continue button does\n"
         "type Bia\n"
         "key Enter\n"
         "type 12\n" +
             Shot("keyboard-login.png") +
             "key Enter\n"
             "expect-scene MainMenu\n"
             "expect Olá, Bia!\n"
             "# \"Jogar\" has the focus, and on the map the newest open level\n"
             "key Enter\n"
             "expect-scene LevelSelection\n"
             "key Enter\n"
             "expect Fase 1 - Dívida inicial\n"
             "# the modal opens with its play button focused\n" +
             Shot("keyboard-modal.png") +
             "key Enter\n"
             "expect-scene GameScene\n"
             "expect Fase 1\n"
             "# the right arrow held tilts the ball down the corridor\n"
             "key Right 12\n"
             "expect Dívida paga!\n"
             "key Tab\n"
             "key Tab\n"
             "key Enter\n"
             "expect-scene LevelSelection\n"
             "expect 1 dias\n"
             "key Escape\n"
             "expect-scene MainMenu\n";
  std::string command =
      "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY SDL_AUDIODRIVER=dummy timeout 300 "
      "xvfb-run -a -n " +
      std::to_string(300 + ::getpid() % 600) + " -s '-screen 0 1280x720x24' '" +
      std::string(JUROS_BINARY) + "' play --no-tutorial --seed 7 --content '" +
      (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" + data.string() +
      "' --script '" + (dir / "steps.txt").string() + "' >'" + (dir / "out.txt").string() +
      "' 2>'" + (dir / "err.txt").string() + "'";
  int raw = std::system(command.c_str());
  std::string err = Slurp(dir / "err.txt");
  ASSERT_TRUE(WIFEXITED(raw)) << err;
  EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
  // It was a window, not the headless fallback.
  EXPECT_EQ(err.find("no display found"), std::string::npos) << err;
}

// A netbook's 800 x 480 screen: the window opens within it, of the game's
// shape, so the terms' check box and "Continuar" are on the screen; F11 makes
// it full screen, the next start opens full screen, and the picture keeps its
// shape there between bars.
TEST(GameFlow, TheWindowFitsASmallScreenAndKeepsTheFullScreenChoice) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = Out("small-screen");
  fs::path data = dir / "data";
  fs::remove_all(data);
  auto run = [&](const std::string& name, const std::string& steps) {
    std::ofstream(dir / (name + ".txt")) << steps;
    std::string command =
        "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY SDL_AUDIODRIVER=dummy timeout 120 "
        "xvfb-run -a -n " +
        std::to_string(300 + (::getpid() + 7) % 600) + " -s '-screen 0 800x480x24' '" +
        std::string(JUROS_BINARY) + "' play --no-tutorial --seed 7 --content '" +
        (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" +
        data.string() + "' --script '" + (dir / (name + ".txt")).string() + "' 2>'" +
        (dir / (name + "-err.txt")).string() + "'";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << Slurp(dir / (name + "-err.txt"));
  };
  // The game's own picture is what the window shows of it.
  auto size = [](const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be = [&](int at) {
      return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::pair<int, int>(be(16), be(20));
  };
  run("first", "expect-scene TermsAndPrivacy\n" + Shot("small-screen/terms.png") +
                   "# Enter ticks the box that has the focus; Tab, Enter continues\n"
                   "key Enter\n"
                   "key Tab\n"
                   "key Enter\n"
                   "expect-scene Login\n"
                   "key F11\n"
                   "wait 0.5\n" +
                   Shot("small-screen/full.png"));
  auto [w, h] = size(dir / "terms.png");
  EXPECT_LE(w, 800 - 16);
  EXPECT_LE(h, 480 - 48);
  EXPECT_NEAR(static_cast<double>(w) / h, 16.0 / 9.0, 0.01);
  EXPECT_NE(Slurp(data / "window.json").find("\"fullScreen\": true"), std::string::npos);
  // Full screen, the 800 x 480 screen is taller than 16:9: bars above and below.
  auto [fw, fh] = size(dir / "full.png");
  EXPECT_EQ(fw, 800);
  EXPECT_EQ(fh, 450);
  // The next start opens full screen, and F11 again leaves it.
  run("second", "expect-scene TermsAndPrivacy\n" + Shot("small-screen/again.png") +
                    "key alt+enter\nwait 0.5\n");
  EXPECT_EQ(size(dir / "again.png").first, 800);
  EXPECT_NE(Slurp(data / "window.json").find("\"fullScreen\": false"), std::string::npos);
}
