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
      "Wins of each habit over seeds 1 to {} (median level time of the wins); margin: wins of "
      "the habit taught less those of the habit warned against:\n\n",
      runs);
  std::cout << "| level | pace | teaches | warns against | grab | oldest | patient | hoarder | "
               "margin |\n"
            << "|---|---|---|---|---|---|---|---|---|\n";
  std::vector<std::string> problems;
  for (int index = 0; index < levels; ++index) {
    const auto taught = Bot::TaughtHabit(index);
    const auto warned = Bot::WarnedHabit(index);
    if (!taught || !warned) {
      problems.push_back(fmt::format("level {}: names no habit it {} (\"{}\")", index + 1,
                                     taught ? "warns against" : "teaches",
                                     taught ? "warnsAgainst" : "teaches"));
    }
    for (Bot::Pace pace : Bot::kPaces) {
      std::string row = fmt::format("| {} | {} | {} | {} |", index + 1, Bot::PaceName(pace),
                                    taught ? Bot::HabitName(*taught) : "-",
                                    warned ? Bot::HabitName(*warned) : "-");
      std::vector<Bot::RunsSummary> summaries;
      for (Bot::Habit habit : Bot::kHabits) {
        summaries.push_back(session.Runs(index, habit, 1, runs, pace));
        row += " " + Cell(summaries.back()) + " |";
      }
      std::string margin = "-";
      if (taught && warned) {
        const auto& t = summaries[static_cast<std::size_t>(*taught)];
        const auto& w = summaries[static_cast<std::size_t>(*warned)];
        margin = fmt::format("{:+d}", t.wins - w.wins);
        if (auto problem = Bot::LessonProblem(t, w)) {
          problems.push_back(*problem);
          margin += " (fails)";
        }
      }
      std::cout << row << " " << margin << " |\n" << std::flush;
    }
  }
  if (!problems.empty()) std::cout << "\n";
  for (const std::string& p : problems) std::cout << p << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace Juros::App
