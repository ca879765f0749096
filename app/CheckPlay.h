#pragma once
// `juros check --play`: the bot plays every level of the content with every
// habit, at the pupil's pace and at the expert's, and the table of how often
// each habit wins is printed with the margin of the habit a level teaches over
// the one it warns against.

namespace Juros::App {

inline constexpr int kCheckPlayRuns = 20;

// Plays seeds 1 to `runs` of every level with every habit at both paces;
// prints a Markdown table and one line per level and pace whose lesson does
// not hold (see Bot::LessonProblem), or that names no habit it teaches or warns
// against. Returns 1 when there is such a line, else 0.
int RunCheckPlay(int runs);

}  // namespace Juros::App
