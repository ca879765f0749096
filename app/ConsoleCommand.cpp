// `juros console LINE...`: the developer console without a window. Runs the
// lines in order as if typed and prints the text of every console entry.

#include <algorithm>
#include <iostream>
#include <string>

#include "app/Cli.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Debugging/Console/HeadlessConsole.h"

namespace Juros::App {
namespace {

// What the console logs for a line no command matches.
constexpr const char* kNoCommandMatches = "No command matches the given signature";

int RunConsole(const Arguments& args) {
  if (args.positional.empty())
    throw UsageError("console needs at least one LINE, for example: juros console help");
  // What the commands log goes to the console's logger tab, not to stderr.
  Engine::Debug::SetEcho(Engine::Debug::Echo::None);
  auto result = Essentials::Debugging::Console::HeadlessConsole::RunLines(args.positional);
  Engine::Debug::SetEcho(Engine::Debug::Echo::WarningsAndErrors);
  for (const auto& entry : result.Entries) std::cout << entry << "\n";
  for (const auto& failure : result.Failures) std::cerr << "juros console: " << failure << "\n";
  // A line that no command took is a failure too (the console says so in its
  // log, as it does on screen).
  const auto unmatched =
      std::count(result.Entries.begin(), result.Entries.end(), std::string(kNoCommandMatches));
  if (unmatched > 0)
    std::cerr << "juros console: " << unmatched << (unmatched == 1 ? " line" : " lines")
              << " matched no command (\"help\" lists them)\n";
  return result.Failures.empty() && unmatched == 0 ? 0 : 1;
}

const bool kRegistered = RegisterCommand({
    "console",
    "console LINE...",
    "runs developer-console lines headless (quote each line) and prints the console's entries",
    {},
    {},
    &RunConsole,
});

}  // namespace
}  // namespace Juros::App
