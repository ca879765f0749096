// The program as `cmake --install` lays it out (<prefix>/games/juros and its
// content in <prefix>/share/games/juros), away from the source tree: it finds
// its content beside its own folder, keeps the player's files in the XDG data
// folder and writes nothing into the install folders.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file and folder below `root` with its size and time of change.
std::map<std::string, std::string> Listing(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string what = entry.is_directory() ? "dir" : std::to_string(entry.file_size());
    what += " " + std::to_string(entry.last_write_time().time_since_epoch().count());
    out[fs::relative(entry.path(), root).string()] = what;
  }
  return out;
}

struct UserRun {
  int status = -1;
  std::string out, err;
};

// Runs the installed program as a new user would: no content or data folder
// named, a home of its own, no display.
UserRun AsNewUser(const fs::path& program, const fs::path& home, const std::string& arguments) {
  const fs::path out = home.parent_path() / "run.out";
  const fs::path err = home.parent_path() / "run.err";
  const std::string command =
      "cd '" + home.string() + "' && env -u JUROS_CONTENT -u JUROS_DATA_DIR -u XDG_DATA_HOME " +
      "-u DISPLAY -u WAYLAND_DISPLAY HOME='" + home.string() +
      "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program.string() + "' " + arguments +
      " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  UserRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

TEST(InstalledGame, FindsItsContentBesideItsFolderAndWritesOnlyToTheUsersDataFolder) {
  const fs::path root = fs::path(JUROS_TEST_OUTPUT) / "installed";
  fs::remove_all(root);
  const fs::path prefix = root / "usr";
  const fs::path program = prefix / "games" / "juros";
  const fs::path content = prefix / "share" / "games" / "juros";
  fs::create_directories(program.parent_path());
  fs::copy_file(JUROS_BINARY, program);
  fs::create_directories(content);
  fs::copy(fs::path(JUROS_TEST_FIXTURES) / "e2e-content", content, fs::copy_options::recursive);
  const fs::path home = root / "home" / "pupil";
  fs::create_directories(home);

  UserRun check = AsNewUser(program, home, "check");
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  // The fixture's two levels, not the twelve of the source tree's content.
  EXPECT_EQ(check.out.rfind(content.string() + ": 2 levels, 2 maps", 0), 0u) << check.out;

  const auto before = Listing(prefix);
  UserRun play =
      AsNewUser(program, home, "play --headless --level 1 --frames 30 --screenshot shot.png");
  ASSERT_EQ(play.status, 0) << play.err;
  EXPECT_TRUE(fs::exists(home / "shot.png"));
  EXPECT_EQ(play.err.find("cannot"), std::string::npos) << play.err;
  EXPECT_TRUE(fs::exists(home / ".local" / "share" / "juros" / "Persistence" / "save.json"));
  EXPECT_EQ(Listing(prefix), before);
  fs::remove_all(root);
}

}  // namespace
