// The save writer behind the frame, on its thread and deferred (as in a
// browser): only the newest state is written and never an older one after
// it, each write replaces the file whole with its permissions kept, a failure
// comes back to the submitting side, and what waits is written on Flush, Stop
// and destruction. The manager's side: SaveBehind, Load waiting for it, and
// the waits on focus loss and quit.

#include "framework/Essentials/Persistence/SaveWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/IO/SafeFile.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/framework/Essentials/Persistence/PersistenceTestSupport.h"

using namespace Essentials::Persistence;
using Mode = SaveWriter::Mode;

namespace {

class SaveWriterTest : public ::testing::TestWithParam<Mode> {
 protected:
  SaveWriter::Job JobOf(int value, EncryptionMode mode = EncryptionMode::NoEncryption) const {
    SaveWriter::Job job;
    job.file = Json{{"value", value}};
    job.mode = mode;
    job.folder = m_folder.Path() / "Persistence";
    job.path = job.folder / "save.json";
    return job;
  }
  std::filesystem::path File() const { return m_folder.Path() / "Persistence" / "save.json"; }
  Json Saved() const { return Json::parse(Engine::SafeFile::ReadAll(File())); }

  TempFolder m_folder{"save-writer"};
};

// The writer is held inside the first write while three more states come:
// the two older ones are dropped, the newest is written after it.
TEST_P(SaveWriterTest, OnlyTheNewestWaitingStateIsWrittenAndNeverAnOlderOneAfterIt) {
  SaveWriter writer(GetParam());
  std::mutex seenMutex;
  std::vector<std::uint64_t> written;
  std::promise<void> inFirst, release;
  std::shared_future<void> released = release.get_future().share();
  writer.SetBeforeWrite([&](std::uint64_t generation) {
    {
      std::lock_guard<std::mutex> lock(seenMutex);
      written.push_back(generation);
    }
    if (generation == 1) {
      inFirst.set_value();
      released.wait();
    }
  });
  EXPECT_EQ(writer.Submit(JobOf(1)), 1u);
  if (GetParam() == Mode::Thread) {
    inFirst.get_future().wait();  // the worker is inside the first write
    for (int v = 2; v <= 4; ++v) writer.Submit(JobOf(v));
    EXPECT_TRUE(writer.Busy());
    release.set_value();
  } else {
    release.set_value();
    writer.RunPending();  // the browser's task after the frame
    EXPECT_EQ(Saved()["value"], 1);
    for (int v = 2; v <= 4; ++v) writer.Submit(JobOf(v));
    EXPECT_TRUE(writer.Busy());  // nothing is written inside the frame
  }
  const SaveWriter::Result last = writer.Flush();
  EXPECT_FALSE(writer.Busy());
  EXPECT_TRUE(last.ok) << last.message;
  EXPECT_EQ(last.generation, 4u);
  EXPECT_EQ(written, (std::vector<std::uint64_t>{1, 4}));
  EXPECT_EQ(writer.WriteCount(), 2u);
  EXPECT_EQ(Saved()["value"], 4);
  EXPECT_FALSE(writer.TakeResult());  // Flush took it
}

TEST_P(SaveWriterTest, EachWriteIsTheManagersTextAndKeepsTheFilesPermissions) {
  SaveWriter writer(GetParam());
  for (EncryptionMode mode : {EncryptionMode::NoEncryption, EncryptionMode::Binarize}) {
    SCOPED_TRACE(static_cast<int>(mode));
    writer.Submit(JobOf(7, mode));
    ASSERT_TRUE(writer.Flush().ok);
    ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
    writer.Submit(JobOf(8, mode));
    ASSERT_TRUE(writer.Flush().ok);
    JsonEncryption encoding;
    encoding.SetEncryptionMode(mode);
    EXPECT_EQ(Engine::SafeFile::ReadAll(File()), encoding.Encode(Json{{"value", 8}}));
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(File().parent_path()))
      ++files;
    EXPECT_EQ(files, 1);
    std::filesystem::remove(File());
  }
}

TEST_P(SaveWriterTest, AFailedWriteComesBackWithItsCauseAndTheOldFileStays) {
  SaveWriter writer(GetParam());
  writer.Submit(JobOf(1));
  ASSERT_TRUE(writer.Flush().ok);
  const std::string old = Engine::SafeFile::ReadAll(File());
  {
    FileSizeLimit diskFull(4);
    writer.Submit(JobOf(2));
    const SaveWriter::Result failed = writer.Flush();
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.code, EFBIG);
    EXPECT_NE(failed.message.find(File().string()), std::string::npos) << failed.message;
  }
  EXPECT_EQ(Engine::SafeFile::ReadAll(File()), old);
  // The next one succeeds; its outcome is given once.
  writer.Submit(JobOf(3));
  std::optional<SaveWriter::Result> next;
  if (GetParam() == Mode::Deferred) {
    writer.RunPending();
    next = writer.TakeResult();
  } else {
    next = writer.Flush();
  }
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->ok) << next->message;
  EXPECT_EQ(next->generation, 3u);
  EXPECT_FALSE(writer.TakeResult());
  EXPECT_EQ(Saved()["value"], 3);
}

TEST_P(SaveWriterTest, WhatWaitsIsWrittenWhenTheWriterStopsOrGoes) {
  {
    SaveWriter writer(GetParam());
    writer.Submit(JobOf(5));
    writer.Stop();
    if (GetParam() == Mode::Thread) {
      EXPECT_EQ(Saved()["value"], 5);
      writer.Submit(JobOf(6));  // a new thread after the stop
      EXPECT_EQ(writer.Flush().generation, 2u);
      EXPECT_EQ(Saved()["value"], 6);
    }
    writer.Submit(JobOf(9));
  }
  EXPECT_EQ(Saved()["value"], 9);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveWriterTest, ::testing::Values(Mode::Thread, Mode::Deferred),
                         [](const auto& info) {
                           return info.param == Mode::Thread ? "Thread" : "Deferred";
                         });

// ---- the save manager behind the frame ----

class SaveBehindTest : public PersistenceTest::PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    DataStoreRegistry::AddStoreToRegistry<PersistenceTest::CounterStore>();
  }
  void TearDown() override {
    Engine::Application::ResetForTests();
    PersistenceFixture::TearDown();
  }
  PersistenceTest::CounterStore& Counter() {
    return *SaveManager::Instance().GetDataStore<PersistenceTest::CounterStore>();
  }
  float SavedValue() const {
    return Json::parse(Read(SaveFile()))["Tests.CounterStore, Tests"]["value"].get<float>();
  }
};

// The stores' state is taken when the save is asked for: what changes
// afterwards is the next save's. Load reads the file only once it holds it.
TEST_F(SaveBehindTest, TheStateIsTakenWhenAskedForAndLoadWaitsForIt) {
  Counter().value = 1;
  SaveManager::Instance().SaveBehind();
  Counter().value = 9;  // the game goes on
  EXPECT_TRUE(SaveManager::Instance().Load());
  EXPECT_FALSE(SaveManager::Instance().Writing());
  EXPECT_EQ(Counter().value, 1);
  EXPECT_EQ(SavedValue(), 1);
}

// Focus loss and quit wait for what the writer holds.
TEST_F(SaveBehindTest, FocusLossAndQuitLeaveNothingUnwritten) {
  const std::vector<std::pair<const char*, std::function<void()>>> moments = {
      {"focus lost", [] { Engine::Application::SetFocus(false); }},
      {"quit", [] { Engine::Application::Quit(); }},
  };
  float value = 0;
  for (const auto& [name, moment] : moments) {
    SCOPED_TRACE(name);
    Counter().value = ++value;
    SaveManager::Instance().SaveBehind();
    moment();
    EXPECT_FALSE(SaveManager::Instance().Writing());
    EXPECT_EQ(SavedValue(), value);
    Engine::Application::ResetForTests();
    Engine::Application::SetFocus(true);
  }
}

// A failure behind the frame is logged once, held until a save succeeds, and
// keeps Load from reading the older file over the stores.
TEST_F(SaveBehindTest, AFailureBehindTheFrameIsLoggedHeldAndClearedByTheNextSave) {
  Counter().value = 1;
  SaveManager::Instance().Save();
  LogCapture log;
  Counter().value = 2;
  {
    FileSizeLimit diskFull(16);
    SaveManager::Instance().SaveBehind();
    EXPECT_FALSE(SaveManager::Instance().Flush());
  }
  ASSERT_TRUE(SaveManager::Instance().SaveFailure());
  EXPECT_EQ(SaveManager::Instance().SaveFailure()->code, EFBIG);
  const auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("The game could not be saved"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("File too large"), std::string::npos) << errors[0];
  EXPECT_EQ(SavedValue(), 1);
  EXPECT_TRUE(SaveManager::Instance().Load());
  EXPECT_EQ(Counter().value, 2);  // not read back over
  SaveManager::Instance().SaveBehind();
  EXPECT_TRUE(SaveManager::Instance().Flush());
  EXPECT_FALSE(SaveManager::Instance().SaveFailure());
  EXPECT_EQ(SavedValue(), 2);
}

}  // namespace
