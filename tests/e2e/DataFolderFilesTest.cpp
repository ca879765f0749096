// What the data folder holds where the game keeps its own files is never waited
// on, followed or written through: a named pipe or a link put at the event
// log, the analytics or console settings, or the crash folder, and the game
// still starts, plays and quits, leaving whatever lies outside the folder as
// it was.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plays two seconds headless, stopped after 60 s should anything block.
int PlayBriefly(const fs::path& data, const std::string& options = "") {
  const std::string command =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= timeout 60 '" +
      std::string(JUROS_BINARY) + "' play --headless --frames 120 --level 1 " + options +
      " --content '" + (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" +
      data.string() + "' --screenshot '" + (data.parent_path() / "shot.png").string() +
      "' >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(DataFolderFiles, PipesAndLinksInTheDataFolderNeitherBlockNorLeadOutside) {
  const fs::path root = fs::path(JUROS_TEST_OUTPUT) / "data-folder-files";
  struct Case {
    const char* what;
    const char* place;  // inside the data folder
    bool link;          // a link to a file outside, else a named pipe
  } cases[] = {
      {"a pipe at the event log", "Analytics/events.jsonl", false},
      {"a pipe at the analytics settings", "Analytics/analytics settings.json", false},
      {"a pipe at the console settings", "Debug Console/console settings.json", false},
      {"a link at the event log", "Analytics/events.jsonl", true},
      {"a link at the console settings", "Debug Console/console settings.json", true},
      {"a link at the crash folder", "Crashes", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    const fs::path data = root / "data", outside = root / "outside";
    fs::create_directories(outside);
    fs::create_directories((data / c.place).parent_path());
    std::ofstream(outside / "theirs.txt") << "theirs";
    if (c.link)
      fs::create_symlink(std::string(c.place) == "Crashes" ? outside : outside / "theirs.txt",
                         data / c.place);
    else
      ASSERT_EQ(::mkfifo((data / c.place).c_str(), 0600), 0);
    EXPECT_EQ(PlayBriefly(data), 0);  // 124 when stopped by the time-out
    EXPECT_EQ(Slurp(outside / "theirs.txt"), "theirs");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
  }
}

// Each file the game makes in the data folder holds what is the pupil's alone
// (a name and an age, progress, log lines that name the home folder).
TEST(DataFolderFiles, EveryFileTheGameMakesIsPrivateToTheUser) {
  const fs::path data = fs::path(JUROS_TEST_OUTPUT) / "data-folder-private" / "data";
  fs::remove_all(data.parent_path());
  ASSERT_EQ(PlayBriefly(data, "--log-files"), 0);
  bool log = false, lock = false;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), data).string();
    log = log || entry.path().extension() == ".log";
    lock = lock || name == "juros.lock";
    EXPECT_EQ(entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none)
        << name;
  }
  EXPECT_TRUE(log);
  EXPECT_TRUE(lock);
}
