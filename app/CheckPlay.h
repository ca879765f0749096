#pragma once
// `juros check --play`: the bot plays every level of the content with every
// habit and the table of how often each habit wins is printed.

namespace Juros::App {

inline constexpr int kCheckPlayRuns = 5;

// Plays seeds 1 to `runs` of every level with every habit; prints a Markdown
// table and one line per level whose taught habit wins fewer than half its
// runs. Returns 1 when there is such a level, else 0.
int RunCheckPlay(int runs);

}  // namespace Juros::App
