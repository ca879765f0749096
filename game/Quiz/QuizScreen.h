#pragma once
// The growth quiz's screen: one question at a time, with "Pular" always there.
// An estimate is picked on a slider (with a step down and a step up beside it
// for a finger or the keyboard), a question with choices by its buttons. The
// form taken before the levels shows no answers, so that it measures what the
// pupil brought; the form after the levels shows the right value and why after
// each answer. The answers are kept in the data folder when the form ends or
// is skipped; then the screen goes on to the scene it was opened for.

#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "engine/UI/Slider.h"
#include "game/Quiz/QuizAnswers.h"
#include "game/Quiz/QuizContent.h"

namespace Quiz {

class QuizScreen : public Engine::Component {
  JUROS_COMPONENT(QuizScreen)
 public:
  static constexpr const char* kSceneName = "Quiz";
  static constexpr int kSliderSteps = 100;

  // Loads the quiz's scene for `form` ("antes" or "depois"), going on to
  // `nextScene` when it ends. A form already answered or skipped goes on at once.
  static void Open(const std::string& form, const std::string& nextScene);
  // Whether the pupil has taken (answered or skipped) `form` on this device.
  static bool Taken(const std::string& form);
  // The form and the next scene the scene opens with.
  static const std::string& PendingForm() { return s_form; }
  static const std::string& PendingNextScene() { return s_next; }

  Engine::Ref<Engine::Label> title;  // "Pergunta 2 de 6"
  Engine::Ref<Engine::Label> question;
  Engine::Ref<Engine::Label> valueLabel;        // the slider's value, as money
  Engine::Ref<Engine::Label> feedback;          // the right value and why, after an answer
  Engine::Ref<Engine::GameObject> estimateRow;  // slider, steps, value and confirm
  Engine::Ref<Engine::Slider> slider;
  Engine::Ref<Engine::Button> confirmButton;
  std::vector<Engine::Ref<Engine::Button>> choiceButtons;
  Engine::Ref<Engine::Button> nextButton;  // after the feedback
  Engine::Ref<Engine::Button> skipButton;

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  void StepDown();
  void StepUp();
  void Confirm();
  void Choose(int index);
  void Next();
  void Skip();

  // For tests and scripts: the item shown (null when none), its index.
  const QuizItem* Current() const;
  std::size_t Index() const { return m_index; }

 private:
  void Show();
  void OnSlider(float step);
  double SliderValue() const;
  void Record(ItemAnswer answer);
  void Finish(bool skipped);
  void SetActive(Engine::Component* c, bool on);

  static inline std::string s_form = QuizContent::kBefore;
  static inline std::string s_next = "MainMenu";

  std::optional<QuizForm> m_form;
  std::size_t m_index = 0;
  bool m_showAnswers = false;
  bool m_done = false;
  std::vector<ItemAnswer> m_answers;
};

}  // namespace Quiz
