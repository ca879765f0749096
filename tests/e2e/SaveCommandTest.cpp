// `juros save` and `juros profile` as the person who looks after the pupils'
// machines meets them: a level won with the real game, then shown; files in
// either encoding; broken files reported and left alone; resets that keep the
// old file; the profile decrypted without its key ever shown.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "screenflow/SaveSystem/Encryption/Keys.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;
using Essentials::Persistence::Json;

namespace {

class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(JUROS_TEST_OUTPUT) / "cli" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  std::string Data() const { return " --data-dir '" + m_dir.string() + "'"; }
  fs::path SaveFile() const { return m_dir / "Persistence" / "save.json"; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::vector<fs::path> Kept(const fs::path& folder, const std::string& prefix) const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }
  fs::path m_dir;
};

TEST_F(SaveCommandTest, ShowsTheFileAWonLevelLeft) {
  ToolRun none = Juros("save show" + Data());
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("no save yet"), std::string::npos) << none.out;

  const fs::path script = m_dir / "win.txt";
  Write(script, "# roll right through the corridor\ntilt 0.6 0 12\n");
  ToolRun play = Juros("play --headless --no-tutorial --level 1 --content '" +
                       (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --script '" +
                       script.string() + "'" + Data());
  ASSERT_EQ(play.status, 0) << play.err;

  ToolRun show = Juros("save show" + Data());
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(show.out, Read(SaveFile()) + "\n");
  const Json shown = Json::parse(show.out);
  EXPECT_TRUE(shown["Persistence.LevelStore, Juros.Game"].empty());
  EXPECT_TRUE(
      shown["Essentials.Persistence.GameObjects.GameObjectStore, HalvorinStudios.RoleplayingAPI"]
          .empty());
  const Json& scores = shown["Persistence.CompletedLevelStore, Juros.Game"];
  ASSERT_TRUE(scores.contains("0"));
  EXPECT_GT(scores["0"].get<float>(), 0.5f);

  // The same file in Base64 shows the same.
  const std::string plain = Read(SaveFile());
  Write(SaveFile(), Essentials::Persistence::JsonEncryption::Base64Encode(plain));
  ToolRun encoded = Juros("save show" + Data());
  ASSERT_EQ(encoded.status, 0) << encoded.err;
  EXPECT_EQ(encoded.out, plain + "\n");
}

TEST_F(SaveCommandTest, ABrokenFileIsReportedAndLeftAloneAndResetKeepsItAside) {
  Write(SaveFile(), "{\"Persistence.LevelStore, Juros.Game\": {");
  ToolRun show = Juros("save show" + Data());
  EXPECT_EQ(show.status, 1);
  EXPECT_NE(show.err.find(SaveFile().string() + " cannot be read"), std::string::npos) << show.err;
  EXPECT_EQ(Read(SaveFile()), "{\"Persistence.LevelStore, Juros.Game\": {");

  ToolRun reset = Juros("save reset" + Data());
  EXPECT_EQ(reset.status, 0) << reset.err;
  EXPECT_FALSE(fs::exists(SaveFile()));
  auto kept = Kept(m_dir / "Persistence", "save.json.reset-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(reset.out.find(kept[0].string()), std::string::npos) << reset.out;
  EXPECT_EQ(Juros("save reset" + Data()).status, 0);
  EXPECT_NE(Juros("save show" + Data()).out.find("no save yet"), std::string::npos);

  ToolRun bad = Juros("save delete" + Data());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("show, reset or restore"), std::string::npos) << bad.err;
}

// The newest kept copy goes back, by the time in its name; the file it replaces
// is kept in turn, so a second restore undoes the first.
TEST_F(SaveCommandTest, RestorePutsTheNewestKeptCopyBackAndKeepsTheFileItReplaces) {
  const fs::path folder = m_dir / "Persistence", save = folder / "save.json";
  fs::create_directories(folder);
  auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
  auto read = [](const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string older = R"({"Persistence.CompletedLevelStore, Juros.Game": {"0": 9.5}})";
  const std::string newer = R"({"Persistence.CompletedLevelStore, Juros.Game": {"0": 4.5}})";
  const std::string current = R"({"Persistence.CompletedLevelStore, Juros.Game": {}})";
  write(folder / "save.json.broken-20270101-101010", older);
  write(folder / "save.json.reset-20270102-090000", newer);
  write(folder / "save.json.reset-20261231-235959-2", "{}");
  write(folder / "save.json.notes", "not a kept copy");
  write(save, current);

  ToolRun first = Juros("save restore" + Data());
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(read(save), newer);
  EXPECT_NE(first.out.find("the save there was kept as"), std::string::npos) << first.out;
  ToolRun second = Juros("save restore" + Data());
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(read(save), current);

  ToolRun none = Juros("profile restore" + Data());
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no kept copy of the player profile"), std::string::npos) << none.err;
}

TEST_F(SaveCommandTest, TheProfileIsShownDecryptedWithoutItsKeyAndResetKeepsIt) {
  Core::SaveSystem::PlayerData data;
  data.playerName = "Ana Júlia";
  data.playerAge = "11";
  data.firstTime = false;
  data.tutorialPartsDone[2] = true;
  Core::SaveSystem::JsonSaveLoader loader(/*useEncryption=*/true);
  loader.Save(data, (m_dir / "player.data").string());

  ToolRun show = Juros("profile show" + Data());
  ASSERT_EQ(show.status, 0) << show.err;
  const Json shown = Json::parse(show.out);
  EXPECT_EQ(shown["playerName"], "Ana Júlia");
  EXPECT_EQ(shown["firstTime"], false);
  EXPECT_EQ(shown["tutorialPartsDone"][2], true);
  EXPECT_NE(show.out.find("\n  \"playerAge\": \"11\""), std::string::npos) << show.out;
  const std::string key(Core::SaveSystem::Encryption::Keys::ANDROID_KEY);
  EXPECT_EQ(show.out.find(key), std::string::npos);
  EXPECT_EQ(show.err.find(key), std::string::npos);

  Write(m_dir / "player.data", "not a profile");
  ToolRun broken = Juros("profile show" + Data());
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("cannot be read"), std::string::npos) << broken.err;
  EXPECT_EQ(broken.err.find(key), std::string::npos);

  ToolRun reset = Juros("profile reset" + Data());
  EXPECT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(Kept(m_dir, "player.data.reset-").size(), 1u);
  EXPECT_NE(Juros("profile show" + Data()).out.find("no player profile yet"), std::string::npos);
}

// The game with the data folder read-only to it: as an unprivileged user when
// the tests run as root (root may write anywhere), else with the folder's
// write bits removed. That user may be unable to enter the clone (under /root,
// say), so then the game, its content, the script and the data folder are
// placed in a temporary folder every user can enter.
TEST_F(SaveCommandTest, AReadOnlyDataFolderPlaysOnSaysWhyAndKeepsTheSave) {
  const bool root = ::geteuid() == 0;
  fs::path binary = JUROS_BINARY;
  fs::path content = fs::path(JUROS_TEST_FIXTURES) / "e2e-content";
  fs::path script = fs::path(JUROS_TEST_OUTPUT) / "cli" / "read-only-win.txt";
  struct Removed {
    fs::path folder;
    ~Removed() {
      std::error_code ignored;
      if (!folder.empty()) fs::remove_all(folder, ignored);
    }
  } shared;
  if (root) {
    std::string name = (fs::temp_directory_path() / "juros-read-only-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr) << name << ": " << std::strerror(errno);
    shared.folder = name;
    fs::permissions(shared.folder, fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    std::error_code linked;
    fs::create_hard_link(binary, shared.folder / "juros", linked);
    if (linked) fs::copy_file(binary, shared.folder / "juros");
    fs::copy(content, shared.folder / "content", fs::copy_options::recursive);
    binary = shared.folder / "juros";
    content = shared.folder / "content";
    script = shared.folder / "read-only-win.txt";
    m_dir = shared.folder / "data";
    fs::create_directories(m_dir);
  }
  const std::string earlier = R"({"Persistence.CompletedLevelStore, Juros.Game": {"0": 9.5}})";
  Write(SaveFile(), earlier);
  Write(script, "tilt 0.6 0 12\n");
  fs::permissions(script, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  if (root && std::system((user + "test -x '" + binary.string() + "' -a -r '" + script.string() +
                           "' -a -x '" + m_dir.string() + "'")
                              .c_str()) != 0) {
    GTEST_SKIP() << "user 65534 cannot enter " << shared.folder
                 << ", the temporary folder: set TMPDIR to a folder every user can enter";
  }
  if (!root) {
    fs::permissions(m_dir,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(m_dir / "Persistence",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  const std::string command =
      std::string(root ? user : "") + "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= '" +
      binary.string() + "' play --headless --no-tutorial --level 1 --content '" + content.string() +
      "' --script '" + script.string() + "'" + Data() + " 2>&1";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  if (!root) {
    fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(m_dir / "Persistence", fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("The game could not be saved: cannot write " + SaveFile().string() +
                     ": Permission denied"),
            std::string::npos)
      << out;
  EXPECT_EQ(Read(SaveFile()), earlier);
  ToolRun show = Juros("save show" + Data());
  EXPECT_EQ(show.status, 0);
  EXPECT_NE(show.out.find("9.5"), std::string::npos) << show.out;
}

}  // namespace
