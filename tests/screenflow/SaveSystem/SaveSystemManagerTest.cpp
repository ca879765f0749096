// The player profile singleton over each loader: first start, round trips, and
// files that cannot be loaded being kept aside and replaced.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <functional>
#include <set>
#include <string>

#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "screenflow/SaveSystem/BinarySaveLoader.h"
#include "screenflow/SaveSystem/Encryption/Base64.h"
#include "screenflow/SaveSystem/Encryption/Encryptor.h"
#include "screenflow/SaveSystem/Encryption/Keys.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"
#include "tests/screenflow/SaveSystem/ProfileTestSupport.h"

using namespace Core::SaveSystem;
using Core::SaveSystem::Encryption::Base64;
using Core::SaveSystem::Encryption::Encryptor;
using Core::SaveSystem::Encryption::Keys;
using Engine::GameObject;
using Engine::Resources;

namespace {

enum class Format { Json, EncryptedJson, Binary };

const char* FormatName(Format f) {
  switch (f) {
    case Format::Json:
      return "json";
    case Format::EncryptedJson:
      return "encrypted";
    case Format::Binary:
      return "binary";
  }
  return "?";
}

PlayerData SomeProfile() {
  PlayerData data;
  data.firstTime = false;
  data.playerName = "João Conceição";
  data.playerAge = "11 anos";
  data.termsAccepted = true;
  data._BGMOn = false;
  data._SFXOn = true;
  data.tutorialPartsDone = {true, true, false, true, false, false, true};
  return data;
}

class SaveSystemManagerTest : public WorldTest {
 protected:
  void UseFormat(Format format) {
    Resources::RegisterTemplate("Singletons/SaveSystemManager", [format](GameObject& g) {
      if (format == Format::Binary)
        g.AddComponent<BinarySaveLoader>();
      else
        g.AddComponent<JsonSaveLoader>(format == Format::EncryptedJson);
      g.AddComponent<SaveSystemManager>();
    });
  }
  // The manager made again from its template, as on the next run.
  SaveSystemManager* Restart() {
    if (SaveSystemManager* live = SaveSystemManager::Instance()) {
      Engine::Object::Destroy(live->gameObject());
      m_driver.Run(1);
    }
    return SaveSystemManager::GetInstance();
  }
  void TearDown() override {
    WorldTest::TearDown();
    Resources::Clear();
  }
  TempDataFolder m_folder;
};

}  // namespace

TEST_F(SaveSystemManagerTest, FirstStartWithoutAFileGivesANewProfileAndWritesNothing) {
  UseFormat(Format::EncryptedJson);
  SaveSystemManager* manager = SaveSystemManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->FilePath(), m_folder.Path().string() + "/player.data");
  const PlayerData& data = manager->GetPlayerData();
  EXPECT_TRUE(data.firstTime);
  EXPECT_TRUE(data.playerName.empty());
  EXPECT_TRUE(data.playerAge.empty());
  EXPECT_FALSE(data.termsAccepted);
  EXPECT_TRUE(data._BGMOn);
  EXPECT_TRUE(data._SFXOn);
  EXPECT_EQ(data.tutorialPartsDone,
            (std::array<bool, 7>{true, false, false, false, false, false, false}));
  EXPECT_FALSE(std::filesystem::exists(m_folder.Profile()));
  EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

TEST_F(SaveSystemManagerTest, EveryFormatReadsBackWhatWasSaved) {
  for (Format format : {Format::Json, Format::EncryptedJson, Format::Binary}) {
    SCOPED_TRACE(FormatName(format));
    std::filesystem::remove(m_folder.Profile());
    UseFormat(format);
    SaveSystemManager* manager = Restart();
    ASSERT_NE(manager, nullptr);
    manager->GetPlayerData() = SomeProfile();
    ASSERT_TRUE(manager->Save());

    const std::string bytes = ReadBytes(m_folder.Profile());
    switch (format) {
      case Format::Json:
        EXPECT_EQ(bytes, JsonSaveLoader::ToJson(SomeProfile()));
        break;
      case Format::EncryptedJson: {
        const std::string decoded = Base64::Decode(bytes);
        EXPECT_EQ((decoded.size() - 16) % 16, 0u);
        EXPECT_EQ(Encryptor().Decrypt(bytes), JsonSaveLoader::ToJson(SomeProfile()));
        break;
      }
      case Format::Binary:
        ASSERT_GE(bytes.size(), 17u);
        EXPECT_EQ(bytes.substr(0, 17),
                  std::string("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0", 17));
        EXPECT_EQ(bytes.back(), '\x0b');
        break;
    }
    EXPECT_EQ(Restart()->GetPlayerData(), SomeProfile());
    // No temporary file is left behind.
    EXPECT_EQ(m_folder.FilesStartingWith("player.data").size(), 1u);
  }
}

TEST_F(SaveSystemManagerTest, TwoEncryptedSavesOfTheSameProfileDifferAndBothDecrypt) {
  UseFormat(Format::EncryptedJson);
  SaveSystemManager* manager = SaveSystemManager::GetInstance();
  manager->GetPlayerData() = SomeProfile();
  manager->Save();
  const std::string first = ReadBytes(m_folder.Profile());
  manager->Save();
  const std::string second = ReadBytes(m_folder.Profile());
  EXPECT_NE(first, second);
  EXPECT_EQ(Encryptor().Decrypt(first), Encryptor().Decrypt(second));
  EXPECT_EQ(JsonSaveLoader::FromJson(Encryptor().Decrypt(first)), SomeProfile());
}

TEST_F(SaveSystemManagerTest, AnEncryptedProfileWithWhiteSpaceInItsTextIsStillThePupils) {
  const std::string text = Encryptor().Encrypt(JsonSaveLoader::ToJson(SomeProfile()));
  std::string wrapped;  // at 76 columns, as some tools write Base64
  for (std::size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
  const std::pair<const char*, std::string> cases[] = {
      {"a trailing line feed", text + "\n"},
      {"a trailing CR LF", text + "\r\n"},
      {"spaces and tabs around", "  \t" + text + " \t "},
      {"wrapped lines", wrapped},
  };
  UseFormat(Format::EncryptedJson);
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    WriteBytes(m_folder.Profile(), bytes);
    LogCapture log;
    EXPECT_EQ(Restart()->GetPlayerData(), SomeProfile());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    EXPECT_TRUE(m_folder.FilesStartingWith("player.data.broken-").empty());
  }
}

namespace {
struct BrokenCase {
  const char* what;
  Format format;
  std::function<std::string()> bytes;
};
}  // namespace

TEST_F(SaveSystemManagerTest, AFileThatCannotBeLoadedIsKeptAsideAndReplaced) {
  const std::string json = JsonSaveLoader::ToJson(SomeProfile());
  auto encrypted = [json] { return Encryptor().Encrypt(json); };
  auto binary = [] {
    return Serialization::BinaryFormatter().Serialize(BinarySaveLoader::ToGraph(SomeProfile()));
  };
  const BrokenCase cases[] = {
      {"json that stops", Format::Json, [json] { return json.substr(0, json.size() / 2); }},
      {"json of another shape", Format::Json, [] { return std::string("[1,2,3]"); }},
      {"json with six tutorial flags", Format::Json,
       [] { return std::string(R"({"tutorialPartsDone":[true,false,false,false,false,false]})"); }},
      {"json name that is a number", Format::Json,
       [] { return std::string(R"({"playerName":12})"); }},
      {"plain json where encryption is on", Format::EncryptedJson, [json] { return json; }},
      {"empty encrypted file", Format::EncryptedJson, [] { return std::string(); }},
      {"iv tampered", Format::EncryptedJson,
       [encrypted] {
         std::string bytes = Base64::Decode(encrypted());
         bytes[0] = static_cast<char>(bytes[0] ^ 0x01);  // '{' of the text turns into 'z'
         return Base64::Encode(bytes);
       }},
      {"encrypted file cut short", Format::EncryptedJson,
       [encrypted] {
         const std::string text = encrypted();
         return text.substr(0, text.size() - 4);
       }},
      {"another key", Format::EncryptedJson,
       [json] { return Encryptor("0therKey0therKey").Encrypt(json); }},
      {"binary cut short", Format::Binary,
       [binary] {
         const std::string bytes = binary();
         return bytes.substr(0, bytes.size() - 3);
       }},
      {"binary of another class", Format::Binary,
       [] {
         Serialization::NrbfGraph graph = BinarySaveLoader::ToGraph(PlayerData{});
         std::get<Serialization::NrbfClass>(graph.objects.at(1)).name = "Other.Record";
         return Serialization::BinaryFormatter().Serialize(graph);
       }},
      {"json where binary is expected", Format::Binary, [json] { return json; }},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& old : m_folder.FilesStartingWith("player.data")) std::filesystem::remove(old);
    const std::string original = c.bytes();
    WriteBytes(m_folder.Profile(), original);
    UseFormat(c.format);
    LogCapture log;
    SaveSystemManager* manager = Restart();
    ASSERT_NE(manager, nullptr);

    EXPECT_EQ(manager->GetPlayerData(), PlayerData{});
    auto kept = m_folder.FilesStartingWith("player.data.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), original);
    const auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be loaded"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kept[0].string()), std::string::npos) << errors[0];
    for (auto& e : log.entries) EXPECT_EQ(e.message.find(Keys::ANDROID_KEY), std::string::npos);

    // The new profile is on disk and loads cleanly on the next start.
    ASSERT_TRUE(std::filesystem::exists(m_folder.Profile()));
    LogCapture next;
    EXPECT_EQ(Restart()->GetPlayerData(), PlayerData{});
    EXPECT_TRUE(next.Messages(Engine::LogType::Error).empty());
  }
}

// The profile is opened only when it is a regular file: a pipe named
// player.data once made the start-up wait forever for a writer.
TEST_F(SaveSystemManagerTest, AProfileThatIsNotAFileNeverBlocksTheStart) {
  for (const char* kind : {"pipe", "folder"}) {
    SCOPED_TRACE(kind);
    for (auto& old : m_folder.FilesStartingWith("player.data")) std::filesystem::remove_all(old);
    if (std::string(kind) == "pipe")
      ASSERT_EQ(::mkfifo(m_folder.Profile().c_str(), 0644), 0);
    else
      std::filesystem::create_directory(m_folder.Profile());
    UseFormat(Format::Json);
    LogCapture log;
    SaveSystemManager* manager = Restart();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetPlayerData(), PlayerData{});
    const auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string(kind) == "pipe" ? "named pipe" : "folder"),
              std::string::npos)
        << errors[0];
    // Kept aside, and a real profile written in its place.
    EXPECT_EQ(m_folder.FilesStartingWith("player.data.broken-").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder.Profile()));
  }
}

TEST_F(SaveSystemManagerTest, AnEarlierKeptFileIsNeverOverwritten) {
  UseFormat(Format::Json);
  WriteBytes(m_folder.Profile(), "first broken");
  Restart();
  WriteBytes(m_folder.Profile(), "second broken");
  Restart();
  WriteBytes(m_folder.Profile(), "third broken");
  Restart();
  auto kept = m_folder.FilesStartingWith("player.data.broken-");
  ASSERT_EQ(kept.size(), 3u);
  std::multiset<std::string> contents;
  for (auto& k : kept) contents.insert(ReadBytes(k));
  EXPECT_EQ(contents,
            (std::multiset<std::string>{"first broken", "second broken", "third broken"}));
}

TEST_F(SaveSystemManagerTest, AFailedWriteIsLoggedAndTheProfileStaysInMemory) {
  UseFormat(Format::Json);
  SaveSystemManager* manager = SaveSystemManager::GetInstance();
  manager->GetPlayerData().playerName = "Ana";
  LogCapture log;
  {
    FileSizeLimit diskFull(8);
    EXPECT_FALSE(manager->Save());
  }
  ASSERT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
  EXPECT_NE(log.Messages(Engine::LogType::Error)[0].find("could not be saved"), std::string::npos);
  EXPECT_NE(log.Messages(Engine::LogType::Error)[0].find("File too large"), std::string::npos);
  EXPECT_EQ(manager->GetPlayerData().playerName, "Ana");
  EXPECT_FALSE(std::filesystem::exists(m_folder.Profile()));
}

// As the save file's: the failure stands with its cause, the profile is tried
// again every few seconds while the game runs and once more at quit, and the
// first try that succeeds writes what the pupil did meanwhile.
TEST_F(SaveSystemManagerTest, AFailedWriteIsTriedAgainUntilItIsWritten) {
  UseFormat(Format::Json);
  const int retryFrames = static_cast<int>(SaveSystemManager::kRetrySeconds / 0.02f) + 1;
  for (bool atQuit : {false, true}) {
    SCOPED_TRACE(atQuit ? "written at quit" : "written by a later try");
    std::filesystem::remove(m_folder.Profile());
    SaveSystemManager* manager = Restart();
    manager->GetPlayerData().playerName = "Ana";
    {
      FileSizeLimit diskFull(8);
      EXPECT_FALSE(manager->Save());
      ASSERT_TRUE(manager->SaveFailure());
      EXPECT_EQ(manager->SaveFailure()->code, EFBIG);
      manager->GetPlayerData().tutorialPartsDone[2] = true;  // done while it fails
      LogCapture log;
      m_driver.Run(retryFrames);  // a try, failing as well
      EXPECT_EQ(log.Messages(Engine::LogType::Warning).size(), 1u);
      EXPECT_TRUE(manager->SaveFailure());
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Profile()));
    if (atQuit)
      Engine::World::BroadcastQuit();
    else
      m_driver.Run(retryFrames);
    EXPECT_FALSE(manager->SaveFailure());
    PlayerData written = Restart()->GetPlayerData();
    EXPECT_EQ(written.playerName, "Ana");
    EXPECT_TRUE(written.tutorialPartsDone[2]);
  }
}

TEST_F(SaveSystemManagerTest, ATemplateWithoutALoaderFallsBackToPlainJson) {
  Resources::RegisterTemplate("Singletons/SaveSystemManager",
                              [](GameObject& g) { g.AddComponent<SaveSystemManager>(); });
  LogCapture log;
  SaveSystemManager* manager = SaveSystemManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
  ASSERT_TRUE(manager->Save());
  EXPECT_EQ(ReadBytes(m_folder.Profile()), JsonSaveLoader::ToJson(PlayerData{}));
}
