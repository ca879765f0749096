// A headless game ended by Ctrl-C or SIGTERM quits the normal way (what a quit
// saves is saved), and a second game on the same data folder is refused
// clearly while the first one runs.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// `juros play` as a process of its own whose standard error is read as it
// comes, so the test knows when the level is running without waiting blindly.
class Game {
 public:
  Game(const fs::path& dataDir, int frames) {
    int err[2];
    if (::pipe(err) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(err[1], 2);
      ::close(err[0]);
      ::close(err[1]);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      const std::string data = dataDir.string(), count = std::to_string(frames);
      // Straight into the first level (without it the game opens on its first screens).
      ::execl(JUROS_BINARY, JUROS_BINARY, "play", "--headless", "--verbose", "--level", "1",
              "--frames", count.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(err[1]);
    m_err = err[0];
  }
  ~Game() {
    if (m_pid > 0 && m_status < 0) {
      ::kill(m_pid, SIGKILL);
      Wait();
    }
    if (m_err >= 0) ::close(m_err);
  }

  int Pid() const { return m_pid; }
  // Reads standard error until `text` has appeared (true) or the stream ends.
  bool ReadUntil(const std::string& text) {
    char buffer[4096];
    while (m_text.find(text) == std::string::npos) {
      ssize_t n = ::read(m_err, buffer, sizeof buffer);
      if (n <= 0) return false;
      m_text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Reads standard error to its end and returns the exit status.
  int Wait() {
    ReadUntil(std::string("\0never", 6));
    int raw = 0;
    ::waitpid(m_pid, &raw, 0);
    m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
    return m_status;
  }
  const std::string& Err() const { return m_text; }

 private:
  pid_t m_pid = -1;
  int m_err = -1;
  int m_status = -1;
  std::string m_text;
};

// Logged when a level's map is built: the game is past its start-up.
const char* const kLevelRunning = "Gen colliders for layer";

TEST(QuitSignal, CtrlCAndSigtermEndAHeadlessRunTheWayAQuitDoes) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempFolder data("quit-signal");
    Game game(data.Path(), 10'000'000);  // about 46 hours of play
    ASSERT_TRUE(game.ReadUntil(kLevelRunning)) << game.Err();
    ASSERT_EQ(::kill(game.Pid(), signal), 0);
    EXPECT_EQ(game.Wait(), 128 + signal) << game.Err();
    EXPECT_THAT(game.Err(),
                HasSubstr(std::string("Quitting: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM")));
    EXPECT_THAT(game.Err(), HasSubstr("stopped by"));
    // The quit notice ran: the console settings it writes are on disk.
    EXPECT_TRUE(fs::is_regular_file(data / "Debug Console/console settings.json"));
  }
}

TEST(DataFolderLock, ASecondGameOnTheSameDataFolderIsRefusedClearly) {
  TempFolder data("data-lock");
  Game first(data.Path(), 10'000'000);
  ASSERT_TRUE(first.ReadUntil(kLevelRunning)) << first.Err();
  ToolRun second = Juros("play --headless --frames 1 --data-dir '" + data.Path().string() + "'");
  EXPECT_EQ(second.status, 1);
  EXPECT_THAT(second.err, HasSubstr("another Juros game (process " + std::to_string(first.Pid()) +
                                    ") is using the data folder " + data.Path().string()));
  EXPECT_THAT(second.err, HasSubstr("--data-dir"));
  // Another folder is free, and the same one once the first game has ended,
  // even killed outright: its lock file stays, but the lock went with it.
  TempFolder other("data-lock-other");
  EXPECT_EQ(Juros("play --headless --frames 1 --data-dir '" + other.Path().string() + "'").status,
            0);
  ::kill(first.Pid(), SIGKILL);
  first.Wait();
  EXPECT_TRUE(fs::exists(data / "juros.lock"));
  ToolRun after = Juros("play --headless --frames 1 --data-dir '" + data.Path().string() + "'");
  EXPECT_EQ(after.status, 0) << after.err;
}

// A reset under a running game would be written over by that game's next save:
// it is refused until the game has ended, and nothing is moved.
TEST(DataFolderLock, ResetsWaitForTheGameOnTheFolderToEnd) {
  TempFolder data("data-lock-reset");
  const fs::path save = data / "Persistence/save.json";
  fs::create_directories(save.parent_path());
  std::ofstream(save) << "{}";
  Game game(data.Path(), 10'000'000);
  ASSERT_TRUE(game.ReadUntil(kLevelRunning)) << game.Err();
  for (const char* command : {"save", "profile"}) {
    SCOPED_TRACE(command);
    ToolRun reset =
        Juros(std::string(command) + " reset --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(reset.status, 1);
    EXPECT_THAT(reset.err, HasSubstr("is using the data folder " + data.Path().string()));
    EXPECT_THAT(reset.err, HasSubstr("nothing was reset"));
    ToolRun restore =
        Juros(std::string(command) + " restore --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(restore.status, 1);
    EXPECT_THAT(restore.err, HasSubstr("nothing was restored"));
  }
  // A bot on the pupil's folder takes the same lock (its saves would undo the
  // game's, and the game's at quit the bot's win).
  ToolRun bot = Juros("bot --level 1 --data-dir '" + data.Path().string() + "'");
  EXPECT_EQ(bot.status, 1);
  EXPECT_THAT(bot.err, HasSubstr("juros bot: another Juros game (process " +
                                 std::to_string(game.Pid()) + ") is using the data folder"));
  EXPECT_TRUE(fs::is_regular_file(save));
  ::kill(game.Pid(), SIGKILL);
  game.Wait();
  ToolRun after = Juros("save reset --data-dir '" + data.Path().string() + "'");
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_FALSE(fs::exists(save));
}

}  // namespace
