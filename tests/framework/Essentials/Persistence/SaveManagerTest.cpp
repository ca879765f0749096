// The save manager: store keys and sections, both encodings, load rules,
// broken files kept aside, failed writes that keep the old file.

#include "framework/Essentials/Persistence/SaveManager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <functional>
#include <set>

#include "engine/IO/SafeFile.h"
#include "framework/Essentials/Persistence/Data/PersistenceSettings.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "tests/framework/Essentials/Persistence/PersistenceTestSupport.h"

using namespace Essentials::Persistence;
using namespace PersistenceTest;

namespace {

class SaveManagerTest : public PersistenceFixture {
 protected:
  void RegisterBoth() {
    DataStoreRegistry::AddStoreToRegistry<CounterStore>();
    DataStoreRegistry::AddStoreToRegistry<OtherStore>();
  }
  void UseMode(EncryptionMode mode) {
    auto settings = std::make_shared<Data::PersistenceSettings>();
    settings->m_encryptionMode = mode;
    Engine::Resources::RegisterAsset("Persistence Settings", settings);
  }
  CounterStore& Counter() { return *SaveManager::Instance().GetDataStore<CounterStore>(); }
  OtherStore& Other() { return *SaveManager::Instance().GetDataStore<OtherStore>(); }
};

TEST_F(SaveManagerTest, StoreKeysAreTheQualifiedNameAndTheModule) {
  EXPECT_EQ(DataStoreRegistry::TypeToString(StoreType::Of<CounterStore>()),
            "Tests.CounterStore, Tests");
  RegisterBoth();
  EXPECT_THROW(DataStoreRegistry::AddStoreToRegistry<CounterStore>(), std::invalid_argument);
  ASSERT_EQ(DataStoreRegistry::GetRegisteredStores().size(), 2u);
  EXPECT_EQ(DataStoreRegistry::GetRegisteredStores()[1].first, "Tests.OtherStore, Tests");
}

TEST_F(SaveManagerTest, FirstSaveCreatesTheFolderAndOneSectionPerStoreInOrder) {
  RegisterBoth();
  Counter().value = 42.5f;
  Other().value = 30;
  ASSERT_FALSE(std::filesystem::exists(m_data / "Persistence"));
  SaveManager::Instance().Save();
  EXPECT_EQ(Read(SaveFile()),
            "{\n"
            "  \"Tests.CounterStore, Tests\": {\n"
            "    \"value\": 42.5\n"
            "  },\n"
            "  \"Tests.OtherStore, Tests\": {\n"
            "    \"value\": 30.0\n"
            "  }\n"
            "}");
  // Nothing but the file is left in the folder.
  EXPECT_EQ(FilesIn(m_data / "Persistence", "").size(), 1u);
}

TEST_F(SaveManagerTest, BothEncodingsRoundTripAndBinarizeIsBase64OfThePlainText) {
  RegisterBoth();
  Counter().value = 0.1f;
  Other().value = -7.25f;
  SaveManager::Instance().Save();
  const std::string plain = Read(SaveFile());

  UseMode(EncryptionMode::Binarize);
  SaveManager::ResetInstance();
  Counter().value = 0.1f;
  Other().value = -7.25f;
  SaveManager::Instance().Save();
  const std::string encoded = Read(SaveFile());
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
  EXPECT_EQ(JsonEncryption::Base64Decode(encoded), plain);

  SaveManager::ResetInstance();
  ASSERT_TRUE(SaveManager::Instance().Load());
  EXPECT_FLOAT_EQ(Counter().value, 0.1f);
  EXPECT_FLOAT_EQ(Other().value, -7.25f);

  // The reading mode is always the current setting: plain text read as Base64 fails.
  Write(SaveFile(), plain);
  SaveManager::ResetInstance();
  LogCapture log;
  EXPECT_FALSE(SaveManager::Instance().Load());
  EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
}

TEST_F(SaveManagerTest, LoadWithoutAFileRaisesPreLoadOnly) {
  RegisterBoth();
  int pre = 0, post = 0;
  auto onPre = SaveManager::PreLoadCallback::Lambda([&] { ++pre; });
  auto onPost = SaveManager::PostLoadCallback::Lambda([&](const Json&) { ++post; });
  SaveManager& manager = SaveManager::Instance();
  manager.AddPreLoadEvent(onPre);
  manager.AddPostLoadEvent(onPost);
  EXPECT_FALSE(manager.Load());
  EXPECT_EQ(pre, 1);
  EXPECT_EQ(post, 0);
  EXPECT_EQ(Counter().deserialized, 0);

  manager.Save();
  EXPECT_TRUE(manager.Load());
  EXPECT_EQ(pre, 2);
  EXPECT_EQ(post, 1);
  manager.RemovePreLoadEvent(onPre);
  manager.RemovePostLoadEvent(onPost);
  manager.Load();
  EXPECT_EQ(pre, 2);
}

TEST_F(SaveManagerTest, ASectionThatIsNoObjectReachesItsStoreAsNone) {
  RegisterBoth();
  Write(SaveFile(), R"({"Tests.CounterStore, Tests": 5, "Tests.OtherStore, Tests": {"value": 2}})");
  EXPECT_TRUE(SaveManager::Instance().Load());
  EXPECT_TRUE(Counter().handedNull);
  EXPECT_FLOAT_EQ(Other().value, 2);
}

TEST_F(SaveManagerTest, AnUnknownSectionStopsTheLoadThere) {
  RegisterBoth();
  Write(SaveFile(), R"({"Tests.CounterStore, Tests": {"value": 1}, "Nobody, Tests": {},
                        "Tests.OtherStore, Tests": {"value": 2}})");
  int post = 0;
  SaveManager::Instance().AddPostLoadEvent(
      SaveManager::PostLoadCallback::Lambda([&](const Json&) { ++post; }));
  const std::string original = Read(SaveFile());
  LogCapture log;
  EXPECT_THROW(SaveManager::Instance().Load(), std::out_of_range);
  EXPECT_FLOAT_EQ(Counter().value, 1);
  EXPECT_EQ(Other().deserialized, 0);
  EXPECT_EQ(post, 0);
  // The next save would drop the sections from there on: the file goes aside.
  auto kept = FilesIn(m_data / "Persistence", "save.json.broken-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Read(kept[0]), original);
  auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("belongs to no registered data store"), std::string::npos) << errors[0];
  SaveManager::Instance().Save();
  EXPECT_EQ(Read(kept[0]), original);
}

TEST_F(SaveManagerTest, StoresAreFoundByClassOrByBaseClass) {
  DataStoreRegistry::AddStoreToRegistry<OtherStore>();
  SaveManager& manager = SaveManager::Instance();
  EXPECT_EQ(manager.GetDataStore<CounterStore>(false), nullptr);
  EXPECT_EQ(manager.GetDataStore<CounterStore>(true), manager.GetDataStore<OtherStore>());
  EXPECT_NE(manager.GetDataStore<OtherStore>(), nullptr);
}

TEST_F(SaveManagerTest, WarningsForNoStoresAndDuplicatesAndLateRegistrationsGetAStore) {
  LogCapture log;
  SaveManager& manager = SaveManager::Instance();
  EXPECT_EQ(log.Count("There are no registered data stores in Save Manager. Nothing will be saved"),
            1);
  manager.Save();
  EXPECT_EQ(Read(SaveFile()), "{}");
  DataStoreRegistry::AddStoreToRegistry<CounterStore>();
  ASSERT_NE(manager.GetDataStore<CounterStore>(), nullptr);
  CounterStore* first = manager.GetDataStore<CounterStore>();
  DataStoreRegistry::OnStoreRegistered().Invoke(StoreType::Of<CounterStore>());
  EXPECT_EQ(log.Count("There Are Duplicate Stores on Settings!!"), 1);
  EXPECT_EQ(manager.GetDataStore<CounterStore>(), first);
  EXPECT_EQ(manager.Stores().size(), 1u);
}

TEST_F(SaveManagerTest, SettingsComeFromTheAssetOrTheDefaults) {
  auto defaults = Data::PersistenceSettings::GetPersistenceSettings();
  EXPECT_EQ(defaults->FilePath(), m_data / "Persistence" / "save.json");
  EXPECT_EQ(defaults->FullPrefabElementFolder(), "Assets/Resources/Persistence/Prefab Elements");
  auto settings = std::make_shared<Data::PersistenceSettings>();
  settings->m_saveSubFolder = "";
  settings->m_fileName = "progress";
  settings->m_fileExtension = ".txt";
  Engine::Resources::RegisterAsset("Persistence Settings", settings);
  DataStoreRegistry::AddStoreToRegistry<CounterStore>();
  SaveManager::Instance().Save();
  EXPECT_TRUE(std::filesystem::exists(m_data / "progress.txt"));
}

TEST_F(SaveManagerTest, ABrokenFileIsKeptAsideLoggedAndNeverOverwritten) {
  RegisterBoth();
  struct Case {
    const char* what;
    EncryptionMode mode;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage", EncryptionMode::NoEncryption, [](auto& p) { Write(p, "\x01garbage\xff"); }},
      {"empty", EncryptionMode::NoEncryption, [](auto& p) { Write(p, ""); }},
      {"truncated", EncryptionMode::NoEncryption,
       [](auto& p) { Write(p, "{\n  \"Tests.CounterStore, Tests\": {\n    \"val"); }},
      {"not an object", EncryptionMode::NoEncryption, [](auto& p) { Write(p, "[1, 2]"); }},
      {"not base64", EncryptionMode::Binarize, [](auto& p) { Write(p, "e30=!"); }},
      {"folder in its place", EncryptionMode::NoEncryption,
       [](auto& p) { std::filesystem::create_directories(p / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(m_data / "Persistence");
    UseMode(c.mode);
    SaveManager::ResetInstance();
    Counter().value = 9;
    c.make(SaveFile());
    const bool folder = std::filesystem::is_directory(SaveFile());
    const std::string original = folder ? "" : Read(SaveFile());

    LogCapture log;
    EXPECT_FALSE(SaveManager::Instance().Load());
    EXPECT_EQ(Counter().deserialized, 0);
    EXPECT_FLOAT_EQ(Counter().value, 9);  // the stores keep what they hold
    auto kept = FilesIn(m_data / "Persistence", "save.json.broken-");
    ASSERT_EQ(kept.size(), 1u);
    if (folder) {
      EXPECT_TRUE(std::filesystem::is_directory(kept[0] / "inside"));
    } else {
      EXPECT_EQ(Read(kept[0]), original);
    }
    auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be loaded"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kept[0].string()), std::string::npos) << errors[0];

    // The next save writes a good file beside the kept one.
    SaveManager::Instance().Save();
    EXPECT_TRUE(SaveManager::Instance().Load());
    EXPECT_EQ(FilesIn(m_data / "Persistence", "save.json.broken-").size(), 1u);
  }

  // A second broken file gets a name of its own.
  std::filesystem::remove_all(m_data / "Persistence");
  UseMode(EncryptionMode::NoEncryption);
  SaveManager::ResetInstance();
  Write(SaveFile(), "one");
  SaveManager::Instance().Load();
  Write(SaveFile(), "two");
  SaveManager::Instance().Load();
  std::set<std::string> contents;
  for (auto& k : FilesIn(m_data / "Persistence", "save.json.broken-")) contents.insert(Read(k));
  EXPECT_EQ(contents, (std::set<std::string>{"one", "two"}));
}

TEST_F(SaveManagerTest, AFailedSaveThrowsWithTheCauseAndKeepsTheOldFile) {
  RegisterBoth();
  Counter().value = 1;
  SaveManager::Instance().Save();
  const std::string old = Read(SaveFile());
  Counter().value = 2;
  std::string message;
  {
    FileSizeLimit diskFull(16);
    try {
      SaveManager::Instance().Save();
    } catch (const Engine::FileError& e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find(SaveFile().string()), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_EQ(Read(SaveFile()), old);
  EXPECT_EQ(FilesIn(m_data / "Persistence", "").size(), 1u);
}

// A level won while the disk is full stays won: the file, older than what the
// stores hold, is not read back over them, and the next save that succeeds
// writes it.
TEST_F(SaveManagerTest, AfterAFailedSaveTheStoresAreNotReloadedUntilASaveSucceeds) {
  RegisterBoth();
  Counter().value = 1;
  SaveManager::Instance().Save();
  EXPECT_FALSE(SaveManager::Instance().SaveFailure());
  Counter().value = 2;  // won during the failure
  {
    FileSizeLimit diskFull(16);
    EXPECT_THROW(SaveManager::Instance().Save(), Engine::FileError);
  }
  ASSERT_TRUE(SaveManager::Instance().SaveFailure());
  EXPECT_EQ(SaveManager::Instance().SaveFailure()->code, EFBIG);
  EXPECT_NE(SaveManager::Instance().SaveFailure()->message.find("File too large"),
            std::string::npos);
  const int loadsBefore = Counter().deserialized;
  EXPECT_TRUE(SaveManager::Instance().Load());  // the level selection's reading
  EXPECT_EQ(Counter().deserialized, loadsBefore);
  EXPECT_EQ(Counter().value, 2);
  SaveManager::Instance().Save();  // room again
  EXPECT_FALSE(SaveManager::Instance().SaveFailure());
  Counter().value = 0;
  EXPECT_TRUE(SaveManager::Instance().Load());
  EXPECT_EQ(Counter().value, 2);
}

TEST_F(SaveManagerTest, LeftoversOfAKilledSaveAreClearedWhenTheManagerStarts) {
  RegisterBoth();
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const auto leftover =
      m_data / "Persistence" /
      (Engine::SafeFile::TemporaryPrefix(SaveFile()) + std::to_string(dead) + "-0-1");
  Write(leftover, "{\"half");
  SaveManager::Instance();
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST(JsonEncryptionTest, Base64IsStrict) {
  EXPECT_EQ(JsonEncryption::Base64Encode(""), "");
  EXPECT_EQ(JsonEncryption::Base64Encode("f"), "Zg==");
  EXPECT_EQ(JsonEncryption::Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(JsonEncryption::Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(JsonEncryption::Base64Decode("Zm9vYg==\n"), "foob");
  for (const char* bad : {"Zg=", "Z===", "Zh==", "Zm9v=Zm9", "Zm 9v", "Zm9*"})
    EXPECT_THROW(JsonEncryption::Base64Decode(bad), std::runtime_error) << bad;
}

}  // namespace
