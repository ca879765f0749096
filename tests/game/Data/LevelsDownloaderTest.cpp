// The level downloader, from the game's resources and from a file-hosting
// service on the loopback interface.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Web/WebRequests.h"
#include "game/Data/Levels/LevelListJson.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "support/FakeDrive.h"
#include "support/LogCapture.h"
#include "support/ManualWallClock.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

using Data::Levels::LevelsDownloader;
using Data::Levels::LoadType;

namespace {

namespace fs = std::filesystem;

const fs::path kGoodContent = fs::path(JUROS_TEST_FIXTURES) / "levels" / "content-good";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A level list of `count` levels whose maps have the ids map-0, map-1, ...
std::string ListOf(int count) {
  Data::Levels::LevelCollection list;
  for (int i = 0; i < count; ++i) {
    Data::Levels::LevelData level;
    level.mapXmlDownloadLink = FakeDrive::ShareLink("map-" + std::to_string(i));
    level.maxConcurrentContracts = i + 1;
    level.moneyGoal = {Data::FeeType::Simple, 100, 0.1f};
    level.timeBetweenGoalIncrease = 5;
    level.levelDurationInSeconds = 60;
    level.levelContracts = {{Data::FeeType::Simple, 10, 0.1f}};
    list.levels.push_back(level);
  }
  return Data::Levels::LevelListJson::Write(list);
}

class LevelsDownloaderTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    m_savedBase = LevelsDownloader::DriveBase();
    Engine::Resources::SetContentRoot(kGoodContent);
  }
  void TearDown() override {
    LevelsDownloader::SetDriveBase(m_savedBase);
    Engine::Resources::SetContentRoot(JUROS_CONTENT_DIR);
    WorldTest::TearDown();
  }

  LevelsDownloader* Create(LoadType type) {
    auto* object = Engine::GameObject::Create("LevelsDownloader");
    auto* downloader = object->AddComponent<LevelsDownloader>();
    downloader->SetLoadType(type);
    downloader->SetJsonDownloadLink(FakeDrive::ShareLink("level-list"));
    downloader->SetRetryDelay(1.0f);
    downloader->SetRequestTimeout(20.0f);
    downloader->OnDownloadsFinished().Add(Engine::Bind(this, &LevelsDownloaderTest::Finished));
    return downloader;
  }
  void Finished() { ++m_finishedEvents; }

  // Runs frames until the downloader reports the end; the wall clock moves on
  // while the network is quiet.
  void RunUntilFinished(LevelsDownloader* downloader, FakeDrive& drive) {
    for (int turn = 0; turn < 5000 && !downloader->IsFinished(); ++turn)
      NetworkTurn(m_clock, &drive);
    ASSERT_TRUE(downloader->IsFinished());
  }

  ManualWallClock m_clock;
  std::string m_savedBase;
  int m_finishedEvents = 0;
};

TEST(LevelsDownloaderLinks, TakesTheFileIdentityBetweenDAndTheNextSlash) {
  struct Case {
    const char* link;
    const char* identity;
  } cases[] = {
      {"https://drive.google.com/file/d/1AbC-d_9/view?usp=sharing", "1AbC-d_9"},
      {"https://drive.google.com/file/d/ID/edit", "ID"},
      {"/d/first/d/second/", "first"},
      {"https://drive.google.com/file/d/no-slash-after", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LevelsDownloader::FileIdentity(c.link), c.identity) << c.link;

  std::string saved = LevelsDownloader::DriveBase();
  LevelsDownloader::SetDriveBase("http://127.0.0.1:8080/");
  EXPECT_EQ(LevelsDownloader::DownloadAddress("https://x/file/d/abc/view"),
            "http://127.0.0.1:8080/uc?export=download&id=abc");
  LevelsDownloader::SetDriveBase(saved);
}

TEST_F(LevelsDownloaderTest, FromTheResourcesPairsMapsWithLevelsByFileNameOrder) {
  LevelsDownloader* downloader = Create(LoadType::Resources);
  std::vector<float> bar;
  downloader->SetLoadingBar(
      Engine::Callback<void(float)>::Lambda([&](float fill) { bar.push_back(fill); }));
  downloader->DownloadFiles();
  // Done, and the event raised, before DownloadFiles returns.
  EXPECT_TRUE(downloader->IsFinished());
  EXPECT_EQ(m_finishedEvents, 1);
  ASSERT_NE(downloader->Levels(), nullptr);
  ASSERT_EQ(downloader->Levels()->levels.size(), 2u);
  EXPECT_EQ(downloader->Levels()->levels[1].maxConcurrentContracts, 3);
  ASSERT_EQ(downloader->XMLFilesText().size(), 2u);
  EXPECT_EQ(downloader->XMLFilesText()[0], ReadFile(kGoodContent / "Maps" / "level_01.tmx"));
  EXPECT_EQ(downloader->XMLFilesText()[1], ReadFile(kGoodContent / "Maps" / "level_02.tmx"));
  EXPECT_EQ(downloader->LoadedFrom(), LoadType::Resources);
  EXPECT_EQ(downloader->DownloadsCompleted(), 0);

  downloader->DownloadFiles();  // only the first call loads
  m_driver.Run(1);
  EXPECT_EQ(m_finishedEvents, 1);
  // Maps are not counted on this path, so the bar stays empty.
  EXPECT_EQ(bar, std::vector<float>{0.0f});
}

TEST_F(LevelsDownloaderTest, FromTheServiceLoadsEveryMapAndAFailedOneFallsBackToTheShippedLevel) {
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", ListOf(3));
  drive.Put("map-0", "<map>zero</map>");
  drive.Put("map-1", "", FakeDrive::Kind::Broken);
  drive.Put("map-2", "<map>two</map>");

  LevelsDownloader* downloader = Create(LoadType::Drive);
  std::vector<float> bar;
  downloader->SetLoadingBar(Engine::Callback<void(float)>::Lambda([&](float fill) {
    if (bar.empty() || bar.back() != fill) bar.push_back(fill);
  }));
  LogCapture log;
  downloader->DownloadFiles();
  EXPECT_FALSE(downloader->IsFinished());
  RunUntilFinished(downloader, drive);
  m_driver.Run(1);

  EXPECT_EQ(m_finishedEvents, 1);
  EXPECT_EQ(downloader->DownloadsCompleted(), 3);
  ASSERT_EQ(downloader->XMLFilesText().size(), 3u);
  EXPECT_EQ(downloader->XMLFilesText()[0], "<map>zero</map>");
  // The level shipped at the failed map's place stands in, values and map.
  EXPECT_EQ(downloader->XMLFilesText()[1], ReadFile(kGoodContent / "Maps" / "level_02.tmx"));
  EXPECT_EQ(downloader->Levels()->levels[1].maxConcurrentContracts, 3);
  EXPECT_EQ(downloader->XMLFilesText()[2], "<map>two</map>");
  EXPECT_EQ(downloader->LoadedFrom(), LoadType::Drive);
  EXPECT_EQ(downloader->Levels()->levels.size(), 3u);
  EXPECT_EQ(drive.Hits("level-list"), 1);
  // The bar shows the share of maps in; they come in together, so it may jump.
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar.front(), 0.0f);
  EXPECT_EQ(bar.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));

  auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Map of level 2 failed to download"), std::string::npos) << errors[0];
  auto warnings = log.Messages(Engine::LogType::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "Level 2: its map could not be downloaded; the level shipped with the game "
                      "is played in its place"),
            warnings.end());
  EXPECT_TRUE(downloader->IsPlayable(0));
  EXPECT_TRUE(downloader->IsPlayable(1));
  EXPECT_TRUE(downloader->IsPlayable(2));
  int addresses = 0;
  for (const auto& message : log.Messages(Engine::LogType::Log))
    addresses +=
        message.rfind("Download address: " + drive.Base() + "/uc?export=download&id=", 0) == 0;
  EXPECT_EQ(addresses, 4);
}

// A level whose values play could not use is not built: its pin says it
// cannot be played, with the key, and the other levels play.
TEST_F(LevelsDownloaderTest, ALevelBreakingTheLevelRulesCannotBePlayed) {
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  Data::Levels::LevelCollection list = Data::Levels::LevelListJson::Parse(ListOf(2), "level list");
  list.levels[1].timeBetweenGoalIncrease = 1e-30f;
  drive.Put("level-list", Data::Levels::LevelListJson::Write(list));
  drive.Put("map-0", "<map>zero</map>");
  drive.Put("map-1", "<map>one</map>");
  LevelsDownloader* downloader = Create(LoadType::Drive);
  LogCapture log;
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);
  EXPECT_TRUE(downloader->IsPlayable(0));
  EXPECT_FALSE(downloader->IsPlayable(1));
  EXPECT_EQ(downloader->LevelProblem(1),
            "key \"timeBetweenGoalIncrease\" must be above 0: it is the length of a day, at "
            "least 0.1 seconds");
  auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Level 2 cannot be played: key", 0), 0u) << errors[0];
}

// Forty maps that never answer once held the start-up for 10 s each, one after
// the other (400 s): they are asked for a few at a time, all within one bound,
// and each one not in by then is the shipped level at its place, if any.
TEST_F(LevelsDownloaderTest, MapsComeInParallelWithinOneBoundOnTheStartUp) {
  FakeDrive drive(&m_clock);
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", ListOf(40));
  for (int i = 0; i < 40; ++i)
    drive.Put("map-" + std::to_string(i), "",
              i == 5 ? FakeDrive::Kind::File : FakeDrive::Kind::Never);
  drive.Put("map-5", "<map>five</map>");
  LevelsDownloader* downloader = Create(LoadType::Drive);
  downloader->SetRequestTimeout(10.0f);
  downloader->SetMapsDeadline(20.0f);
  const double start = m_clock.Now();
  LogCapture log;
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);
  EXPECT_LT(m_clock.Now() - start, 25.0);
  EXPECT_EQ(downloader->DownloadsCompleted(), 40);
  ASSERT_EQ(downloader->XMLFilesText().size(), 40u);
  EXPECT_EQ(downloader->XMLFilesText()[5], "<map>five</map>");
  // The content has two shipped levels: they stand in for maps 1 and 2.
  EXPECT_EQ(downloader->XMLFilesText()[0], ReadFile(kGoodContent / "Maps" / "level_01.tmx"));
  EXPECT_EQ(downloader->XMLFilesText()[1], ReadFile(kGoodContent / "Maps" / "level_02.tmx"));
  EXPECT_TRUE(downloader->IsPlayable(0));
  EXPECT_TRUE(downloader->IsPlayable(5));
  EXPECT_FALSE(downloader->IsPlayable(39));
  EXPECT_NE(downloader->LevelProblem(39).find("the start-up's 20 s for the maps were over"),
            std::string::npos)
      << downloader->LevelProblem(39);
  // A few at a time: the first six held their places until their own 10 s
  // time-out (map 6 took the place of map 5, which answered), six more then
  // until the bound; the rest were never asked for.
  int asked = 0;
  for (int i = 0; i < 40; ++i) asked += drive.Hits("map-" + std::to_string(i));
  EXPECT_EQ(asked, 2 * static_cast<int>(LevelsDownloader::kParallelMaps) + 1);
}

TEST_F(LevelsDownloaderTest, KeepsAnErrorPageAsTheMapText) {
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", ListOf(1));  // map-0 is not there: a not-found page
  LevelsDownloader* downloader = Create(LoadType::Drive);
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);
  EXPECT_EQ(downloader->DownloadsCompleted(), 1);
  EXPECT_EQ(downloader->XMLFilesText(), std::vector<std::string>{"<html>no such file</html>"});
}

TEST_F(LevelsDownloaderTest, RetriesAFailedListThenFallsBackToTheShippedContent) {
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", "<html>quota exceeded</html>", FakeDrive::Kind::ErrorPage);
  LevelsDownloader* downloader = Create(LoadType::Drive);
  LogCapture log;
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);

  EXPECT_EQ(drive.Hits("level-list"), 3);
  auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 3u);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const std::string& e = errors[static_cast<std::size_t>(attempt - 1)];
    EXPECT_EQ(e.rfind("Level list download failed (try " + std::to_string(attempt) + " of 3)", 0),
              0u)
        << e;
    EXPECT_NE(e.find("status 500"), std::string::npos) << e;
  }
  EXPECT_EQ(m_finishedEvents, 1);
  EXPECT_EQ(downloader->LoadedFrom(), LoadType::Resources);
  ASSERT_NE(downloader->Levels(), nullptr);
  EXPECT_EQ(downloader->Levels()->levels.size(), 2u);
  EXPECT_EQ(downloader->XMLFilesText()[1], ReadFile(kGoodContent / "Maps" / "level_02.tmx"));
}

TEST_F(LevelsDownloaderTest, WaitsBetweenTriesOnTheWallClockNotOnFrames) {
  FakeDrive drive(&m_clock);
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", "not json");
  LevelsDownloader* downloader = Create(LoadType::Drive);
  downloader->SetListAttempts(2);
  downloader->SetRetryDelay(5.0f);
  downloader->DownloadFiles();
  for (int turn = 0; turn < 5000 && drive.Hits("level-list") < 1; ++turn) {
    Engine::WebRequests::Main().Wait(20);
    Engine::World::RunFrame(0.1f);
  }
  // Let the first answer be handled, then a minute of frames runs at once: the
  // wall clock did not move, so there is no second try.
  for (int frame = 0; frame < 200 && Engine::WebRequests::Main().ActiveCount() > 0; ++frame) {
    Engine::WebRequests::Main().Wait(20);
    Engine::World::RunFrame(0.001f);
  }
  m_driver.RunSeconds(60.0f);
  EXPECT_EQ(drive.Hits("level-list"), 1);
  m_clock.Advance(4.9);
  m_driver.Run(2);
  EXPECT_EQ(drive.Hits("level-list"), 1);
  RunUntilFinished(downloader, drive);
  auto times = drive.Times("level-list");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_GE(times[1] - times[0], 5.0);
  EXPECT_LT(times[1] - times[0], 7.0);  // the clock moves on while the network is quiet
}

TEST_F(LevelsDownloaderTest, WithNoListInTheResourcesAsksTheService) {
  fs::path empty =
      fs::temp_directory_path() / ("juros-empty-content-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  Engine::Resources::SetContentRoot(empty);
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", ListOf(1));
  drive.Put("map-0", "<map/>");
  LevelsDownloader* downloader = Create(LoadType::Resources);
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);
  EXPECT_EQ(drive.Hits("level-list"), 1);
  EXPECT_EQ(downloader->LoadedFrom(), LoadType::Drive);
  EXPECT_EQ(downloader->XMLFilesText(), std::vector<std::string>{"<map/>"});
  fs::remove_all(empty);
}

TEST_F(LevelsDownloaderTest, WithNoListAnywhereSaysSoAndStillFinishes) {
  fs::path empty =
      fs::temp_directory_path() / ("juros-empty-content-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  Engine::Resources::SetContentRoot(empty);
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());  // knows no level list: not-found pages
  LevelsDownloader* downloader = Create(LoadType::Resources);
  downloader->SetListAttempts(2);
  LogCapture log;
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);
  EXPECT_EQ(drive.Hits("level-list"), 2);
  EXPECT_EQ(m_finishedEvents, 1);
  EXPECT_EQ(downloader->Levels(), nullptr);
  EXPECT_TRUE(downloader->XMLFilesText().empty());
  auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("no level list in the folder"), std::string::npos)
      << errors.front();
  EXPECT_NE(errors.back().find("No usable level list could be loaded"), std::string::npos);
  fs::remove_all(empty);
}

TEST_F(LevelsDownloaderTest, MissingMapsAreLoggedAndLeaveTheirSlotsEmpty) {
  fs::path content = fs::temp_directory_path() / ("juros-few-maps-" + std::to_string(::getpid()));
  fs::create_directories(content / "Levels");
  fs::create_directories(content / "Maps");
  std::ofstream(content / "Levels" / "levels.json") << ListOf(3);
  std::ofstream(content / "Maps" / "b.tmx") << "second name, first map";
  std::ofstream(content / "Maps" / "a.tmx") << "first name, first map";
  Engine::Resources::SetContentRoot(content);
  LevelsDownloader* downloader = Create(LoadType::Resources);
  LogCapture log;
  downloader->DownloadFiles();
  EXPECT_EQ(downloader->XMLFilesText(),
            (std::vector<std::string>{"first name, first map", "second name, first map", ""}));
  auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Level 3 has no map"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1], "Level 3 cannot be played: its map could not be loaded");
  fs::remove_all(content);
}

TEST_F(LevelsDownloaderTest, TheRunsSourceWinsOverTheDownloadersOwn) {
  EXPECT_EQ(LevelsDownloader::ParseLoadType("drive"), LoadType::Drive);
  EXPECT_EQ(LevelsDownloader::ParseLoadType("Resources"), LoadType::Resources);
  EXPECT_EQ(LevelsDownloader::ParseLoadType("disk"), std::nullopt);

  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", ListOf(1));
  drive.Put("map-0", "<map/>");
  LevelsDownloader::SetSourceOverride(LoadType::Drive);
  LevelsDownloader* downloader = Create(LoadType::Resources);
  downloader->DownloadFiles();
  LevelsDownloader::SetSourceOverride(std::nullopt);
  RunUntilFinished(downloader, drive);
  EXPECT_EQ(drive.Hits("level-list"), 1);
  EXPECT_EQ(downloader->LoadedFrom(), LoadType::Drive);
}

TEST_F(LevelsDownloaderTest, ALaterDownloaderGivesWayToTheFirst) {
  LevelsDownloader* first = Create(LoadType::Resources);
  EXPECT_EQ(LevelsDownloader::Instance(), first);
  LevelsDownloader* second = Create(LoadType::Resources);
  Engine::GameObject* secondObject = second->gameObject();
  EXPECT_TRUE(secondObject->IsDestroyRequested());
  m_driver.Run(1);
  EXPECT_EQ(LevelsDownloader::Instance(), first);
  Engine::Object::Destroy(first->gameObject());
  m_driver.Run(1);
  EXPECT_EQ(LevelsDownloader::Instance(), nullptr);
}

}  // namespace

// A number too large for a double is broken content like any other: named,
// retried, and replaced by the shipped content in the end.
TEST_F(LevelsDownloaderTest, AListWithANumberBeyondADoubleIsRetriedThenReplaced) {
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  std::string list = ListOf(1);
  list.replace(list.find("\"initialValue\": 10.0"), 20, "\"initialValue\": 1e400");
  drive.Put("level-list", list);
  LevelsDownloader* downloader = Create(LoadType::Drive);
  downloader->SetListAttempts(2);
  LogCapture log;
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);
  EXPECT_EQ(drive.Hits("level-list"), 2);
  auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(drive.Base() + "/uc?export=download&id=level-list: not valid JSON"),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find("1e400"), std::string::npos) << errors[0];
  EXPECT_EQ(downloader->LoadedFrom(), LoadType::Resources);
  ASSERT_NE(downloader->Levels(), nullptr);
  EXPECT_EQ(downloader->Levels()->levels.size(), 2u);
}

// A map slot that is not a file (a pipe that would block the start-up, a
// folder, a link that loops) fails that level alone; the later maps stay with
// their own levels.
TEST_F(LevelsDownloaderTest, AMapSlotThatIsNotAFileFailsThatLevelOnly) {
  struct Case {
    const char* name;
    void (*make)(const TempFolder&, const std::string&);
    const char* words;
  } cases[] = {
      {"pipe", [](const TempFolder& d, const std::string& f) { d.Fifo(f); }, "named pipe"},
      {"folder", [](const TempFolder& d, const std::string& f) { d.Folder(f); }, "is a folder"},
      {"loop", [](const TempFolder& d, const std::string& f) { d.LinkLoop(f); }, "loops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder content("slots");
    content.Write("Levels/levels.json", ListOf(3));
    content.Write("Maps/level_01.tmx", "first map");
    c.make(content, "Maps/level_02.tmx");
    content.Write("Maps/level_03.tmx", "third map");
    Engine::Resources::SetContentRoot(content.Path());
    LevelsDownloader* downloader = Create(LoadType::Resources);
    LogCapture log;
    downloader->DownloadFiles();
    EXPECT_EQ(downloader->XMLFilesText(), (std::vector<std::string>{"first map", "", "third map"}));
    const std::string slot = (content / "Maps/level_02.tmx").string();
    EXPECT_EQ(downloader->MapSource(1), slot);
    EXPECT_EQ(downloader->MapSource(2), (content / "Maps/level_03.tmx").string());
    EXPECT_NE(downloader->MapProblem(1).find(slot), std::string::npos);
    EXPECT_NE(downloader->MapProblem(1).find(c.words), std::string::npos)
        << downloader->MapProblem(1);
    EXPECT_EQ(downloader->MapProblem(2), "");
    auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Level 2 cannot be played: " + slot, 0), 0u) << errors[0];
    Engine::World::DestroyImmediate(downloader->gameObject());
  }
}

TEST_F(LevelsDownloaderTest, ADownloadedMapLargerThanTheLimitFailsItsLevel) {
  FakeDrive drive;
  LevelsDownloader::SetDriveBase(drive.Base());
  drive.Put("level-list", ListOf(2));
  drive.Put("map-0", std::string((8u << 20) + 1, ' '));
  drive.Put("map-1", "second map");
  LevelsDownloader* downloader = Create(LoadType::Drive);
  downloader->SetRequestTimeout(0);  // the size is the point here, not the time it takes
  LogCapture log;
  downloader->DownloadFiles();
  RunUntilFinished(downloader, drive);
  // Refused for its size, and the shipped level 1 is played instead.
  EXPECT_EQ(
      downloader->XMLFilesText(),
      (std::vector<std::string>{ReadFile(kGoodContent / "Maps" / "level_01.tmx"), "second map"}));
  EXPECT_EQ(downloader->MapProblem(0), "");
  auto errors = log.Messages(Engine::LogType::Error);
  EXPECT_EQ(errors.size(), 0u);
  EXPECT_EQ(downloader->MapSource(1), drive.Base() + "/uc?export=download&id=map-1");
}
