// `juros play --script FILE`: scripted play on the frame loop, headless, with
// the line of the first step that fails.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

fs::path Dir(const std::string& name) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "script" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs `steps` as a script file against the small test content.
ToolRun Play(const std::string& name, const std::string& steps, const std::string& extra = "") {
  fs::path dir = Dir(name);
  std::ofstream(dir / "steps.txt") << steps;
  return Juros("play --headless --seed 7 --width 640 --height 360 --content '" +
               (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" +
               (dir / "data").string() + "' --script '" + (dir / "steps.txt").string() + "' " +
               extra);
}

}  // namespace

TEST(PlayScript, TiltsThroughALevelTapsTheWonPanelAndTakesItsPicture) {
  fs::path shot = fs::path(JUROS_TEST_OUTPUT) / "script" / "won.png";
  fs::remove(shot);
  ToolRun run = Play("won",
                     "# the first level is a corridor: roll right\n"
                     "expect-scene GameScene\n"
                     "expect Coletado\n"
                     "\n"
                     "tilt 0.6 0 12\n"
                     "expect Dívida paga!\n"
                     "shot " +
                         shot.string() +
                         "\n"
                         "tap Continuar\n"
                         "wait 0.5\n",
                     "--level 1 --no-tutorial");
  ASSERT_EQ(run.status, 0) << run.err;
  SDL_Surface* picture = IMG_Load(shot.string().c_str());
  ASSERT_NE(picture, nullptr) << "no picture at " << shot;
  EXPECT_EQ(picture->w, 640);
  SDL_FreeSurface(picture);
}

TEST(PlayScript, AFailingOrUnknownStepNamesItsLineAndExitsWithOne) {
  struct Case {
    const char* name;
    const char* steps;
    const char* says;
  } cases[] = {
      {"unknown", "wait 0.1\nfly away\n", "steps.txt:2: unknown step \"fly\""},
      {"bad-wait", "wait soon\n", "steps.txt:1: wait takes SECONDS"},
      {"bad-key", "# keys\nkey Hyper\n", "steps.txt:2: unknown key \"Hyper\""},
      {"bad-tilt", "tilt 3 0 1\n", "steps.txt:1: tilt takes X Y SECONDS"},
      {"expect", "wait 0.2\nexpect Nada disso\n",
       "steps.txt:2: no visible text contains \"Nada disso\"; the screen shows \"Coletado\""},
      {"scene", "expect-scene Credits\n",
       "steps.txt:1: the scene is \"GameScene\", not \"Credits\""},
      {"tap", "tap Voar\n", "steps.txt:1: no visible control is labelled \"Voar\""},
      {"shot", "shot /nonexistent-folder/x.png\n", "steps.txt:1: the picture could not be saved"},
  };
  for (const auto& c : cases) {
    ToolRun run = Play(std::string("fail-") + c.name, c.steps, "--level 1");
    EXPECT_EQ(run.status, 1) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
  }
  ToolRun missing = Juros("play --headless --script /nonexistent/steps.txt");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;
}
