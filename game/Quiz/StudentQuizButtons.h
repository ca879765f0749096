#pragma once
// The growth quiz in the student area: "Questionário final" (the form taken
// after the levels, open once half the levels are won and until it is taken)
// and "Enviar ao professor" (the pupil's summary, shared the way the game
// shares: the clipboard on a desktop, with a message saying so).

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Quiz {

class StudentQuizButtons : public Engine::Component {
  JUROS_COMPONENT(StudentQuizButtons)
 public:
  static constexpr const char* kCopiedMessage =
      "Resumo copiado! Cole na conversa com o seu professor:\n";
  static constexpr const char* kNotCopiedMessage =
      "Não foi possível copiar o resumo neste aparelho. Tente de novo mais tarde.";

  Engine::Ref<Engine::Button> finalQuizButton;
  std::string returnScene = "MainMenu";

  // Shows "Questionário final" when half the levels are won and the form after
  // the levels was not taken yet.
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  void OpenFinalQuiz();
  // Asks whether the name goes in (when the profile has one), then shares.
  void SendToTeacher();

  // Level (1 for the first) and best time of every won level: what the save
  // holds in memory, and what its file holds when the game has not read it
  // yet this run.
  static std::vector<std::pair<int, double>> WonLevels();
  static int LevelCount();
  // The summary text to send, with the name or without.
  static std::string SummaryText(bool withName);
};

}  // namespace Quiz
