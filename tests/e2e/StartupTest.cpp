// The game's own start-up against a file-hosting service on the loopback
// interface that answers late, never, with a not-found page, with half a body,
// or sends a map late: the game starts with the content that could be had, says
// what failed, and tries the level list again 2 s (on the wall clock) after a
// failed try.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/World.h"
#include "game/Boot/GameBoot.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Managers/LevelManager.h"
#include "support/FakeDrive.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/ManualWallClock.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;
using Data::Levels::LevelsDownloader;
using Data::Levels::LoadType;

namespace {

const fs::path kContent = fs::path(JUROS_TEST_FIXTURES) / "e2e-content";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The service's level list: the first level of the test content alone (the
// shipped fallback has two), its map under the identity map-0.
std::string ServiceList() {
  nlohmann::json list = nlohmann::json::parse(ReadFile(kContent / "Levels" / "levels.json"));
  list["levels"].erase(1);
  list["levels"][0]["mapXmlDownloadLink"] = FakeDrive::ShareLink("map-0");
  return list.dump(2);
}

struct StartupCase {
  const char* name;
  FakeDrive::Kind list;  // File with an empty body: no list at all (a not-found page)
  double listDelay;
  FakeDrive::Kind map;
  double mapDelay;
  LoadType loadedFrom;
  int listTries;
  double secondsBetweenTries;  // from one try's start to the next
  const char* error;           // what the first error line says, or empty
};

void PrintTo(const StartupCase& c, std::ostream* out) {
  *out << c.name;
}

class StartupTest : public ::testing::TestWithParam<StartupCase> {
 protected:
  void SetUp() override {
    m_saved = LevelsDownloader::DriveBase();
    m_game = std::make_unique<HeadlessGame>(kContent, std::string("startup-") + GetParam().name, 3,
                                            320, 180);
    Boot::BootOptions options;
    options.source = "drive";
    options.driveBase = m_drive.Base();
    options.listLink = FakeDrive::ShareLink("level-list");
    Boot::Initialize(options);
  }
  void TearDown() override {
    m_game.reset();
    Boot::BootOptions options;
    options.driveBase = m_saved;
    Boot::Initialize(options);
  }

  ManualWallClock m_clock;
  FakeDrive m_drive{&m_clock};
  std::unique_ptr<HeadlessGame> m_game;
  std::string m_saved;
};

TEST_P(StartupTest, StartsWithWhatCouldBeHadAndSaysWhatFailed) {
  const StartupCase& c = GetParam();
  bool noList = c.list == FakeDrive::Kind::File && c.listDelay < 0;
  if (!noList) m_drive.Put("level-list", ServiceList(), c.list, c.listDelay);
  m_drive.Put("map-0", ReadFile(kContent / "Maps" / "corridor_01.tmx"), c.map, c.mapDelay);

  LogCapture log;
  Boot::ContentWait wait;
  wait.step = [this] { NetworkTurn(m_clock, &m_drive); };
  const double started = m_clock.Now();
  ASSERT_TRUE(Boot::LoadContent(wait));
  ASSERT_TRUE(Boot::ContentFinished());
  EXPECT_LT(m_clock.Now() - started, 60.0);

  LevelsDownloader* downloader = LevelsDownloader::Instance();
  EXPECT_EQ(downloader->LoadedFrom(), c.loadedFrom);
  EXPECT_EQ(Boot::LevelCount(), c.loadedFrom == LoadType::Drive ? 1 : 2);
  auto times = m_drive.Times("level-list");
  ASSERT_EQ(static_cast<int>(times.size()), c.listTries);
  // The clock also moves on while the network is quiet, and a loaded machine is
  // quiet for longer: room for that, far below a time-out of 10 s.
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], c.secondsBetweenTries) << i;
    EXPECT_LT(times[i] - times[i - 1], c.secondsBetweenTries + 2.0) << i;
  }
  auto errors = log.Messages(Engine::LogType::Error);
  if (*c.error) {
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
  } else {
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  // The first level is built from its map and played.
  Boot::StartLevel(0);
  Engine::FrameDriver(1.0f / 60).Run(30);
  auto* manager = Engine::World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->LevelController(), nullptr);
  for (const auto& e : log.Messages(Engine::LogType::Error))
    EXPECT_EQ(e.find("cannot be built"), std::string::npos) << e;
}

using Kind = FakeDrive::Kind;
INSTANTIATE_TEST_SUITE_P(
    Service, StartupTest,
    ::testing::Values(
        StartupCase{"ListLate", Kind::Late, 2.0, Kind::File, 0, LoadType::Drive, 1, 0, ""},
        StartupCase{"ListNever", Kind::Never, 0, Kind::File, 0, LoadType::Resources, 3, 12.0,
                    "Level list download failed (try 1 of 3): no answer"},
        StartupCase{"ListNotFound", Kind::File, -1, Kind::File, 0, LoadType::Resources, 3, 2.0,
                    "status 404"},
        StartupCase{"ListTruncated", Kind::Truncated, 0, Kind::File, 0, LoadType::Resources, 3, 2.0,
                    "Level list download failed (try 1 of 3)"},
        StartupCase{"MapLate", Kind::File, 0, Kind::Late, 1.0, LoadType::Drive, 1, 0, ""}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

}  // namespace

namespace {

std::string DataDir(const std::string& name) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "cli" / name;
  fs::remove_all(dir);
  return "--data-dir '" + dir.string() + "'";
}

}  // namespace

TEST(JurosStartup, WaitsForALateListAndALateMapFromTheService) {
  // Real time here: the program runs on its own clock. Half a second each way.
  FakeDrive drive;
  drive.Put("level-list", ServiceList(), FakeDrive::Kind::Late, 0.5);
  drive.Put("map-0", ReadFile(kContent / "Maps" / "corridor_01.tmx"), FakeDrive::Kind::Late, 0.5);
  ToolRun run = Juros("play --headless --frames 5 --verbose --source drive --drive-base " +
                      drive.Base() + " --list-link '" + FakeDrive::ShareLink("level-list") +
                      "' --content '" + kContent.string() + "' " + DataDir("startup-late"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Map of level 1 downloaded (status 200"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("cannot be built"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Falling back"), std::string::npos) << run.err;
  EXPECT_EQ(drive.Hits("level-list"), 1);
  EXPECT_EQ(drive.Hits("map-0"), 1);
}

TEST(JurosStartup, RefusesAnEmptyOrMalformedListLink) {
  struct Case {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"--source drive", "--source drive needs the level list's share link"},
      {"--source drive --list-link ''", "--list-link: the link is empty"},
      {"--list-link 'ftp://drive.google.com/file/d/abc/view'", "is not an http:// or https://"},
      {"--list-link 'https://drive.google.com/open?id=abc'", "holds no file identity"},
      {"--list-link 'https://drive.google.com/file/d/a&b=c/view'", "holds characters other than"},
  };
  for (const auto& c : cases) {
    ToolRun run = Juros(std::string("play --headless --frames 1 ") + c.arguments + " " +
                        DataDir("startup-link"));
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << ": " << run.err;
  }
}

TEST(OneBadLevel, LeavesTheOthersPlayable) {
  // The test content with its second level broken: an unknown fee type.
  fs::path content = fs::path(JUROS_TEST_OUTPUT) / "content-one-bad-level";
  fs::remove_all(content);
  fs::copy(kContent, content, fs::copy_options::recursive);
  nlohmann::json list = nlohmann::json::parse(ReadFile(kContent / "Levels" / "levels.json"));
  list["levels"][1]["moneyGoal"]["type"] = "quadratic";
  std::ofstream(content / "Levels" / "levels.json") << list.dump(2);

  {
    HeadlessGame game(content, "one-bad-level", 5, 320, 180);
    LogCapture log;
    ASSERT_TRUE(Boot::LoadContent());
    ASSERT_EQ(Boot::LevelCount(), 2);
    EXPECT_TRUE(Boot::IsPlayable(0));
    EXPECT_FALSE(Boot::IsPlayable(1));
    EXPECT_NE(Boot::LevelProblem(1).find("level 2 (levels[1]): key \"moneyGoal.type\""),
              std::string::npos)
        << Boot::LevelProblem(1);
    auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Level 2 cannot be played: ", 0), 0u) << errors[0];

    Boot::StartLevel(0);
    Engine::FrameDriver(1.0f / 60).Run(10);
    auto* manager = Engine::World::FindObjectOfType<Managers::LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->LevelController(), nullptr);
    Boot::StartLevel(1);
    Engine::FrameDriver(1.0f / 60).Run(10);
    manager = Engine::World::FindObjectOfType<Managers::LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LevelController(), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogType::Error).back().rfind("Level 2 cannot be played", 0), 0u);
  }

  const std::string contentOption = " --content '" + content.string() + "' ";
  ToolRun play = Juros("play --headless --frames 5" + contentOption + DataDir("one-bad-level"));
  EXPECT_EQ(play.status, 0) << play.err;
  ToolRun second =
      Juros("play --headless --frames 5 --level 2" + contentOption + DataDir("one-bad-level"));
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("juros: level 2 cannot be played:"), std::string::npos) << second.err;
  ToolRun check = Juros("check" + contentOption);
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("level 2"), std::string::npos) << check.out;
}

TEST(JurosLogFiles, ARunWithLogFilesOnWritesItsLinesToANewNumberedFile) {
  fs::path data = fs::path(JUROS_TEST_OUTPUT) / "cli" / "log-files";
  fs::remove_all(data);
  const std::string dataOption = " --data-dir '" + data.string() + "'";
  ToolRun off = Juros("play --headless --frames 3" + dataOption);
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_FALSE(fs::exists(data / "Logs"));

  ToolRun on = Juros("play --headless --frames 3 --log-files" + dataOption);
  ASSERT_EQ(on.status, 0) << on.err;
  std::string first = ReadFile(data / "Logs" / "log_0.log");
  ASSERT_FALSE(first.empty());
  // One timestamped line per engine message, "[hh:mm:ss] Level: message".
  const std::regex line(R"(\[\d\d:\d\d:\d\d\] (Debug|Warning|Error|Exception): .*)");
  std::istringstream lines(first);
  int count = 0;
  for (std::string text; std::getline(lines, text); ++count)
    if (!text.empty() && text[0] == '[') {
      EXPECT_TRUE(std::regex_match(text, line)) << text;
    }
  EXPECT_GT(count, 0);
  EXPECT_NE(first.find("] Debug: "), std::string::npos) << first;
  EXPECT_EQ(first.back(), '\n');

  // The log settings file of the data folder turns them on without the option,
  // under its own base name; the number goes on from the files already there.
  fs::create_directories(data / "Debug Console");
  std::ofstream(data / "Debug Console" / "debug settings.json")
      << R"({"createLogFile": true, "logFileName": "juros"})";
  ToolRun byFile = Juros("play --headless --frames 3" + dataOption);
  ASSERT_EQ(byFile.status, 0) << byFile.err;
  EXPECT_FALSE(ReadFile(data / "Logs" / "juros_1.log").empty());
  EXPECT_EQ(ReadFile(data / "Logs" / "log_0.log"), first);  // older files stay untouched

  // A file that would write outside the data folder is refused, and said so.
  std::ofstream(data / "Debug Console" / "debug settings.json")
      << R"({"createLogFile": true, "logSubFolder": "../escape"})";
  ToolRun outside = Juros("play --headless --frames 3" + dataOption);
  EXPECT_EQ(outside.status, 0) << outside.err;
  EXPECT_NE(outside.err.find("cannot be used, the defaults stay"), std::string::npos)
      << outside.err;
  EXPECT_FALSE(fs::exists(data.parent_path() / "escape"));
}

TEST(JurosDisplay, AStaleDisplayIsToldAndTheGameRunsHeadless) {
  // A display number no X server listens on.
  int number = 200;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  fs::path err = fs::path(JUROS_TEST_OUTPUT) / "cli" / "stale-display.err";
  fs::create_directories(err.parent_path());
  std::string command =
      "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:" + std::to_string(number) +
      " SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(JUROS_BINARY) + "' play --frames 3 " +
      DataDir("stale") + " >/dev/null 2>'" + err.string() + "'";
  int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);  // 124 would be the time-out of a hang
  std::string said = ReadFile(err);
  EXPECT_NE(said.find("juros: no display found; running headless"), std::string::npos) << said;
  EXPECT_NE(said.find("juros play --headless --frames 600 --screenshot"), std::string::npos);
}

// The X server stops under a game playing in its window (a session ending,
// say). The game does what a quit does (its saves), says why it ends, and ends
// without crashing on the way out.
TEST(JurosDisplay, ADisplayThatGoesAwayEndsTheGameWithItsQuitSaves) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  int number = 400 + ::getpid() % 400;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  const fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "cli" / "display-gone";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = dir / "data", shot = dir / "menu.png";
  std::ofstream(dir / "steps.txt") << "expect-scene TermsAndPrivacy\n"
                                      "shot "
                                   << shot.string()
                                   << "\n"
                                      "wait 600\n";
  // The server, then the game in it; once the game has drawn its first screen
  // (the script's picture is on disk), the server goes.
  const std::string x11 = "/tmp/.X11-unix/X" + std::to_string(number);
  std::ofstream(dir / "run.sh")
      << "Xvfb :" << number << " -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & x=$!\n"
      << "for i in $(seq 600); do [ -e " << x11 << " ] && break; sleep 0.05; done\n"
      << "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:" << number
      << " SDL_AUDIODRIVER=dummy timeout 120 '" << JUROS_BINARY << "' play --data-dir '"
      << data.string() << "' --script '" << (dir / "steps.txt").string() << "' >/dev/null 2>'"
      << (dir / "err.txt").string() << "' & g=$!\n"
      << "for i in $(seq 1200); do [ -s '" << shot.string()
      << "' ] && break; kill -0 $g 2>/dev/null || break; sleep 0.05; done\n"
      << "kill $x\nwait $g\necho $? >'" << (dir / "status").string() << "'\n";
  ASSERT_EQ(std::system(("bash '" + (dir / "run.sh").string() + "'").c_str()), 0);
  const std::string err = ReadFile(dir / "err.txt");
  ASSERT_TRUE(fs::exists(shot)) << "the game never drew in its window: " << err;
  EXPECT_EQ(std::stoi(ReadFile(dir / "status")), 1) << err;  // not a signal, not the time-out
  EXPECT_NE(err.find("juros: the display went away; the game ends, keeping what it saved"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
  // What a quit writes is on disk.
  EXPECT_TRUE(fs::is_regular_file(data / "Debug Console/console settings.json")) << err;
}
