/*
 * Checks how console commands are described, found, registered, matched and run. Test containers
 * describe their constructors and methods in BindCommands, and the consoles take containers from a
 * catalogue or from a queue the registry shares between them. A submitted line is then matched to
 * a signature, its arguments are parsed, and the method's result comes back as a console entry.
 * Because the queue is shared, it matters whether a container is handed over before or after a
 * console is built. The first signature registered wins over a later one with the same types.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DebuggingTestSupport.h"
#include "framework/Essentials/Debugging/Console/CommandHandler.h"
#include "framework/Essentials/Debugging/Console/CommandRegistry.h"
#include "framework/Essentials/Debugging/Console/CommandsContainer.h"
#include "framework/Essentials/Debugging/Console/HeadlessConsole.h"
#include "framework/Essentials/Debugging/Console/TypeAlias.h"

namespace RegistryTests {

using namespace Essentials::Debugging::Console;

// A type with no console alias, used to show that a method taking it is not registered.
struct Point {
  int x = 0;
};

// Every kind of method the eligibility rules tell apart.
class ProbeCommandsContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(ProbeCommandsContainer)

 public:
  ProbeCommandsContainer() = default;
  // Zero or a negative count gives the empty text, because the loop then never runs.
  std::string Echo(const std::string& text, std::int32_t times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  }
  std::string Flag(bool on) const { return on ? "on" : "off"; }
  // A 16-bit unsigned parameter does not keep the method from being registered, but its arguments
  // never parse, so no line can run it.
  std::string Narrow(std::uint16_t) { return "narrow"; }
  std::string Wide(double) { return "wide"; }
  std::string Takes(Point) { return "point"; }
  // The method is registered and runs, but its int result gives no console entry.
  int Number() { return 7; }
  std::string Unmarked() { return "unmarked"; }
  static std::string Shared() { return "static"; }

 private:
  std::string Hidden() { return "hidden"; }
};

JUROS_DEFINE_CONTAINER_CLASS(ProbeCommandsContainer)

void ProbeCommandsContainer::BindCommands(ContainerClassBuilder<ProbeCommandsContainer>& t) {
  using Self = ProbeCommandsContainer;
  t.Constructor<>();
  // The order of these calls is the order in Methods(), and later tests pick by position: 0 is
  // Echo, 2 is Narrow and 5 is Number. A method inserted in between would shift them.
  t.Method("Echo", &Self::Echo, "text", "times").Attribute({"echo", "Repeats a text"});
  t.Method("Flag", &Self::Flag, "on").Attribute({"flag", "Shows a flag"});
  t.Method("Narrow", &Self::Narrow, "n").Attribute({"narrow", "Registered, never matched"});
  t.Method("Wide", &Self::Wide, "d").Attribute({"wide", "Registered, never matched"});
  t.Method("Takes", &Self::Takes, "p").Attribute({"takes", "Not a primitive parameter"});
  t.Method("Number", &Self::Number).Attribute({"number", "A result the console does not show"});
  // Without an attribute there is no command id, so this method does not become a command.
  t.Method("Unmarked", &Self::Unmarked);
  t.StaticMethod("Shared", &Self::Shared).Attribute({"shared", "Static"});
  // Taking the address of a private method compiles because BindCommands is itself a member of the
  // class. NonPublic is what tells the registry to leave the method out.
  t.Method("Hidden", &Self::Hidden).NonPublic().Attribute({"hidden", "Not public"});
}

class AbstractCommandsContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(AbstractCommandsContainer)

 public:
  virtual std::string Kind() = 0;
  // Calls the override of the object it runs on, so the inherited command on a
  // DerivedCommandsContainer returns "base of derived".
  std::string Base() { return "base of " + Kind(); }
};

JUROS_DEFINE_CONTAINER_CLASS(AbstractCommandsContainer)

void AbstractCommandsContainer::BindCommands(ContainerClassBuilder<AbstractCommandsContainer>& t) {
  // A parameterless constructor is described here, so it is being abstract that keeps this class
  // from being created by discovery.
  t.Constructor<>();
  t.Method("Base", &AbstractCommandsContainer::Base).Attribute({"base", "Inherited"});
}

class DerivedCommandsContainer : public AbstractCommandsContainer {
  JUROS_COMMANDS_CONTAINER(DerivedCommandsContainer)

 public:
  std::string Kind() override { return "derived"; }
  std::string Own() { return "own"; }
};

JUROS_DEFINE_CONTAINER_CLASS(DerivedCommandsContainer)

void DerivedCommandsContainer::BindCommands(ContainerClassBuilder<DerivedCommandsContainer>& t) {
  t.Constructor<>();
  t.Method("Own", &DerivedCommandsContainer::Own).Attribute({"own", "Declared here"});
  // Adds the base class's methods after the class's own, which is why "own" comes before "base" in
  // the discovery test.
  t.Inherits<AbstractCommandsContainer>();
}

// Constructors automatic discovery must not use.
class TwoConstructorsContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(TwoConstructorsContainer)

 public:
  TwoConstructorsContainer() = default;
  // A second public constructor is enough to rule the class out for discovery, even though the
  // other one needs no arguments.
  explicit TwoConstructorsContainer(int) {}
  void Go() {}
};

JUROS_DEFINE_CONTAINER_CLASS(TwoConstructorsContainer)

void TwoConstructorsContainer::BindCommands(ContainerClassBuilder<TwoConstructorsContainer>& t) {
  t.Constructor<>();
  t.Constructor<int>();
  t.Method("Go", &TwoConstructorsContainer::Go).Attribute({"two", "Skipped"});
}

class NeedsArgumentContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(NeedsArgumentContainer)

 public:
  // Needs a value that discovery cannot supply, so an instance has to be built by the caller and
  // handed to the registry.
  explicit NeedsArgumentContainer(std::string name) : m_name(std::move(name)) {}
  std::string Name() { return m_name; }

 private:
  std::string m_name;
};

JUROS_DEFINE_CONTAINER_CLASS(NeedsArgumentContainer)

void NeedsArgumentContainer::BindCommands(ContainerClassBuilder<NeedsArgumentContainer>& t) {
  t.Constructor<std::string>();
  t.Method("Name", &NeedsArgumentContainer::Name).Attribute({"name", "The given name"});
}

// One public parameterless constructor beside a private one is still exactly one.
class PrivateAndPublicContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(PrivateAndPublicContainer)

 public:
  PrivateAndPublicContainer() = default;
  std::string Ping() { return "pong"; }
};

JUROS_DEFINE_CONTAINER_CLASS(PrivateAndPublicContainer)

void PrivateAndPublicContainer::BindCommands(ContainerClassBuilder<PrivateAndPublicContainer>& t) {
  t.Constructor<>();
  // The false marks this constructor as not public, so it does not count against the single public
  // one. Only the description exists; the class declares no such constructor.
  t.Constructor<int, int>(false);
  t.Method("Ping", &PrivateAndPublicContainer::Ping).Attribute({"ping", "Answers"});
}

// Collides with the built-in "timescale" (same types, another name) and adds
// an integer signature after it.
class SpeedCommandsContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(SpeedCommandsContainer)

 public:
  // Takes a float like one of the built-in "timescale" signatures. The parameter name differs, but
  // only the types decide a collision.
  std::string SetSpeed(float) { return "speed as float"; }
  std::string SetSteps(std::int32_t steps) { return "steps " + std::to_string(steps); }
  std::string Again() { return "again"; }
};

JUROS_DEFINE_CONTAINER_CLASS(SpeedCommandsContainer)

void SpeedCommandsContainer::BindCommands(ContainerClassBuilder<SpeedCommandsContainer>& t) {
  t.Constructor<>();
  t.Method("SetSpeed", &SpeedCommandsContainer::SetSpeed, "speed")
      .Attribute({"timescale", "Another float signature"});
  t.Method("SetSteps", &SpeedCommandsContainer::SetSteps, "steps")
      .Attribute({"timescale", "An integer signature"});
  t.Method("Again", &SpeedCommandsContainer::Again).Attribute({"again", "Once"});
  // The same method under the same id a second time. The collision keeps the first entry, so help
  // shows "Once".
  t.Method("Again", &SpeedCommandsContainer::Again).Attribute({"again", "Twice"});
}

// A view that only records.
class RecordingView : public IConsoleView {
 public:
  void OnEntrySubmitted() override { ++submitted; }
  // Keeps only the text. The entry type is dropped, so tests on this view cannot tell a warning
  // from a message.
  void ConsoleEntryAdded(const std::string& logEntry, ConsoleEntryType) override {
    texts.push_back(logEntry);
  }
  void ConsoleQueueExceeded() override { ++exceeded; }
  void ConsoleCleared() override { texts.clear(); }
  std::vector<std::string> texts;
  int submitted = 0;
  int exceeded = 0;
};

using DebuggingTests::DebuggingTest;
using Essentials::Debugging::Settings::DebugSettings;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class CommandRegistryTest : public DebuggingTest {
 protected:
  std::shared_ptr<DebugSettings> m_settings = std::make_shared<DebugSettings>();
};

// Keeps the order in which the console lists its commands, which the discovery test compares as
// well as the names.
std::vector<std::string> Ids(const TesselConsole& console) {
  std::vector<std::string> ids;
  for (const auto& [id, signatures] : console.ConsoleCommands().Entries()) ids.push_back(id);
  return ids;
}

// The catalogue is filled out of name order and holds the Probe class twice. Three classes can be
// created: Derived gives 2 commands, PrivateAndPublic 1 and Probe 5, which makes the 8 in the
// message. "base" arrives through Derived, since the abstract class itself is skipped.
TEST_F(CommandRegistryTest, DiscoveryTakesEligibleMethodsOfCreatableContainersByClassName) {
  ContainerCatalogue catalogue;
  catalogue.Add(&TwoConstructorsContainer::StaticClass);
  catalogue.Add(&ProbeCommandsContainer::StaticClass);
  catalogue.Add(&NeedsArgumentContainer::StaticClass);
  catalogue.Add(&AbstractCommandsContainer::StaticClass);
  catalogue.Add(&PrivateAndPublicContainer::StaticClass);
  catalogue.Add(&DerivedCommandsContainer::StaticClass);
  // The repeated entry must add nothing. Registering it twice would log collisions, and the view
  // is expected to hold a single text.
  catalogue.Add(&ProbeCommandsContainer::StaticClass);
  RecordingView view;
  TesselConsole console(m_settings, view, catalogue);

  // Derived..., PrivateAndPublic..., Probe... in name order; own methods first.
  EXPECT_THAT(Ids(console),
              ElementsAre("own", "base", "ping", "echo", "flag", "narrow", "wide", "number"));
  ASSERT_EQ(view.texts.size(), 1u);
  EXPECT_THAT(view.texts[0],
              MatchesRegex("Found 8 commands without dependencies and automatically added them "
                           "in [0-9]{2}\\.[0-9]{2} seconds\\."));

  // Each signature runs on an instance of its own.
  const auto* echo = console.ConsoleCommands().Find("echo");
  const auto* flag = console.ConsoleCommands().Find("flag");
  ASSERT_TRUE(echo && flag);
  EXPECT_NE(echo->front().Instance(), flag->front().Instance());
}

// With no command found, the console leaves the summary line out instead of reporting a count of
// zero.
TEST_F(CommandRegistryTest, DiscoveryThatFindsNothingSaysNothing) {
  ContainerCatalogue catalogue;
  catalogue.Add(&NeedsArgumentContainer::StaticClass);
  RecordingView view;
  TesselConsole console(m_settings, view, catalogue);
  EXPECT_TRUE(view.texts.empty());
  EXPECT_EQ(console.ConsoleCommands().Count(), 0u);
}

TEST_F(CommandRegistryTest, RegisteredCommandsParseAndRunTheirArguments) {
  ContainerCatalogue catalogue;
  catalogue.Add(&ProbeCommandsContainer::StaticClass);
  RecordingView view;
  TesselConsole console(m_settings, view, catalogue);
  struct Case {
    const char* line;
    std::vector<std::string> added;
  };
  // Each row lists the line itself, then what it produced. Two spaces in "echo  2" enclose an
  // empty argument, so the empty text is repeated twice. "2.0" is no int and "yes" is no bool, so
  // no signature fits. "number" runs but adds nothing after its line, while "shared" and "hidden"
  // were never registered and fail like a mismatch.
  const std::vector<Case> cases = {
      {"echo ab 3", {"echo ab 3", "ababab"}},
      {"echo  2", {"echo  2", ""}},  // the empty text is a string too
      {"echo ab +2", {"echo ab +2", "abab"}},
      {"echo ab 2.0", {"echo ab 2.0", "No command matches the given signature"}},
      {"flag TRUE", {"flag TRUE", "on"}},
      {"flag false", {"flag false", "off"}},
      {"flag yes", {"flag yes", "No command matches the given signature"}},
      {"narrow 1", {"narrow 1", "No command matches the given signature"}},
      {"wide 1", {"wide 1", "No command matches the given signature"}},
      {"number", {"number"}},
      {"shared", {"shared", "No command matches the given signature"}},
      {"hidden", {"hidden", "No command matches the given signature"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clears only the recorded texts, so each row is compared with its own output. The submitted
    // count carries on through all rows.
    view.texts.clear();
    console.HandleLogInputCommand(c.line);
    EXPECT_EQ(view.texts, c.added);
  }
  // One submission for each line, including those that matched no command.
  EXPECT_EQ(view.submitted, static_cast<int>(cases.size()));
}

TEST_F(CommandRegistryTest, ACollidingSignatureIsIgnoredAndTheFirstStays) {
  HeadlessConsole console(m_settings);
  // Building the console already logs entries. Only those after this point belong to the container
  // registered next.
  const std::size_t before = console.Entries().size();
  // A console already exists, so the container is registered with it at once and its messages
  // appear right away.
  CommandRegistry::RegisterContainer(std::make_shared<SpeedCommandsContainer>());
  std::vector<std::string> texts = console.EntryTexts();
  EXPECT_THAT(
      std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end()),
      ElementsAre("Command Signature Collision with Id: timescale. Latest Command will be "
                  "ignored.",
                  "Command Signature Collision with Id: again. Latest Command will be "
                  "ignored.",
                  "Registered 2 commands for container SpeedCommands."));
  const auto* timescale = console.Console().ConsoleCommands().Find("timescale");
  ASSERT_NE(timescale, nullptr);
  // Two built-in signatures, one taking a float and one taking nothing, followed by the int one
  // from SetSteps. SetSpeed is missing because its float signature was taken.
  ASSERT_EQ(timescale->size(), 3u);
  EXPECT_EQ((*timescale)[0].Description(), "Sets the TimeScale to the given value");
  EXPECT_EQ((*timescale)[2].Description(), "An integer signature");

  // Registration order decides: "2" is a float before it is an integer.
  console.Submit("timescale 2");
  // The built-in answer shows that the float signature ran. Had the int one been tried first, the
  // text would be "steps 2".
  EXPECT_EQ(console.EntryTexts().back(), "Timescale is now: 2");
  console.Submit("help again");
  EXPECT_EQ(console.EntryTexts().back(), "Registered Signatures for again: \nagain - Once");
  // The queue keeps the container for consoles still to come, and there it
  // comes before discovery.
  HeadlessConsole later(m_settings);
  std::vector<std::string> laterTexts = later.EntryTexts();
  ASSERT_EQ(laterTexts.size(), 5u);
  // The order is now reversed. SpeedCommands registers first, so only its doubled "again" collides
  // and 3 commands remain: the float, the int and "again". The built-in float "timescale" comes
  // later and is the one ignored.
  EXPECT_EQ(laterTexts[0],
            "Command Signature Collision with Id: again. Latest Command will be ignored.");
  EXPECT_EQ(laterTexts[1], "Registered 3 commands for container SpeedCommands.");
  EXPECT_EQ(laterTexts[2],
            "Command Signature Collision with Id: timescale. Latest Command will be ignored.");
  EXPECT_THAT(laterTexts[3], MatchesRegex("Found 1 commands without dependencies .*"));
  EXPECT_EQ(laterTexts[4], "Registered 5 commands for container ConsoleHelperCommands.");
}

// Two instances of the same class wait in the queue until a console is built. The second one's
// "name" has the same signature, so it collides and that container adds 0 commands.
TEST_F(CommandRegistryTest, ContainersHandedOverBeforeAConsoleWaitInTheQueue) {
  CommandRegistry::RegisterContainer(std::make_shared<NeedsArgumentContainer>("queued"));
  CommandRegistry::RegisterContainer(std::make_shared<NeedsArgumentContainer>("second"));
  ASSERT_EQ(CommandRegistry::RegisteredContainers().size(), 2u);
  RecordingView view;
  // An empty catalogue keeps discovery out of the log, so the texts come from the queued
  // containers alone.
  ContainerCatalogue none;
  TesselConsole console(m_settings, view, none);
  // Building the console emptied the queue. Containers handed over before any console exists go to
  // the first one built.
  EXPECT_TRUE(CommandRegistry::RegisteredContainers().empty());
  EXPECT_THAT(view.texts, ElementsAre("Registered 1 commands for container NeedsArgument.",
                                      "Command Signature Collision with Id: name. Latest Command "
                                      "will be ignored.",
                                      "Registered 0 commands for container NeedsArgument."));
  console.HandleLogInputCommand("name");
  // The answer is the first instance's name, so the command still runs on the object that was
  // registered first.
  EXPECT_EQ(view.texts.back(), "queued");
}

TEST_F(CommandRegistryTest, EveryContainerWordIsRemovedFromTheName) {
  RecordingView view;
  ContainerCatalogue none;
  TesselConsole console(m_settings, view, none);
  // Drops whatever the constructor logged, so only the direct registration below is compared.
  view.texts.clear();
  // Discovery refuses this class, but a ready instance can still be registered. Its method returns
  // nothing and still counts as a command. "TwoConstructorsContainer" is shown as
  // "TwoConstructors".
  console.Registry().RegisterContainerCommands(std::make_shared<TwoConstructorsContainer>());
  EXPECT_THAT(view.texts, ElementsAre("Registered 1 commands for container TwoConstructors."));
}

TEST(CommandSignatures, UsageAndSignatureTexts) {
  const ContainerClass& probe = ProbeCommandsContainer::StaticClass();
  const MethodInfo& echo = probe.Methods()[0];
  auto instance = std::make_shared<ProbeCommandsContainer>();
  ConsoleCommand echoCommand(instance, echo);
  // This signature is made of the type aliases alone. The named signature and the usage text use
  // the command id and the parameter names instead.
  EXPECT_EQ(CommandRegistry::GetMethodSignature(echo), "string int");
  EXPECT_EQ(echoCommand.GetNamedSignature(), "echo text times");
  EXPECT_EQ(echoCommand.GetCommandUsage(),
            "Usage: echo text times \nParameter Info:\n\t - text: string\n\t - times: int");
  EXPECT_EQ(CommandRegistry::GetMethodSignature(probe.Methods()[2]), "");  // ushort: no alias

  HeadlessConsole console(std::make_shared<DebugSettings>());
  // A reference into the console's own command table, so it is valid only as long as that console
  // lives.
  const auto& timescale = *console.Console().ConsoleCommands().Find("timescale");
  EXPECT_EQ(CommandRegistry::GetMethodSignature(timescale[0].CommandMethod()), "float");
  EXPECT_EQ(timescale[0].GetCommandUsage(),
            "Usage: timescale value \nParameter Info:\n\t - value: float");
  // The second built-in signature takes no parameters, and its type text is empty. Narrow above
  // gives the same empty text for another reason, so an empty result alone does not mean that
  // there are no parameters.
  EXPECT_EQ(CommandRegistry::GetMethodSignature(timescale[1].CommandMethod()), "");
  const auto& close = console.Console().ConsoleCommands().Find("close")->front();
  // The space after the id stays even with no parameters, and the parameter section is left out.
  EXPECT_EQ(close.GetCommandUsage(), "Usage: close ");
  EXPECT_EQ(close.GetNamedSignature(), "close");
}

TEST(CommandSignatures, ArgumentsThatDoNotParseGiveTheUsageAsAWarning) {
  auto instance = std::make_shared<ProbeCommandsContainer>();
  ConsoleCommand echo(instance, ProbeCommandsContainer::StaticClass().Methods()[0]);
  const std::string warning =
      "Correct Usage: echo text times \nParameter Info:\n\t - text: string\n\t - times: int";
  struct Case {
    std::vector<std::string> args;
    bool handled;
    std::optional<ConsoleEntry> entry;
  };
  // Too few arguments and an argument that does not parse both give the usage warning and leave
  // the call unhandled. An extra argument is ignored when the command is invoked directly like
  // this.
  const std::vector<Case> cases = {
      {{"x"}, false, ConsoleEntry(warning, ConsoleEntryType::Warning)},
      {{"x", "two"}, false, ConsoleEntry(warning, ConsoleEntryType::Warning)},
      {{"x", "2"}, true, ConsoleEntry("xx", ConsoleEntryType::ConsoleMessage)},
      {{"x", "2", "ignored"}, true, ConsoleEntry("xx", ConsoleEntryType::ConsoleMessage)},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of what is expected, so a call that never sets it fails the check.
    bool handled = !c.handled;
    EXPECT_EQ(CommandHandler::InvokeCommand(echo, c.args, handled), c.entry);
    EXPECT_EQ(handled, c.handled);
  }
  ConsoleCommand number(instance, ProbeCommandsContainer::StaticClass().Methods()[5]);
  bool handled = false;
  // An empty result with handled set to true means that the method ran but had nothing to show. A
  // failed call also returns an entry, the warning, and sets handled to false.
  EXPECT_EQ(CommandHandler::InvokeCommand(number, {}, handled), std::nullopt);
  EXPECT_TRUE(handled);
}

TEST(CommandSignatures, EveryTypeHasItsAlias) {
  struct Case {
    ParameterType type;
    const char* alias;
  };
  // A const reference to a string counts as a string. char16_t and std::uint16_t are separate C++
  // types of the same size, and only the first has an alias. Types without one give the empty
  // text, as Point does. Decimal is named directly, not derived from a C++ type.
  const std::vector<Case> cases = {
      {ParameterTypeOf<bool>(), "bool"},
      {ParameterTypeOf<std::uint8_t>(), "byte"},
      {ParameterTypeOf<char16_t>(), "char"},
      {ParameterType::Decimal, "decimal"},
      {ParameterTypeOf<double>(), "double"},
      {ParameterTypeOf<float>(), "float"},
      {ParameterTypeOf<int>(), "int"},
      {ParameterTypeOf<std::int64_t>(), "long"},
      {ParameterTypeOf<std::any>(), "object"},
      {ParameterTypeOf<std::int8_t>(), "sbyte"},
      {ParameterTypeOf<std::int16_t>(), "short"},
      {ParameterTypeOf<const std::string&>(), "string"},
      {ParameterTypeOf<std::uint32_t>(), "uint"},
      {ParameterTypeOf<std::uint64_t>(), "ulong"},
      {ParameterTypeOf<void>(), "void"},
      {ParameterTypeOf<std::uint16_t>(), ""},
      {ParameterTypeOf<Point>(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeAlias::GetPrimitiveTypeAlias(c.type), c.alias);
}

TEST(CommandArguments, ParsingFollowsEachParameterType) {
  struct Case {
    ParameterType type;
    const char* text;
    bool ok;
    CommandArgument value;
  };
  // Spaces around a bool or a number are dropped, but a string keeps its own. The Int rows sit on
  // both limits and one past the upper one, and 1e39 is beyond the largest float, about 3.4e38.
  // Double and UShort do not parse even a plain "1". The lowest int is written as a subtraction
  // because 2147483648 does not fit an int literal.
  const std::vector<Case> cases = {
      {ParameterType::String, "", true, std::string()},
      {ParameterType::String, " a b ", true, std::string(" a b ")},
      {ParameterType::Bool, "True", true, true},
      {ParameterType::Bool, " fAlSe\t", true, false},
      {ParameterType::Bool, "1", false, false},
      {ParameterType::Int, "42", true, 42},
      {ParameterType::Int, " -7 ", true, -7},
      {ParameterType::Int, "+0012", true, 12},
      {ParameterType::Int, "2147483647", true, 2147483647},
      {ParameterType::Int, "-2147483648", true, std::int32_t(-2147483647 - 1)},
      {ParameterType::Int, "2147483648", false, 0},
      {ParameterType::Int, "1.000", false, 0},
      {ParameterType::Int, "1 2", false, 0},
      {ParameterType::Int, "-", false, 0},
      {ParameterType::Int, "", false, 0},
      {ParameterType::Float, "0.5", true, 0.5f},
      {ParameterType::Float, " -1.25e2 ", true, -125.0f},
      {ParameterType::Float, ".5", true, 0.5f},
      {ParameterType::Float, "3.", true, 3.0f},
      {ParameterType::Float, "+2E-1", true, 0.2f},
      {ParameterType::Float, "1,5", false, 0.0f},
      {ParameterType::Float, "1,000.5", false, 0.0f},
      {ParameterType::Float, "1e", false, 0.0f},
      {ParameterType::Float, ".", false, 0.0f},
      {ParameterType::Float, "NaN", false, 0.0f},
      {ParameterType::Float, "Infinity", false, 0.0f},
      {ParameterType::Float, "1e39", false, 0.0f},
      {ParameterType::Float, "0x10", false, 0.0f},
      {ParameterType::Float, "", false, 0.0f},
      {ParameterType::Double, "1", false, std::string()},
      {ParameterType::UShort, "1", false, std::string()},
  };
  // Both cultures must give the same results. "1,5" is refused even under PtBR, where the comma is
  // the decimal separator.
  for (NumberCulture culture : {NumberCulture::PtBR, NumberCulture::Invariant}) {
    CommandHandler::SetCurrentCulture(culture);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      // Begins with the wrong answer, so the parser has to set the flag itself on success and on
      // failure.
      bool ok = !c.ok;
      CommandArgument value = CommandHandler::ParseArgument(c.text, {"p", c.type}, ok);
      EXPECT_EQ(ok, c.ok);
      // The value is compared only after a successful parse. In rows that fail, the value column
      // is just a filler.
      if (c.ok) {
        EXPECT_EQ(value, c.value);
      }
    }
  }
  // The culture is shared by the whole process, so the loop's last setting, Invariant, would
  // otherwise carry over into later tests.
  CommandHandler::SetCurrentCulture(NumberCulture::PtBR);
}

}  // namespace RegistryTests
