#pragma once
// A pupil's summary for the teacher: levels won with their best times, the
// quiz before and after, the predictions. The pupil sends it as a short text
// with a compact code in it (docs/pupil-summary.md gives the format); the
// teacher's page and `juros stats --class` read the codes of a class. Nothing
// leaves the device unless the pupil sends it, and the name only when the pupil
// leaves it in.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quiz {

struct SummaryForm {
  bool skipped = false;
  // Per item, in the form's order: whether it was answered, the place (0
  // straight line ... 1 exact) when the answer has one, and whether it was right.
  std::vector<bool> answered;
  std::vector<std::optional<double>> places;
  std::vector<bool> right;

  int Right() const;
  // The mean place of the items that have one: the growth-bias score.
  std::optional<double> Bias() const;
};

struct PupilSummary {
  static constexpr int kVersion = 1;
  static constexpr const char* kPrefix = "JUROS1.";

  std::string pupil;  // a random id made once on the device: tells pupils apart without a name
  std::string name;   // empty when the pupil left it out
  std::string made;   // when the summary was made, UTC
  int levels = 0;     // how many levels the game has
  std::vector<std::pair<int, double>> won;  // level (1 for the first), best time in seconds
  std::vector<std::string> items;           // the quiz items' ids, in order
  std::optional<SummaryForm> before, after;
  int predictionsRight = 0, predictions = 0;

  // "JUROS1.<the summary as compact JSON, Base64url without padding>.<CRC-32 of that
  // JSON, 8 hex digits>".
  std::string Code() const;
  // The summary in a code; throws std::runtime_error saying what is wrong with
  // it (not a code, damaged, a newer version, fields out of range).
  static PupilSummary FromCode(std::string_view code);
  // Every code found in `text` (a pasted message may hold one or many),
  // each decoded, with the problems of those that could not be.
  static std::vector<PupilSummary> FindCodes(std::string_view text,
                                             std::vector<std::string>& problems);

  // What "Enviar ao professor" sends: a few lines a teacher can read, then the
  // code.
  std::string Text() const;

  // The summary as xAPI statements (the learning-record format schools'
  // platforms read): one per quiz item answered, one per level won, one per
  // prediction score. `homePage` names the account system of the pupils' ids.
  nlohmann::json XapiStatements(const std::string& homePage) const;
};

class QuizAnswers;

// The summary of this device's pupil: the answers kept, the best times of the
// won levels (level 1 for the first), the game's number of levels and the
// quiz's item ids in order. `name` empty leaves the name out.
PupilSummary SummaryOf(QuizAnswers& answers, const std::vector<std::pair<int, double>>& bestTimes,
                       int levels, const std::vector<std::string>& itemIds,
                       const std::string& name);

// The item ids of the content's quiz, in order; empty, with the reason in
// `problem`, when the quiz cannot be read.
std::vector<std::string> QuizItemIds(const std::filesystem::path& contentRoot,
                                     std::string& problem);

// The summary of this device's pupil from the answers kept in its data folder,
// the id made for it kept there for the next summary. What could not be read or
// kept is appended to `problems`.
PupilSummary DeviceSummary(const std::vector<std::pair<int, double>>& bestTimes, int levels,
                           const std::vector<std::string>& itemIds, const std::string& name,
                           std::vector<std::string>& problems);

// CRC-32 (the polynomial of zip and PNG) of `bytes`.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace Quiz
