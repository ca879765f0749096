// `juros bot`: a bot plays a level headless through the real frame loop and
// says how it ended; with --runs, how often its habit wins over several seeds.

#include <fmt/format.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Cli.h"
#include "engine/Core/Application.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/DataFolderLock.h"
#include "game/Bot/BotRuns.h"
#include "game/Bot/LevelBot.h"

namespace Juros::App {
namespace {

std::string HabitList() {
  std::string out;
  for (Bot::Habit h : Bot::kHabits)
    out += (out.empty() ? "" : ", ") + std::string(Bot::HabitName(h));
  return out;
}

int RunBot(const Arguments& args) {
  const int level = args.GetInt("--level", 1, 100000).value_or(1);
  const int seed = args.GetInt("--seed", 0, 2147483647).value_or(1);
  const std::optional<int> runs = args.GetInt("--runs", 1, 100000);
  std::optional<Bot::Habit> habit;
  if (auto name = args.Get("--habit")) {
    habit = Bot::ParseHabit(*name);
    if (!habit) throw UsageError("--habit takes one of " + HabitList() + ", not '" + *name + "'");
  }
  Bot::Pace pace = Bot::Pace::Expert;
  if (auto name = args.Get("--pace")) {
    const auto parsed = Bot::ParsePace(*name);
    if (!parsed) throw UsageError("--pace takes pupil or expert, not '" + *name + "'");
    pace = *parsed;
  }
  if (runs && args.Has("--screenshot"))
    throw UsageError("--screenshot takes a picture of one run; leave out --runs");
  if (!args.positional.empty()) throw UsageError("unexpected '" + args.positional.front() + "'");

  Engine::Debug::SetEcho(Engine::Debug::Echo::WarningsAndErrors);
  // Without --data-dir the bot plays in a folder of its own; in a pupil's
  // folder it takes the lock a game takes, so neither undoes the other's saves.
  std::optional<Engine::DataFolderLock> lock;
  if (args.Has("--data-dir")) {
    try {
      lock.emplace(Engine::Application::PersistentDataPath());
    } catch (const Engine::DataFolderInUse& e) {
      std::cerr << "juros bot: " << e.what() << "\n";
      return 1;
    } catch (const std::exception& e) {
      Engine::Debug::LogWarning(std::string("The data folder cannot be locked (") + e.what() + ")");
    }
  }
  Bot::Session session(args.Get("--screenshot").has_value(), !args.Has("--data-dir"));
  if (const int count = session.LevelCount(); level > count) {
    throw UsageError("there is no level " + std::to_string(level) + " (the game has " +
                     std::to_string(count) + ")");
  }
  if (!habit) habit = Bot::TaughtHabit(level - 1).value_or(Bot::Habit::Grab);
  const bool json = args.Has("--json");

  if (!runs) {
    Bot::PlayOptions options;
    options.levelIndex = level - 1;
    options.seed = static_cast<std::uint64_t>(seed);
    options.habit = *habit;
    options.pace = pace;
    Bot::Outcome outcome = session.Play(options, args.Get("--screenshot"));
    std::cout << (json ? outcome.ToJson() + "\n" : outcome.ToText());
    return outcome.won ? 0 : 1;
  }

  Bot::RunsSummary summary =
      session.Runs(level - 1, *habit, static_cast<std::uint64_t>(seed), *runs, pace);
  if (json) {
    std::cout << summary.ToJson() << "\n";
  } else {
    std::cout << summary.ToText();
  }
  return summary.wins * 2 >= summary.runs ? 0 : 1;
}

const bool kRegistered = RegisterCommand({
    "bot",
    "bot --level N [--habit NAME] [--pace pupil|expert] [--seed S] [--runs K] [--json] "
    "[--screenshot FILE.png]",
    "a bot plays level N headless, steering by tilt along A* paths, and prints how it ended "
    "(exit 0 won, 1 lost); habits: grab, oldest, patient, hoarder (default: the one the level "
    "teaches); --pace pupil plays as a pupil with a phone does (slower, a moment to decide, "
    "a tilt not quite aimed, slips near hazards), --pace expert (the default) as well as the "
    "bot can; --runs K plays seeds S to S+K-1 and prints how often the habit wins (exit 0 when "
    "it wins at least half)",
    {"--level", "--habit", "--pace", "--seed", "--runs", "--screenshot"},
    {"--json"},
    &RunBot,
});

}  // namespace
}  // namespace Juros::App
