// Saves that survive a kill. A level is played headless with the tilt held
// towards the contracts; copies of the running game (fork) go on playing,
// saving the level on every focus loss and contract event and writing the
// player profile, and are killed with SIGKILL at random moments, many of them
// in the middle of a save. After every kill the save file and the profile must
// each read back whole: the state before the save or the one after it, never
// a mixture. Saves after contract events are written behind the frame by the
// save writer's thread, so kills land inside those writes too; and a save the
// game has waited for (focus loss) is never lost: after the kill the file
// holds that state or a newer one.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "engine/Audio/AudioServer.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Resources.h"
#include "engine/IO/SafeFile.h"
#include "engine/Input/Input.h"
#include "framework/Essentials/Persistence/Data/PersistenceSettings.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "support/HeadlessGame.h"

namespace fs = std::filesystem;
using namespace Engine;
using Core::SaveSystem::SaveSystemManager;
using Essentials::Persistence::EncryptionMode;
using Essentials::Persistence::Json;
using Essentials::Persistence::JsonEncryption;
using Essentials::Persistence::SaveManager;

namespace {

constexpr const char* kObjects =
    "Essentials.Persistence.GameObjects.GameObjectStore, HalvorinStudios.RoleplayingAPI";
constexpr const char* kScores = "Persistence.CompletedLevelStore, Juros.Game";

const int kKills = std::getenv("JUROS_KILLS") ? std::atoi(std::getenv("JUROS_KILLS")) : 300;

// What the copy tells the test, one byte each, in this order every frame.
enum Marker : char {
  kFrame = 'F',
  kSaveStart = 'S',
  kSaveEnd = 'E',
  kProfileStart = 'P',
  kProfileEnd = 'Q',
  kWrite = 'W',  // the save writer's thread starts writing the file (said from that thread)
};
// kSaveEnd is followed by the level clock of the state on disk then, as 8
// lower-case hex digits of its bits (never a marker), or "ffffffff" outside a
// level: sent together with the marker in one write.
constexpr int kClockDigits = 8;

float LevelClock() {
  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  if (!manager || !manager->LevelController() || manager->LevelEnded()) return -1;
  return manager->LevelTimePassed();
}

int ThreadCount() {
  int n = 0;
  for ([[maybe_unused]] auto& task : fs::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// The copy of the game: plays on, saving, until it is killed. Never returns.
[[noreturn]] void PlayAndSave(int out) {
  auto say = [out](char marker) {
    if (::write(out, &marker, 1) != 1) ::_exit(3);
  };
  SaveManager::Instance().Writer().SetBeforeWrite([out](std::uint64_t) {
    const char marker = kWrite;
    if (::write(out, &marker, 1) != 1) ::_exit(3);
  });
  FrameDriver driver(1.0f / 60);
  SaveSystemManager* profile = SaveSystemManager::Instance();
  for (;;) {
    say(kFrame);
    driver.Run(1);  // contract events in the frame save too, behind it
    // Written now (the writer's thread would take them up to a tenth of a
    // second later, and the copy rarely lives that long): kills land inside
    // those writes too.
    SaveManager::Instance().Flush();
    say(kSaveStart);
    Application::SetFocus(false);  // the level saves on focus loss, and waits for it
    const float clock = LevelClock();
    std::uint32_t bits = 0xffffffffu;
    if (clock >= 0) std::memcpy(&bits, &clock, sizeof bits);
    char end[1 + kClockDigits + 1];
    std::snprintf(end, sizeof end, "%c%08x", kSaveEnd, bits);
    if (::write(out, end, 1 + kClockDigits) != 1 + kClockDigits) ::_exit(3);
    Application::SetFocus(true);
    say(kProfileStart);
    profile->GetPlayerData()._SFXOn = !profile->GetPlayerData()._SFXOn;
    profile->Save();
    say(kProfileEnd);
  }
}

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveManager::ResetInstance();
    m_game = std::make_unique<HeadlessGame>(fs::path(JUROS_TEST_FIXTURES) / "e2e-content",
                                            "CrashSafety", 11, 320, 180);
    m_game->Draw(false);
    Debug::SetEcho(Debug::Echo::None);
    ASSERT_TRUE(Boot::LoadContent());
    // No sound device: its thread would not live on in the copies.
    AudioServer::Reset(std::make_unique<SilentAudioBackend>());
    m_settings = std::make_shared<Essentials::Persistence::Data::PersistenceSettings>();
    Resources::RegisterAsset("Persistence Settings", m_settings);
    SaveManager::ResetInstance();
  }
  void TearDown() override {
    Input::ClearSimulatedAcceleration();
    m_game.reset();
    Resources::Unregister("Persistence Settings");
    SaveManager::ResetInstance();
  }

  fs::path SaveFile() const { return m_settings->FilePath(); }
  fs::path ProfileFile() const {
    return Application::PersistentDataPath().string() + SaveSystemManager::kFileName;
  }

  // The file reads back whole in the current encoding, with its three sections.
  void ExpectWholeSave(int kill) {
    if (!fs::exists(SaveFile())) return;  // killed before the very first save
    JsonEncryption encoding;
    encoding.SetEncryptionMode(m_settings->GetEncryptionMode());
    Json file;
    try {
      file = encoding.Decode(SafeFile::ReadAll(SaveFile()));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "kill " << kill << ": the save file is broken: " << e.what();
      return;
    }
    ASSERT_EQ(file.size(), 3u) << "kill " << kill;
    EXPECT_EQ(file.begin().key(), "Persistence.LevelStore, Juros.Game") << "kill " << kill;
    for (const auto& [level, record] : file.begin().value().items()) {
      EXPECT_TRUE(record.contains("moneyCollected") && record.contains("timePassed") &&
                  record.contains("activeContracts"))
          << "kill " << kill << ": " << level;
    }
  }
  // What the copy waited for is there, or something newer: the level's clock
  // on disk is not behind the one it reported, or the level was won since.
  void ExpectNotOlderThan(int kill, float durableClock) {
    if (durableClock < 0) return;
    JsonEncryption encoding;
    encoding.SetEncryptionMode(m_settings->GetEncryptionMode());
    const Json file = encoding.Decode(SafeFile::ReadAll(SaveFile()));
    const std::string level = std::to_string(Managers::LevelManager::levelIndex);
    const Json& objects = file[kObjects];
    if (objects.contains(level) && objects[level].contains("LevelManager")) {
      EXPECT_GE(
          objects[level]["LevelManager"]["LevelManagerSurrogate_"]["levelTimePassed"].get<float>(),
          durableClock)
          << "kill " << kill << ": the file went back behind a save the game waited for";
    } else {
      EXPECT_TRUE(file[kScores].contains(level))
          << "kill " << kill << ": the level's record is gone and the level was not won";
    }
  }
  void ExpectWholeProfile(int kill, const Core::SaveSystem::PlayerData& before) {
    ASSERT_TRUE(fs::exists(ProfileFile())) << "kill " << kill;
    Core::SaveSystem::JsonSaveLoader loader(/*useEncryption=*/true);
    try {
      auto data = loader.Load(ProfileFile().string());
      ASSERT_TRUE(data.has_value());
      // Only the sound switch changes between the two states.
      Core::SaveSystem::PlayerData flipped = before;
      flipped._SFXOn = data->_SFXOn;
      EXPECT_EQ(*data, flipped) << "kill " << kill;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "kill " << kill << ": the profile is broken: " << e.what();
    }
  }

  std::unique_ptr<HeadlessGame> m_game;
  std::shared_ptr<Essentials::Persistence::Data::PersistenceSettings> m_settings;
  FrameDriver m_driver{1.0f / 60};
};

TEST_F(CrashSafetyTest, SaveFileAndProfileReadBackWholeAfterEveryKill) {
  SaveSystemManager* profile = SaveSystemManager::Instance();
  ASSERT_NE(profile, nullptr);
  profile->GetPlayerData().playerName = "Bia";
  ASSERT_TRUE(profile->Save());
  const Core::SaveSystem::PlayerData before = profile->GetPlayerData();

  Boot::StartLevel(0);
  m_driver.Run(2);
  Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f});
  std::mt19937 random(2026);
  int inSave = 0, inProfile = 0, inWrite = 0, leftovers = 0, waitedFor = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    if (kill == kKills / 2) {
      // The second half saves in Base64.
      m_settings->m_encryptionMode = EncryptionMode::Binarize;
      ASSERT_TRUE(Managers::LevelManager::SaveGame());
    }
    // The game moves on between copies: contracts, wins, the next level.
    m_driver.Run(std::uniform_int_distribution<int>(0, 6)(random));
    auto* manager = World::FindObjectOfType<Managers::LevelManager>();
    if (!manager || manager->LevelEnded()) {
      Scenes::GameAssets::Get().finishLevel->Raise();
      m_driver.Run(2);
      Boot::StartLevel(0);  // and again, so that the copies keep saving
      m_driver.Run(2);
    }
    // The save writer's thread ends (what it holds written); each copy starts its own.
    SaveManager::Instance().Writer().Stop();
    ASSERT_EQ(ThreadCount(), 1) << "a copy of a process with threads could hang";

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      PlayAndSave(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);

    // Kill right after a random marker: some kills land at the start of a
    // save, some at its end, some between.
    const char markers[] = {kFrame, kSaveStart, kSaveEnd, kProfileStart, kProfileEnd, kWrite};
    const char target = markers[std::uniform_int_distribution<int>(0, 5)(random)];
    int seen = std::uniform_int_distribution<int>(1, 2)(random);
    char last = 0;
    float durable = -1;  // the level clock of the last state the copy waited for
    int digits = -1;     // reading the clock after kSaveEnd
    std::string clock;
    // Takes one byte of what the copy said; true for a marker.
    auto take = [&](char byte) {
      if (digits >= 0) {
        clock += byte;
        if (++digits == kClockDigits) {
          const std::uint32_t bits = static_cast<std::uint32_t>(std::stoul(clock, nullptr, 16));
          if (bits != 0xffffffffu)
            std::memcpy(&durable, &bits, sizeof durable);
          else
            durable = -1;
          digits = -1;
          clock.clear();
        }
        return false;
      }
      last = byte;
      if (byte == kSaveEnd) digits = 0;
      return true;
    };
    pollfd wait{pipeEnds[0], POLLIN, 0};
    int frames = 0;
    while (seen > 0) {
      // A safety net: a copy that stops talking is a failure, not a hang.
      ASSERT_GT(::poll(&wait, 1, 20000), 0) << "the copy stopped at kill " << kill;
      char byte = 0;
      ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1) << "the copy ended at kill " << kill;
      if (take(byte) && byte == target) --seen;
      // A copy whose level has ended writes no more: killed all the same.
      if (byte == kFrame && ++frames > 60) break;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;
    // What the copy managed to say before it died.
    char byte = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) take(byte);
    ::close(pipeEnds[0]);
    inSave += last == kSaveStart;
    inWrite += last == kWrite;
    inProfile += last == kProfileStart;

    ExpectWholeSave(kill);
    if (HasFailure()) return;
    ExpectNotOlderThan(kill, durable);
    waitedFor += durable >= 0;
    ExpectWholeProfile(kill, before);
    if (HasFailure()) return;
    // What the next start of the game clears: temporary files of killed writes.
    leftovers += SafeFile::RemoveLeftovers(SaveFile()) + SafeFile::RemoveLeftovers(ProfileFile());
  }
  // Many copies died inside a save: the file was being written.
  EXPECT_GT(inSave, kKills / 20);
  EXPECT_GT(inProfile, kKills / 20);
  EXPECT_GT(inWrite, kKills / 20);  // ...and inside a write of the writer's thread
  // Many kills came after a save the copy waited for, during a level.
  EXPECT_GT(waitedFor, kKills / 4);
  std::cout << kKills << " kills: " << inSave << " during a save, " << inProfile
            << " during a profile write, " << inWrite << " inside a write of the writer's thread, "
            << waitedFor << " after a save waited for during a level, " << leftovers
            << " temporary files left behind\n";

  // How many kills came between writing a temporary file and renaming it is
  // left to the timing (none in some runs under the sanitizers): the count is
  // told above, and what such a kill leaves is checked with the others.

  // The game starts again on what the last kill left.
  SaveManager::ResetInstance();
  EXPECT_TRUE(SaveManager::Instance().Load());
}

}  // namespace
