#pragma once
// The growth quiz of a content folder: Quiz/quiz.json, two parallel forms of
// the same kinds of question with other numbers, one taken before the levels
// ("antes") and one after ("depois"). The file gives each question's numbers
// and words; the right answer, the straight-line answer and the choices are
// worked out here from the numbers, never read from the file.
//
// {
//   "version": 1,
//   "forms": [
//     {"id": "antes", "items": [
//       {"id": "estimativa", "kind": "estimate", "capital": 100, "rate": 0.1, "days": 5,
//        "question": "Um contrato de {C} cresce {i} ao dia ... depois de {n}?",
//        "explanation": "... {exato} ..."},
//       {"id": "esperar", "kind": "wait", "capital": 100, "rate": 0.1, "days": 5, "now": 150,
//        "question": "...", "choices": [{"text": "Receber {agora} agora", "means": "now"},
//                                       {"text": "Esperar", "means": "wait"},
//                                       {"text": "Tanto faz", "means": "same"}]},
//       ...]},
//     {"id": "depois", "items": [...]}]
// }
//
// Placeholders in the texts: {C} the capital, {i} and {i2} the rates, {n} the
// days, {agora} the amount offered now, {linear} the straight-line answer,
// {exato} the exact one, {dobra} the doubling time in days.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/Quiz/QuizItem.h"

namespace Quiz {

struct QuizForm {
  std::string id;  // "antes" or "depois"
  std::vector<QuizItem> items;
};

struct QuizContent {
  static constexpr const char* kFolder = "Quiz";
  static constexpr const char* kFile = "quiz.json";
  static constexpr const char* kBefore = "antes";
  static constexpr const char* kAfter = "depois";

  std::vector<QuizForm> forms;

  // The form with that id, or none.
  const QuizForm* Form(std::string_view id) const;
};

// Reads `text` (the file named `label` in messages), appending one line per
// problem to `problems`, each naming the file, the form and the item. What is
// returned holds only the forms whose every item is sound.
QuizContent ParseQuiz(std::string_view text, const std::string& label,
                      std::vector<std::string>& problems);

// The quiz of a content folder. Throws Data::ContentError listing every
// problem when the file is missing, unreadable or any item is unsound.
QuizContent LoadQuiz(const std::filesystem::path& contentFolder);

}  // namespace Quiz
