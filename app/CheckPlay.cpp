#include "app/CheckPlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Log/Debug.h"
#include "game/Bot/BotRuns.h"

namespace Juros::App {
namespace {

// "5/5 (49 s)": wins over runs and the median level time of the wins.
std::string Cell(const Bot::RunsSummary& summary) {
  std::vector<float> times;
  for (const Bot::Outcome& o : summary.outcomes)
    if (o.won) times.push_back(o.levelTime);
  if (times.empty()) return fmt::format("{}/{}", summary.wins, summary.runs);
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  const float median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  return fmt::format("{}/{} ({:.0f} s)", summary.wins, summary.runs, median);
}

}  // namespace

int RunCheckPlay(int runs) {
  Engine::Debug::SetEcho(Engine::Debug::Echo::WarningsAndErrors);
  Bot::Session session;
  const int levels = session.LevelCount();
  std::cout << fmt::format(
      "Wins of each habit over seeds 1 to {} (median level time of the wins):\n\n", runs);
  std::cout << "| level | teaches | grab | oldest | patient | hoarder |\n"
            << "|---|---|---|---|---|---|\n";
  std::vector<std::string> problems;
  for (int index = 0; index < levels; ++index) {
    const auto taught = Bot::TaughtHabit(index);
    std::string row = fmt::format("| {} | {} |", index + 1, taught ? Bot::HabitName(*taught) : "-");
    for (Bot::Habit habit : Bot::kHabits) {
      Bot::RunsSummary summary = session.Runs(index, habit, 1, runs);
      row += " " + Cell(summary) + " |";
      if (taught && habit == *taught && summary.wins * 2 < summary.runs) {
        problems.push_back(fmt::format("level {}: the habit it teaches, {}, wins {} of {} runs",
                                       index + 1, Bot::HabitName(habit), summary.wins,
                                       summary.runs));
      }
    }
    std::cout << row << "\n" << std::flush;
  }
  if (!problems.empty()) std::cout << "\n";
  for (const std::string& p : problems) std::cout << p << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace Juros::App
