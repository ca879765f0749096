#pragma once
// The growth quiz in `juros stats`: the pupil's answers before and after the
// levels, the summary a pupil sends to the teacher (--summary, --xapi) and a
// class read from the summaries the teacher received (--class FILES...).

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/Cli.h"

namespace Juros::App {

// Level (1 for the first) and best time in seconds, of each won level.
using BestTimes = std::vector<std::pair<int, double>>;

// The quiz part of the teacher's table: each item before and after, the
// right answers and the growth-bias score of each form.
void PrintQuizTable(std::ostream& out);
// The same for `--json`.
nlohmann::json QuizJson();

// `--summary` (the text "Enviar ao professor" sends; `--name NAME` puts a name
// in it) and `--xapi` (the summary as xAPI statements; `--home-page URL` names
// the account system of the pupils' ids).
int PrintSummary(const Arguments& args, const BestTimes& best);
// `--class FILES...`: every summary code in the files, one row per pupil and
// the class's growth-bias score before and after, per item and in all.
int PrintClass(const Arguments& args);

}  // namespace Juros::App
