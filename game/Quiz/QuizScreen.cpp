#include "game/Quiz/QuizScreen.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Log/Debug.h"
#include "engine/UI/EventSystem.h"
#include "game/Data/ContentError.h"

namespace Quiz {

void QuizScreen::Open(const std::string& form, const std::string& nextScene) {
  s_form = form;
  s_next = nextScene;
  Engine::SceneManager::LoadScene(Taken(form) ? nextScene : std::string(kSceneName));
}

bool QuizScreen::Taken(const std::string& form) {
  QuizAnswers answers = QuizAnswers::Load();
  return form == QuizContent::kAfter ? answers.after.has_value() : answers.before.has_value();
}

void QuizScreen::Start() {
  if (Taken(s_form)) {
    m_done = true;
    Engine::SceneManager::LoadScene(s_next);
    return;
  }
  try {
    QuizContent quiz = LoadQuiz(Engine::Resources::ContentRoot());
    if (const QuizForm* form = quiz.Form(s_form)) m_form = *form;
  } catch (const Data::ContentError& e) {
    Engine::Debug::LogError(std::string("The quiz cannot be shown: ") + e.what());
  }
  if (!m_form || m_form->items.empty()) {
    m_done = true;
    Engine::SceneManager::LoadScene(s_next);
    return;
  }
  m_showAnswers = s_form == QuizContent::kAfter;
  if (auto* s = slider.Get()) {
    s->SetMinValue(0);
    s->SetMaxValue(kSliderSteps);
    s->SetWholeNumbers(true);
    s->OnValueChanged().Add(Engine::Bind(this, &QuizScreen::OnSlider));
  }
  Show();
}

void QuizScreen::SetActive(Engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

const QuizItem* QuizScreen::Current() const {
  if (!m_form || m_done || m_index >= m_form->items.size()) return nullptr;
  return &m_form->items[m_index];
}

void QuizScreen::Show() {
  const QuizItem* item = Current();
  if (!item) return;
  if (auto* t = title.Get())
    t->SetText("Pergunta " + std::to_string(m_index + 1) + " de " +
               std::to_string(m_form->items.size()));
  if (auto* q = question.Get()) q->SetText(item->question);
  SetActive(feedback.Get(), false);
  SetActive(nextButton.Get(), false);
  bool estimate = item->kind == ItemKind::Estimate;
  if (auto* row = estimateRow.Get()) row->SetActive(estimate);
  if (estimate) {
    // The slider starts at the capital: the one value the question gives.
    double share = item->capital / item->SliderMax();
    if (auto* s = slider.Get()) s->SetValueWithoutNotify(std::round(share * kSliderSteps));
    OnSlider(slider.Get() ? slider->Value() : 0);
  }
  for (std::size_t i = 0; i < choiceButtons.size(); ++i) {
    Engine::Button* button = choiceButtons[i].Get();
    bool shown = !estimate && i < item->choices.size();
    SetActive(button, shown);
    if (!shown || !button) continue;
    button->SetInteractable(true);
    if (auto* caption = button->gameObject()->GetComponentInChildren<Engine::Label>())
      caption->SetText(item->choices[i].text);
  }
  // The keyboard starts where the answer is given: the arrows move the slider,
  // or Enter takes the first choice.
  Engine::Component* first = estimate                ? static_cast<Engine::Component*>(slider.Get())
                             : choiceButtons.empty() ? nullptr
                                                     : choiceButtons.front().Get();
  if (first) Engine::EventSystem::SetSelectedGameObject(first->gameObject());
}

double QuizScreen::SliderValue() const {
  const QuizItem* item = Current();
  if (!item || !slider.Get()) return 0;
  return item->SliderMax() * slider->Value() / kSliderSteps;
}

void QuizScreen::OnSlider(float) {
  if (auto* label = valueLabel.Get()) label->SetText(Money(SliderValue()));
}

void QuizScreen::StepDown() {
  if (auto* s = slider.Get()) s->SetValue(s->Value() - 1);
}

void QuizScreen::StepUp() {
  if (auto* s = slider.Get()) s->SetValue(s->Value() + 1);
}

void QuizScreen::Confirm() {
  const QuizItem* item = Current();
  if (!item || item->kind != ItemKind::Estimate ||
      (nextButton.Get() && nextButton->gameObject()->ActiveSelf()))
    return;
  Record(Answer(*item, SliderValue()));
}

void QuizScreen::Choose(int index) {
  const QuizItem* item = Current();
  if (!item || index < 0 || index >= static_cast<int>(item->choices.size()) ||
      (nextButton.Get() && nextButton->gameObject()->ActiveSelf()))
    return;
  Record(AnswerChoice(*item, index));
}

void QuizScreen::Record(ItemAnswer answer) {
  const QuizItem& item = *Current();
  bool right = answer.right;
  m_answers.push_back(std::move(answer));
  if (!m_showAnswers) {
    Next();
    return;
  }
  // After the levels: the right value and why, before the next question.
  for (auto& b : choiceButtons)
    if (b.Get()) b->SetInteractable(false);
  if (auto* row = estimateRow.Get()) row->SetActive(false);
  if (auto* f = feedback.Get()) {
    std::string opening = right ? "<b>Certo!</b> "
                          : m_answers.back().value
                              ? "<b>Você respondeu " + Money(*m_answers.back().value) + ".</b> "
                              : std::string("<b>Não é essa.</b> ");
    f->SetText(opening + item.explanation);
    f->gameObject()->SetActive(true);
  }
  SetActive(nextButton.Get(), true);
  if (auto* next = nextButton.Get()) Engine::EventSystem::SetSelectedGameObject(next->gameObject());
}

void QuizScreen::Next() {
  if (m_done) return;
  ++m_index;
  if (m_index >= m_form->items.size()) {
    Finish(false);
    return;
  }
  Show();
}

void QuizScreen::Skip() {
  if (m_done) return;
  Finish(true);
}

void QuizScreen::Finish(bool skipped) {
  m_done = true;
  FormRecord record;
  record.at = UtcNow();
  // Skipped before the first answer: the form was skipped. Skipped later: what
  // was answered counts, the rest is unanswered.
  record.skipped = skipped && m_answers.empty();
  record.items = m_answers;
  if (!record.skipped)
    for (std::size_t i = m_answers.size(); i < m_form->items.size(); ++i)
      record.items.push_back(Quiz::Skipped(m_form->items[i]));
  std::string problem;
  QuizAnswers answers = QuizAnswers::Load(&problem);
  if (!problem.empty()) Engine::Debug::LogWarning(problem);
  (s_form == QuizContent::kAfter ? answers.after : answers.before) = std::move(record);
  try {
    answers.Save();
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("The quiz's answers could not be saved: ") + e.what());
  }
  Engine::SceneManager::LoadScene(s_next);
}

void QuizScreen::RemapReferences(const Engine::CloneMap& map) {
  title.Remap(map);
  question.Remap(map);
  valueLabel.Remap(map);
  feedback.Remap(map);
  estimateRow.Remap(map);
  slider.Remap(map);
  confirmButton.Remap(map);
  for (auto& b : choiceButtons) b.Remap(map);
  nextButton.Remap(map);
  skipButton.Remap(map);
}

}  // namespace Quiz
