/*
 * Checks logging from two sides: the file policy alone, which picks a numbered file, formats lines
 * and writes them, and the logger, which turns engine messages into levels, hands them to its
 * policy and raises the finished line as an event. The logger tests start the logger, attach a
 * handler to the static event, log through the engine and compare what arrives, with the clock
 * stripped. One logger serves the whole process, and ending it closes its file, so a file is read
 * in full only after that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "DebuggingTestSupport.h"
#include "framework/Essentials/Debugging/Loggers/FilePolicy.h"

namespace {

using DebuggingTests::DebuggingTest;
using DebuggingTests::ReadFile;
using DebuggingTests::WriteFile;
using Essentials::Debugging::Loggers::FilePolicy;
using Essentials::Debugging::Loggers::LogLevels;
using Essentials::Debugging::Loggers::TesselLogger;
using Essentials::Debugging::Settings::DebugSettings;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

struct Received {
  std::string line;
  LogLevels level;
  bool operator==(const Received&) const = default;
};

// Collects what the logger raises, for as long as it lives.
class LineCollector {
 public:
  LineCollector() {
    TesselLogger::logMessageReceived().Add(Engine::Bind(this, &LineCollector::On));
  }
  // The Bind made here has to equal the one from the constructor. If it did not, nothing would be
  // removed and the static event would go on calling a collector that is gone.
  ~LineCollector() {
    TesselLogger::logMessageReceived().Remove(Engine::Bind(this, &LineCollector::On));
  }
  void On(const std::string& line, LogLevels level) { received.push_back({line, level}); }
  std::vector<Received> received;
};

// The other values keep their defaults, which lead to names such as Logs/log_0.log in the data
// folder.
std::shared_ptr<DebugSettings> LogFileSettings(bool createLogFile) {
  auto settings = std::make_shared<DebugSettings>();
  settings->SetCreateLogFile(createLogFile);
  return settings;
}

// Strips the "[hh:mm:ss] " clock from a line.
std::string WithoutClock(const std::string& line) {
  // An ASSERT cannot be used in a function that returns a value, so a mismatch is noted and the
  // test goes on.
  EXPECT_THAT(line, MatchesRegex("\\[[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\] .*"));
  // The clock takes 10 characters and the space one more, so "[09:05:03] Debug: d" becomes "Debug:
  // d". The length is checked because substr throws when it starts past the end.
  return line.size() > 11 ? line.substr(11) : line;
}

class FilePolicyTest : public DebuggingTest {};

// A missing folder and an empty one are told apart by makeFolder, as they lead to different first
// numbers, 0 and 1.
struct NumberingCase {
  const char* name;
  bool makeFolder;
  std::vector<std::string> files;
  std::string baseName;
  int expectedIndex;
  std::string expectedFile;
};

// The first run of digits in a name counts, and the next number is the largest plus one. With
// crash12-3.txt and log_4.log, 12 beats 4 and gives 13. With log2_0.log and log2_5.log both names
// count as 2, so the next number is 3.
TEST_F(FilePolicyTest, NumbersEachRunsFileAfterTheLargestNumberInTheFolder) {
  const std::vector<NumberingCase> cases = {
      {"no folder", false, {}, "log", 0, "log_0.log"},
      {"empty folder", true, {}, "log", 1, "log_1.log"},
      {"log_0 and log_7", true, {"log_0.log", "log_7.log"}, "log", 8, "log_8.log"},
      {"names without digits count for nothing",
       true,
       {"notes.txt", "log.log"},
       "log",
       1,
       "log_1.log"},
      {"any file counts, by its first digit run",
       true,
       {"crash12-3.txt", "log_4.log"},
       "log",
       13,
       "log_13.log"},
      {"base name with digits", true, {"log2_0.log", "log2_5.log"}, "log2", 3, "log2_3.log"},
      {"a number too large for an index counts for nothing",
       true,
       {"log_99999999999.log", "log_2.log"},
       "log",
       3,
       "log_3.log"},
  };
  int run = 0;
  for (const NumberingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a data folder of its own, so files from earlier cases do not count.
    const auto folder = DataFolder() / ("case" + std::to_string(run++)) / "Logs";
    if (c.makeFolder) std::filesystem::create_directories(folder);
    for (const auto& file : c.files) WriteFile(folder / file, "old");
    // The policy adds the "Logs" folder itself, so the engine is given the folder above it.
    Engine::Application::SetPersistentDataPath(folder.parent_path());

    // Asked before the policy is made, because the policy creates its file, which would raise the
    // next number.
    EXPECT_EQ(FilePolicy::GetLastFileIndex(folder), c.expectedIndex);
    auto settings = LogFileSettings(true);
    settings->SetLogFileName(c.baseName);
    FilePolicy policy(settings);
    EXPECT_EQ(policy.LogFilePath(), folder / c.expectedFile);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.expectedFile));
    // The files that were there before must keep their content.
    for (const auto& file : c.files) EXPECT_EQ(ReadFile(folder / file), "old") << file;
  }
}

TEST_F(FilePolicyTest, SubFoldersAreNotFiles) {
  const auto folder = DataFolder() / "Logs";
  // Were the folder's name counted, the result would be 41.
  std::filesystem::create_directories(folder / "run_40");
  WriteFile(folder / "log_2.log", "");
  EXPECT_EQ(FilePolicy::GetLastFileIndex(folder), 3);
}

TEST_F(FilePolicyTest, WithLogFilesOffTheIndexIsChosenButNothingIsCreated) {
  FilePolicy policy(LogFileSettings(false));
  // The "Logs" folder does not exist, so the number is 0, and it still must not exist at the end.
  EXPECT_EQ(policy.LogFilePath(), DataFolder() / "Logs" / "log_0.log");
  EXPECT_FALSE(policy.IsWriting());
  // The formatted line is returned even when nothing is written. Cutting 10 characters takes off
  // the clock but leaves the space after it.
  EXPECT_EQ(policy.Log(LogLevels::Warning, "Low memory").substr(10), " Warning: Low memory\n");
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Logs"));
}

TEST_F(FilePolicyTest, AnEmptySubFolderPutsLogsInTheDataFolder) {
  auto settings = LogFileSettings(true);
  settings->SetLogSubFolder("");
  settings->SetLogFileExtension(".txt");
  FilePolicy policy(settings);
  EXPECT_EQ(settings->FolderPath(), DataFolder());
  // The data folder exists and is empty, which gives 1 and not 0. The extension is set with its
  // dot.
  EXPECT_EQ(policy.LogFilePath(), DataFolder() / "log_1.txt");
}

TEST_F(FilePolicyTest, FormatsTheClockWithTwoDigitsAndTheLevelName) {
  // A fixed time lets the whole line be compared; the single digits show the padding with zeros.
  std::tm clock{};
  clock.tm_hour = 9;
  clock.tm_min = 5;
  clock.tm_sec = 3;
  EXPECT_EQ(FilePolicy::FormatLine(LogLevels::Warning, "Low memory", clock),
            "[09:05:03] Warning: Low memory\n");
  clock.tm_hour = 23;
  clock.tm_min = 59;
  clock.tm_sec = 41;
  // An empty message still leaves the colon, the space and the newline.
  EXPECT_EQ(FilePolicy::FormatLine(LogLevels::Exception, "", clock), "[23:59:41] Exception: \n");
}

TEST_F(FilePolicyTest, WritesLinesInUtf8AndTheRestWhenClosed) {
  std::filesystem::path path;
  std::string first, second;
  {
    // The policy lives only in this block. Its end closes the file, and lines that were still
    // buffered are on disk when the file is read below.
    FilePolicy policy(LogFileSettings(true));
    path = policy.LogFilePath();
    first = policy.Log(LogLevels::Debug, "Olá, contrato coletado");
    second = policy.Log(LogLevels::Error, "Sem dados");
  }
  EXPECT_EQ(ReadFile(path), first + second);
  EXPECT_EQ(WithoutClock(first), "Debug: Olá, contrato coletado\n");
}

class TesselLoggerTest : public DebuggingTest {};

TEST_F(TesselLoggerTest, MapsEveryEngineKindToItsLevel) {
  TesselLogger::Initialize(LogFileSettings(false));
  LineCollector lines;
  Engine::Debug::LogError("e");
  Engine::Debug::LogAssertion("a");
  Engine::Debug::LogWarning("w");
  Engine::Debug::Log("d");
  // The trace loses its last two characters, here both newlines, and the line gets its own newline
  // back.
  Engine::Debug::LogException(std::runtime_error("x"), "trace\n\n");
  ASSERT_EQ(lines.received.size(), 5u);
  std::vector<std::string> texts;
  std::vector<LogLevels> levels;
  for (const auto& r : lines.received) {
    texts.push_back(WithoutClock(r.line));
    levels.push_back(r.level);
  }
  EXPECT_THAT(texts, ElementsAre("Error: e\n", "Error: a\n", "Warning: w\n", "Debug: d\n",
                                 "Exception: x\nStack Trace: trace\n"));
  EXPECT_THAT(levels, ElementsAre(LogLevels::Error, LogLevels::Error, LogLevels::Warning,
                                  LogLevels::Debug, LogLevels::Exception));
}

TEST_F(TesselLoggerTest, CutsTheLastTwoCharactersOfAnExceptionsTrace) {
  TesselLogger::Initialize(LogFileSettings(false));
  LineCollector lines;
  // Called directly, so that the trace has exactly this ending and does not depend on how the
  // engine builds one.
  TesselLogger::AdaptLogCallback("Boom", "at Level.Update ()\nat Player.Move ()\n\n",
                                 Engine::LogType::Exception);
  // A trace shorter than the two characters to be cut comes out empty.
  TesselLogger::AdaptLogCallback("Short", "x", Engine::LogType::Exception);
  TesselLogger::AdaptLogCallback("None", "", Engine::LogType::Exception);
  ASSERT_EQ(lines.received.size(), 3u);
  EXPECT_EQ(WithoutClock(lines.received[0].line),
            "Exception: Boom\nStack Trace: at Level.Update ()\nat Player.Move ()\n");
  EXPECT_EQ(WithoutClock(lines.received[1].line), "Exception: Short\nStack Trace: \n");
  EXPECT_EQ(WithoutClock(lines.received[2].line), "Exception: None\nStack Trace: \n");
}

TEST_F(TesselLoggerTest, MessagesAfterQuitProduceNoLineAndNoEvent) {
  TesselLogger::Initialize(LogFileSettings(true));
  ASSERT_NE(TesselLogger::Instance(), nullptr);
  // The number is 0 because there is no "Logs" folder before the logger starts.
  const auto path = DataFolder() / "Logs" / "log_0.log";
  // The event is static and outlives the logger, so the collector stays attached and would see a
  // line raised after quitting.
  LineCollector lines;
  Engine::Debug::Log("before");
  Engine::Application::Quit();
  EXPECT_EQ(TesselLogger::Instance(), nullptr);
  Engine::Debug::Log("after");
  TesselLogger::Log(LogLevels::Error, "after, directly");
  // A logger asked for after quitting does not come back.
  TesselLogger::Initialize(LogFileSettings(true));
  EXPECT_EQ(TesselLogger::Instance(), nullptr);
  Engine::Debug::Log("later");

  ASSERT_EQ(lines.received.size(), 1u);
  EXPECT_EQ(WithoutClock(lines.received[0].line), "Debug: before\n");
  // Quitting closed the file, so all it got is on the disk.
  EXPECT_EQ(ReadFile(path), lines.received[0].line);
  // A second file would mean that the late start had made a policy after all.
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Logs" / "log_1.log"));
}

TEST_F(TesselLoggerTest, WithoutALoggerNothingIsRaised) {
  LineCollector lines;
  TesselLogger::Log(LogLevels::Warning, "nobody listens");
  Engine::Debug::LogWarning("nor here");
  EXPECT_TRUE(lines.received.empty());
}

TEST_F(TesselLoggerTest, InitializeTakesTheRegisteredSettingsOnce) {
  auto settings = LogFileSettings(true);
  settings->SetLogFileName("run");
  // Registered under the path where Initialize looks when it is given no settings.
  Engine::Resources::RegisterAsset(SettingsPath(), settings);
  TesselLogger::Initialize();
  TesselLogger* first = TesselLogger::Instance();
  ASSERT_NE(first, nullptr);
  TesselLogger::Initialize();
  EXPECT_EQ(TesselLogger::Instance(), first);
  // The cast to a reference throws if the logger works with another kind of policy.
  auto& policy = dynamic_cast<FilePolicy&>(first->Policy());
  EXPECT_EQ(policy.LogFilePath(), DataFolder() / "Logs" / "run_0.log");
  EXPECT_TRUE(policy.IsWriting());
}

TEST_F(TesselLoggerTest, OnlyMainThreadMessagesAreTaken) {
  TesselLogger::Initialize(LogFileSettings(false));
  LineCollector lines;
  std::thread worker([] { Engine::Debug::Log("from a worker"); });
  // Waiting here puts the worker's message before the main thread's, so it cannot arrive unseen
  // after the check.
  worker.join();
  Engine::Debug::Log("from the main thread");
  ASSERT_EQ(lines.received.size(), 1u);
  EXPECT_EQ(WithoutClock(lines.received[0].line), "Debug: from the main thread\n");
}

// A handler that logs gets no second event, yet its message is in the file.
class LoggingHandler {
 public:
  // The message logged here is written to the file but raises no event. If it did, this method
  // would call itself without end.
  void On(const std::string&, LogLevels) {
    ++calls;
    Engine::Debug::LogWarning("handler says hello");
  }
  int calls = 0;
};

TEST_F(TesselLoggerTest, AHandlerThatLogsDoesNotRecurse) {
  TesselLogger::Initialize(LogFileSettings(true));
  const auto path = DataFolder() / "Logs" / "log_0.log";
  LoggingHandler handler;
  TesselLogger::logMessageReceived().Add(Engine::Bind(&handler, &LoggingHandler::On));
  Engine::Debug::Log("first");
  Engine::Debug::Log("second");
  // The handler is a local object, so it has to leave the static event before the test ends.
  TesselLogger::logMessageReceived().Remove(Engine::Bind(&handler, &LoggingHandler::On));
  // Ends the logger and closes the file, so its full content can be read.
  TesselLogger::OnQuit();
  EXPECT_EQ(handler.calls, 2);
  std::string text = ReadFile(path);
  // Each message is written before its event is raised, so the handler's warning follows the line
  // that caused it.
  EXPECT_THAT(text,
              MatchesRegex("\\[.{8}\\] Debug: first\n\\[.{8}\\] Warning: handler says hello\n"
                           "\\[.{8}\\] Debug: second\n\\[.{8}\\] Warning: handler says hello\n"));
}

}  // namespace
