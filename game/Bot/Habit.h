#pragma once
// The four habits of a pupil that the level tuning speaks of, as the bot plays
// them (the same four as tools/level_math.py):
//   grab     goes for the nearest contract at once, whatever its kind;
//   oldest   sweeps the map, always for the contract that has waited longest;
//   patient  takes simple contracts at once but lets compound ones grow to
//            their last step before going for them;
//   hoarder  lets every contract grow to its last step before taking it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Bot {

enum class Habit { Grab, Oldest, Patient, Hoarder };

inline constexpr std::array<Habit, 4> kHabits = {Habit::Grab, Habit::Oldest, Habit::Patient,
                                                 Habit::Hoarder};

inline std::string_view HabitName(Habit habit) {
  switch (habit) {
    case Habit::Grab:
      return "grab";
    case Habit::Oldest:
      return "oldest";
    case Habit::Patient:
      return "patient";
    case Habit::Hoarder:
      return "hoarder";
  }
  return "grab";
}

// The habit of that name (exact, lower case), or none.
inline std::optional<Habit> ParseHabit(std::string_view name) {
  for (Habit habit : kHabits)
    if (HabitName(habit) == name) return habit;
  return std::nullopt;
}

}  // namespace Bot
