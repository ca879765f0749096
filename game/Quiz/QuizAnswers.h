#pragma once
// What the pupil answered in the growth quiz and in the won panel's
// predictions, kept in the data folder as Quiz/answers.json beside the rest of
// the pupil's progress. Never holds the pupil's name: a summary that carries
// it is made only when the pupil sends one.
//
// {
//   "version": 1,
//   "pupil": "3f9a61c2",
//   "forms": {"antes": {"at": "2027-01-03T10:00:00Z", "skipped": false,
//                       "items": [{"id": "estimativa", "kind": "estimate", "value": 200,
//                                  "place": 0, "right": false}, ...]},
//             "depois": {...}},
//   "predictions": [{"at": "...", "level": 4, "compound": true, "choice": "linear",
//                    "right": false}]
// }

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/Quiz/QuizItem.h"

namespace Quiz {

struct ItemAnswer {
  std::string id;
  ItemKind kind = ItemKind::Estimate;
  std::optional<double> value;  // an estimate's number; none when the item was skipped
  std::optional<int> choice;    // the choice's index; none for an estimate or a skipped item
  std::optional<double> place;  // 0 straight line ... 1 exact; none when it says nothing
  bool right = false;
};

struct FormRecord {
  std::string at;        // when it was finished, UTC
  bool skipped = false;  // "Pular" before the first question
  std::vector<ItemAnswer> items;
};

// One answer to "Quanto valeria se você esperasse mais N dias?" on the won panel.
struct PredictionRecord {
  std::string at;
  int level = 0;  // 1 for the first
  bool compound = false;
  ChoiceRole choice = ChoiceRole::Other;
  bool right = false;
};

// A form's result: how many were answered and right, and the growth-bias
// score, the mean place of the answers that have one (none when none has).
struct FormScore {
  int items = 0;
  int answered = 0;
  int right = 0;
  std::optional<double> bias;
};

// Records `answer` to `item`: an estimate's number or a choice's index, with
// its place and whether it is right. Throws std::invalid_argument for an index
// out of range.
ItemAnswer Answer(const QuizItem& item, double value);
ItemAnswer AnswerChoice(const QuizItem& item, int choice);
ItemAnswer Skipped(const QuizItem& item);

FormScore Score(const FormRecord& form);

class QuizAnswers {
 public:
  static constexpr const char* kFolder = "Quiz";
  static constexpr const char* kFile = "answers.json";

  // Quiz/answers.json in the data folder.
  static std::filesystem::path FilePath();

  // The answers kept in the data folder; none kept yet is an empty record. A
  // file that cannot be read or understood is kept aside under a new name
  // (never deleted, never overwritten), `problem` says so, and the answers start
  // empty. Answers whose write failed are kept in memory instead, and are
  // what this returns, each time trying the write again, until it succeeds.
  static QuizAnswers Load(std::string* problem = nullptr);
  // Writes the whole record crash-safely. Throws Engine::FileError, and then
  // keeps the record for Load.
  void Save() const;

  std::string ToText() const;
  // Throws std::runtime_error when `text` is not a record of this shape.
  static QuizAnswers FromText(const std::string& text);

  // Made once, at random: tells this device's pupil apart in a class's
  // summaries without a name. Empty until the first summary asks for it.
  std::string pupil;
  const std::string& PupilId();

  std::optional<FormRecord> before;
  std::optional<FormRecord> after;
  std::vector<PredictionRecord> predictions;

 private:
  bool m_mayWrite = true;  // false over an unreadable file that could not be moved away
};

// The current time as "2027-01-03T10:00:00Z".
std::string UtcNow();

}  // namespace Quiz
