/*
 * Runs command lines through a console without a window and checks the entries they add, their
 * colours and effects such as the time scale. A submitted line is echoed, split at its spaces and
 * matched against the registered signatures; the command's answer, or a complaint, follows as a
 * further entry. A new console already holds two start-up entries, so a test's own begin at index
 * 2, and Run cuts off what was there before. The time scale is global and is put back by the base
 * fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebuggingTestSupport.h"
#include "framework/Essentials/Debugging/Console/CommandHandler.h"
#include "framework/Essentials/Debugging/Console/CommandRegistry.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryFormat.h"
#include "framework/Essentials/Debugging/Console/HeadlessConsole.h"
#include "framework/Essentials/Debugging/Console/TimeScaleCommandsContainer.h"

namespace {

using DebuggingTests::DebuggingTest;
using Essentials::Debugging::Settings::DebugSettings;
using namespace Essentials::Debugging::Console;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// This is a pattern, because the elapsed time varies, while the text below it is compared as it
// stands.
const char* const kDiscovery =
    "Found 2 commands without dependencies and automatically added them in [0-9][0-9]\\.[0-9][0-9] "
    "seconds\\.";
const char* const kHelperRegistered = "Registered 5 commands for container ConsoleHelperCommands.";

class TesselConsoleTest : public DebuggingTest {
 protected:
  // Made directly with the default values, so no settings file plays a part.
  std::shared_ptr<DebugSettings> m_settings = std::make_shared<DebugSettings>();

  // The entries a line added, after the start-up ones.
  static std::vector<std::string> Run(HeadlessConsole& console, const std::string& line) {
    // The slice relies on the list only growing. A line that clears the console, or one that drops
    // entries from a full buffer, would leave this count past the entries it should skip.
    const std::size_t before = console.Entries().size();
    console.Submit(line);
    std::vector<std::string> texts = console.EntryTexts();
    return std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before),
                                    texts.end());
  }
};

TEST_F(TesselConsoleTest, StartsWithTheDiscoveryAndRegistrationMessages) {
  HeadlessConsole console(m_settings);
  // Stops the test before the entries are indexed below.
  ASSERT_EQ(console.Entries().size(), 2u);
  EXPECT_THAT(console.Entries()[0].Text, MatchesRegex(kDiscovery));
  EXPECT_EQ(console.Entries()[1].Text, kHelperRegistered);
  EXPECT_EQ(console.Entries()[1].EntryType, ConsoleEntryType::ConsoleMessage);
  EXPECT_FALSE(console.IsOpen());
  EXPECT_EQ(console.SubmittedCount(), 0);
}

TEST_F(TesselConsoleTest, HelpListsEveryIdInRegistrationOrder) {
  HeadlessConsole console(m_settings);
  EXPECT_THAT(Run(console, "help"),
              ElementsAre("help", "timescale [2 available signatures]",
                          "close [1 available signatures]", "clearConsole [1 available signatures]",
                          "clearLogger [1 available signatures]", "help [2 available signatures]"));
  // Index 2 is the echo of the typed line, the first entry after the start-up ones.
  EXPECT_EQ(console.Entries()[2].EntryType, ConsoleEntryType::UserInput);
  EXPECT_EQ(console.SubmittedCount(), 1);
}

TEST_F(TesselConsoleTest, HelpWithAnIdShowsItsSignatures) {
  HeadlessConsole console(m_settings);
  // Both signatures come in a single entry with line breaks, so the line adds just two entries:
  // the echo and the answer.
  EXPECT_THAT(Run(console, "help timescale"),
              ElementsAre("help timescale",
                          "Registered Signatures for timescale: \n"
                          "timescale value - Sets the TimeScale to the given value\n"
                          "timescale - Prints the current TimeScale"));
  EXPECT_EQ(console.Entries().back().EntryType, ConsoleEntryType::ConsoleMessage);
  // An unknown id is a warning given by help itself; a line that matches no signature is an error.
  EXPECT_THAT(Run(console, "help nope"), ElementsAre("help nope", "Command <nope> does not exist"));
  EXPECT_EQ(console.Entries().back().EntryType, ConsoleEntryType::Warning);
}

TEST_F(TesselConsoleTest, HelpFollowedByASpaceAsksForTheEmptyId) {
  HeadlessConsole console(m_settings);
  // The space starts a second, empty argument, so help with an id is chosen and looks for "",
  // where plain "help" would list the ids.
  EXPECT_THAT(Run(console, "help "), ElementsAre("help ", "Command <> does not exist"));
  EXPECT_EQ(console.Entries().back().EntryType, ConsoleEntryType::Warning);
}

TEST_F(TesselConsoleTest, TimescaleSetsAndPrintsTheGlobalTimeScale) {
  HeadlessConsole console(m_settings);
  EXPECT_THAT(Run(console, "timescale 0.5"), ElementsAre("timescale 0.5", "Timescale is now: 0.5"));
  EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
  EXPECT_THAT(Run(console, "timescale"), ElementsAre("timescale", "Timescale: 0.5"));
  // Exponents are accepted, and the answer prints the value and not the typed text: 2.25e0 comes
  // back as 2.25.
  EXPECT_THAT(Run(console, "timescale 2.25e0"),
              ElementsAre("timescale 2.25e0", "Timescale is now: 2.25"));
  EXPECT_THAT(Run(console, "timescale 1"), ElementsAre("timescale 1", "Timescale is now: 1"));
}

TEST_F(TesselConsoleTest, LinesThatMatchNoSignature) {
  struct Case {
    const char* line;
  };
  const std::vector<Case> cases = {
      {"timescale 1,5"},   // floats take a point, whatever the culture
      {"timescale  0.5"},  // two spaces: two arguments, one empty
      {"timescale 0.5 "},  // a trailing space: a last empty argument
      {"Help"},            // ids are case-sensitive
      {"nothing"},         // not registered
      {"close now"},       // too many arguments
      {"timescale 1 2"},
  };
  HeadlessConsole console(m_settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The echo keeps the line as typed, with its double and trailing spaces.
    EXPECT_THAT(Run(console, c.line),
                ElementsAre(c.line, "No command matches the given signature"));
    EXPECT_EQ(console.Entries().back().EntryType, ConsoleEntryType::Error);
  }
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  // A line that matches nothing still counts as submitted, unlike one whose command throws.
  EXPECT_EQ(console.SubmittedCount(), static_cast<int>(cases.size()));
}

TEST_F(TesselConsoleTest, AnEmptyLineIsOnlyReportedAsHandled) {
  HeadlessConsole console(m_settings);
  // Nothing is added, not even an echo, yet the line is counted.
  EXPECT_TRUE(Run(console, "").empty());
  EXPECT_EQ(console.SubmittedCount(), 1);
}

TEST_F(TesselConsoleTest, AFailureOfTheCommandStopsTheLine) {
  HeadlessConsole console(m_settings);
  // The exception passes through Submit to the caller. The echo was added before the command ran
  // and stays, while the count is raised only after a command has returned.
  EXPECT_THROW(console.Submit("timescale -1"), std::invalid_argument);
  EXPECT_EQ(console.EntryTexts().back(), "timescale -1");
  EXPECT_EQ(console.SubmittedCount(), 0);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(TesselConsoleTest, TheEntryPastTheBufferDropsTheOldest) {
  HeadlessConsole console(m_settings);
  ASSERT_EQ(m_settings->LogBufferSize(), 256);
  const std::string first = ConsoleEntryFormat::FormatConsoleEntry(
      console.Entries()[0].Text, m_settings->ConsoleMessageColor());
  ASSERT_EQ(console.ConsoleText().substr(0, first.size()), first);
  // With the two start-up entries this makes 2 + 254 = 256, which is full but not over.
  for (int i = 3; i <= 256; ++i) {
    console.Console().AddEntryToLog("entry " + std::to_string(i), ConsoleEntryType::ConsoleMessage);
  }
  EXPECT_EQ(console.Entries().size(), 256u);
  // The view's entries and the console's own log are separate lists that have to drop their oldest
  // entry together.
  EXPECT_EQ(console.Console().ConsoleLogEntries().size(), 256u);

  console.Console().AddEntryToLog("entry 257", ConsoleEntryType::Warning);
  EXPECT_EQ(console.Entries().size(), 256u);
  EXPECT_EQ(console.Console().ConsoleLogEntries().size(), 256u);
  EXPECT_EQ(console.Console().ConsoleLogEntries().front(), kHelperRegistered);
  EXPECT_EQ(console.Entries().front().Text, kHelperRegistered);
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // check.
  EXPECT_EQ(console.ConsoleText().rfind("<color=#FFFFFF>> " + std::string(kHelperRegistered), 0),
            0u);
  EXPECT_EQ(console.ConsoleText().find("Found 2 commands"), std::string::npos);
  EXPECT_EQ(console.Entries().back().Text, "entry 257");
}

TEST_F(TesselConsoleTest, ClearConsoleEmptiesBothTheModelAndTheView) {
  HeadlessConsole console(m_settings);
  // Submitted without Run, which could not slice a list that has become empty. The echo of this
  // line is cleared too, as it was added before the command ran.
  console.Submit("clearConsole");
  EXPECT_TRUE(console.Entries().empty());
  EXPECT_TRUE(console.ConsoleText().empty());
  EXPECT_TRUE(console.Console().ConsoleLogEntries().empty());
  EXPECT_EQ(console.SubmittedCount(), 1);
}

TEST_F(TesselConsoleTest, CloseAndClearLoggerActOnTheWindow) {
  // Engine messages reach the logger lines only through a logger, so it is started before the
  // warning.
  Essentials::Debugging::Loggers::TesselLogger::Initialize(m_settings);
  HeadlessConsole console(m_settings);
  // A console starts closed, so it is opened first to give close something to change.
  console.OpenDebugger();
  Engine::Debug::LogWarning("Low memory");
  ASSERT_EQ(console.LoggerLines().size(), 1u);
  EXPECT_THAT(console.LoggerText(),
              MatchesRegex("<color=#FFA600>> \\[.{8}\\] Warning: Low memory\n</color>"));
  EXPECT_THAT(Run(console, "close"), ElementsAre("close"));
  EXPECT_FALSE(console.IsOpen());
  EXPECT_THAT(Run(console, "clearLogger"), ElementsAre("clearLogger"));
  EXPECT_TRUE(console.LoggerLines().empty());
  EXPECT_TRUE(console.LoggerText().empty());
}

TEST_F(TesselConsoleTest, EntriesAreColouredByKind) {
  HeadlessConsole console(m_settings);
  console.Submit("help nope");
  console.Submit("Help");
  const auto& e = console.Entries();
  // Two start-up entries, then echo and warning, then echo and error: the last one is index 5.
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(ConsoleEntryFormat::ColorHex(e[1].Color), "FFFFFF");
  EXPECT_EQ(ConsoleEntryFormat::ColorHex(e[2].Color), "00FFFF");
  EXPECT_EQ(ConsoleEntryFormat::ColorHex(e[3].Color), "FFA600");
  EXPECT_EQ(ConsoleEntryFormat::ColorHex(e[5].Color), "FF0000");
  EXPECT_THAT(
      console.ConsoleText(),
      ::testing::EndsWith("<color=#00FFFF>> help nope</color>\n"
                          "<color=#FFA600>> Command <nope> does not exist</color>\n"
                          "<color=#00FFFF>> Help</color>\n"
                          "<color=#FF0000>> No command matches the given signature</color>\n"));
  // Channels are limited to 0 to 1 and then scaled: 2.0 gives FF, -1.0 gives 00, and 0.5 * 255 =
  // 127.5 is rounded to 128, which is 80. Alpha is left out.
  EXPECT_EQ(ConsoleEntryFormat::ColorHex({2.0f, -1.0f, 0.5f, 1}), "FF0080");
}

TEST_F(TesselConsoleTest, AConsoleGoneTakesItsHelperCommandsWithIt) {
  { HeadlessConsole first(m_settings); }
  // The first console is destroyed by now. Had its helper commands stayed registered, close could
  // reach the console that is gone.
  HeadlessConsole second(m_settings);
  ASSERT_EQ(second.Entries().size(), 2u);
  EXPECT_EQ(second.Entries()[1].Text, kHelperRegistered);
  EXPECT_THAT(Run(second, "close"), ElementsAre("close"));
}

TEST_F(TesselConsoleTest, RunLinesReturnsThePlainTextsAndTheFailures) {
  // The failing line does not stop the ones after it. The entries add up to 2 at the start, 2 for
  // the first line, 1 echo for the failing one and 2 for the last: 7. The failure is returned
  // apart, as the line followed by the message.
  auto result = HeadlessConsole::RunLines({"timescale 0.5", "timescale 500", "bogus"}, m_settings);
  ASSERT_EQ(result.Entries.size(), 7u);
  EXPECT_THAT(result.Entries[0], MatchesRegex(kDiscovery));
  EXPECT_THAT(std::vector<std::string>(result.Entries.begin() + 1, result.Entries.end()),
              ElementsAre(kHelperRegistered, "timescale 0.5", "Timescale is now: 0.5",
                          "timescale 500", "bogus", "No command matches the given signature"));
  ASSERT_EQ(result.Failures.size(), 1u);
  EXPECT_THAT(result.Failures[0],
              ::testing::StartsWith("timescale 500: Time scale is out of range"));
}

TEST(CommandRegistryStatic, FormatsTheElapsedTimeAsSecondsAndHundredths) {
  using std::chrono::milliseconds;
  EXPECT_EQ(CommandRegistry::FormatElapsed(milliseconds(31)), "00.03");
  EXPECT_EQ(CommandRegistry::FormatElapsed(milliseconds(0)), "00.00");
  // Hundredths are cut and not rounded: 1999 ms is 199.9 hundredths and gives 01.99.
  EXPECT_EQ(CommandRegistry::FormatElapsed(milliseconds(1999)), "01.99");
  // Only the seconds within the minute are shown: 61.239 s leaves 1.239, which gives 01.23.
  EXPECT_EQ(CommandRegistry::FormatElapsed(milliseconds(61239)), "01.23");
}

}  // namespace
