// Crash-safe whole-file writes: replacement, failures that keep the old file,
// files kept aside, leftovers of killed writers.

#include "engine/IO/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"

namespace fs = std::filesystem;
using Engine::FileError;
using Engine::SafeFile;

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("juros-safefile-" + std::to_string(::getpid()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(m_folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path m_folder;
};

TEST_F(SafeFileTest, WritesAndReplacesWholeFilesLeavingNoTemporaryBehind) {
  const fs::path target = m_folder / "save.json";
  SafeFile::WriteAll(target, "first version, rather long");
  EXPECT_EQ(Read(target), "first version, rather long");
  SafeFile::WriteAll(target, "second");
  EXPECT_EQ(Read(target), "second");
  EXPECT_EQ(SafeFile::ReadAll(target), "second");
  const std::string binary("\0\x01\xff\n", 4);
  SafeFile::WriteAll(target, binary);
  EXPECT_EQ(SafeFile::ReadAll(target), binary);
  SafeFile::WriteAll(target, "");
  EXPECT_EQ(SafeFile::ReadAll(target), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

TEST_F(SafeFileTest, WithoutWaitingForTheDiskAWriteStillReplacesTheWholeFile) {
  const fs::path target = m_folder / "save.json";
  SafeFile::WriteAll(target, "kept on disk");
  ASSERT_TRUE(SafeFile::SyncToDisk());
  SafeFile::SetSyncToDisk(false);
  SafeFile::WriteAll(target, "scratch");
  EXPECT_EQ(SafeFile::ReadAll(target), "scratch");
  EXPECT_THROW(SafeFile::WriteAll(m_folder / "missing" / "x.json", "lost"), FileError);
  SafeFile::SetSyncToDisk(true);
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

TEST_F(SafeFileTest, AFailedWriteNamesFileAndCauseAndKeepsTheOldFile) {
  struct Case {
    const char* what;
    std::function<fs::path()> prepare;  // returns the target
    const char* cause;
  };
  const std::vector<Case> cases = {
      {"target is a folder",
       [&] {
         fs::create_directories(m_folder / "save.json" / "inside");
         return m_folder / "save.json";
       },
       "it is a folder"},
      {"folder missing", [&] { return m_folder / "missing" / "save.json"; },
       "No such file or directory"},
      {"disk full",
       [&] {
         std::ofstream(m_folder / "save.json") << "old";
         return m_folder / "save.json";
       },
       "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    const fs::path target = c.prepare();
    const std::vector<std::string> before = Names();
    const bool full = std::string(c.cause) == "File too large";
    std::string message;
    {
      std::optional<FileSizeLimit> limit;
      if (full) limit.emplace(16);
      try {
        SafeFile::WriteAll(target, std::string(4096, 'x'));
      } catch (const FileError& e) {
        message = e.what();
      }
    }
    EXPECT_NE(message.find("cannot write " + target.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    EXPECT_EQ(Names(), before);
    if (full) {
      EXPECT_EQ(Read(target), "old");
    }
  }
}

TEST_F(SafeFileTest, ReadingAFolderOrAMissingFileFailsClearly) {
  fs::create_directories(m_folder / "dir");
  EXPECT_THROW(
      {
        try {
          SafeFile::ReadAll(m_folder / "dir");
        } catch (const FileError& e) {
          EXPECT_NE(std::string(e.what()).find("it is a folder"), std::string::npos);
          throw;
        }
      },
      FileError);
  EXPECT_THROW(SafeFile::ReadAll(m_folder / "none"), FileError);
}

TEST_F(SafeFileTest, KeepAsideNeverOverwritesAnEarlierKeptFile) {
  const fs::path target = m_folder / "save.json";
  std::set<std::string> kept;
  for (const char* text : {"one", "two", "three"}) {
    std::ofstream(target) << text;
    const fs::path aside = SafeFile::KeepAside(target);
    EXPECT_EQ(aside.filename().string().rfind("save.json.broken-", 0), 0u) << aside;
    EXPECT_FALSE(fs::exists(target));
    kept.insert(Read(aside));
  }
  EXPECT_EQ(kept, (std::set<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Names().size(), 3u);
  // A folder in the file's place can be kept aside too.
  fs::create_directories(target / "x");
  const fs::path aside = SafeFile::KeepAside(target, "old");
  EXPECT_TRUE(fs::is_directory(aside / "x"));
  EXPECT_THROW(SafeFile::KeepAside(m_folder / "none"), FileError);
}

TEST_F(SafeFileTest, LeftoversOfDeadWritersAreRemovedOthersStay) {
  const fs::path target = m_folder / "save.json";
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string prefix = SafeFile::TemporaryPrefix(target);
  const std::string ofDead = prefix + std::to_string(dead) + "-0-1";
  const std::string ofLive = prefix + std::to_string(::getppid()) + "-0-1";
  const std::string ofOtherFile =
      SafeFile::TemporaryPrefix(m_folder / "player.data") + std::to_string(dead) + "-0-1";
  for (const std::string& name : {ofDead, ofLive, ofOtherFile, std::string("save.json")})
    std::ofstream(m_folder / name) << "x";
  EXPECT_EQ(SafeFile::RemoveLeftovers(target), 1);
  std::vector<std::string> expected = {ofOtherFile, ofLive, "save.json"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

}  // namespace

// What is not a plain file where one is read, written or appended to is
// refused by name, and nothing outside the folder is touched through it.
TEST_F(SafeFileTest, LinksPipesAndFoldersAreNeverReadWrittenOrAppendedThrough) {
  const fs::path outside = m_folder / "outside.txt";
  struct Case {
    const char* what;
    std::function<fs::path()> prepare;
    const char* cause;
  } cases[] = {
      {"a link to a file outside",
       [&] {
         fs::create_symlink(outside, m_folder / "settings.json");
         return m_folder / "settings.json";
       },
       "symbolic link"},
      {"a dangling link",
       [&] {
         fs::create_symlink(m_folder / "nowhere", m_folder / "settings.json");
         return m_folder / "settings.json";
       },
       "symbolic link"},
      {"a named pipe",
       [&] {
         ::mkfifo((m_folder / "settings.json").c_str(), 0600);
         return m_folder / "settings.json";
       },
       "named pipe"},
  };
  using Operation = std::function<void(const fs::path&)>;
  const std::pair<const char*, Operation> operations[] = {
      {"read", [](const fs::path& p) { SafeFile::ReadAll(p); }},
      {"write", [](const fs::path& p) { SafeFile::WriteAll(p, "new"); }},
      {"append", [](const fs::path& p) { SafeFile::Append(p, "new"); }},
  };
  for (const Case& c : cases) {
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(std::string(c.what) + ", " + name);
      fs::remove_all(m_folder);
      fs::create_directories(m_folder);
      std::ofstream(outside) << "theirs";
      const fs::path target = c.prepare();
      std::string message;
      try {
        operation(target);
      } catch (const FileError& e) {
        message = e.what();
      }
      EXPECT_NE(message.find(target.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << message;
      EXPECT_EQ(Read(outside), "theirs");
      EXPECT_FALSE(fs::exists(m_folder / "nowhere"));
    }
  }
}

TEST_F(SafeFileTest, AReplacedFileKeepsItsPermissionsAndANewOneIsPrivate) {
  const fs::path profile = m_folder / "player.data";
  SafeFile::WriteAll(profile, "first");
  EXPECT_EQ(fs::status(profile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SafeFile::WriteAll(profile, "second");
  EXPECT_EQ(fs::status(profile).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SafeFile::Append(m_folder / "events.jsonl", "a\n");
  SafeFile::Append(m_folder / "events.jsonl", "b\n");
  EXPECT_EQ(Read(m_folder / "events.jsonl"), "a\nb\n");
  EXPECT_EQ(fs::status(m_folder / "events.jsonl").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SafeFileTest, AFolderThatIsALinkIsNotUsed) {
  fs::create_directories(m_folder / "elsewhere");
  fs::create_directory_symlink(m_folder / "elsewhere", m_folder / "Crashes");
  std::string message;
  try {
    SafeFile::EnsureFolder(m_folder / "Crashes");
  } catch (const FileError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("symbolic link"), std::string::npos) << message;
  EXPECT_NO_THROW(SafeFile::EnsureFolder(m_folder / "Logs" / "deeper"));
  EXPECT_TRUE(fs::is_directory(m_folder / "Logs" / "deeper"));
}
