#include "game/Scenes/QuizScene.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Slider.h"
#include "game/Quiz/QuizScreen.h"
#include "game/Scenes/ScreenParts.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/ShapeLayout.h"

namespace Scenes {
namespace {

using Engine::RectTransform;
using Engine::TextAlignment;
using Quiz::QuizScreen;
using namespace UIBuilder;
using namespace ScreenParts;
using ::UI::ScreenShape;
constexpr ScreenShape kWide = ScreenShape::CompactLandscape;
constexpr ScreenShape kTall = ScreenShape::CompactPortrait;
constexpr float kFinger = 66;

RectTransform* RectOf(Engine::Component* component) {
  return dynamic_cast<RectTransform*>(component->transform());
}

Engine::Label* Text(RectTransform* rect, const std::string& text, float size, TextAlignment align) {
  Engine::Label* label = AddLabel(rect, text, size, align, kPaper);
  label->SetWrap(true);
  label->SetRichText(true);
  return label;
}

void BuildQuizScene(Engine::Scene&) {
  RectTransform* canvas = Screen("Quiz");
  auto* screen = canvas->gameObject()->AddComponent<QuizScreen>();
  bool after = QuizScreen::PendingForm() == Quiz::QuizContent::kAfter;

  Engine::Label* title = Title(canvas, "Pergunta 1", 0.92f, 40);
  screen->title = title;
  auto* hint = Rect("Hint", canvas, {0.5f, 1}, {0, -112}, {1000, 34});
  Engine::Label* hintText =
      Text(hint,
           after ? "Depois das fases: e agora, o que você acha?"
                 : "Antes de jogar: o que você acha? Responda sem fazer contas no papel.",
           22, TextAlignment::Center);
  hintText->SetColor(kGold);
  auto* question = Rect("Question", canvas, {0.5f, 1}, {0, -210}, {1000, 150});
  screen->question = Text(question, "", 30, TextAlignment::Center);

  // An estimate: the value picked, the slider with a step on each side, confirm.
  auto* estimate = Rect("Estimate", canvas, {0.5f, 0.5f}, {0, -110}, {1000, 230});
  screen->estimateRow = estimate->gameObject();
  auto* value = Rect("Value", estimate, {0.5f, 1}, {0, -24}, {600, 56});
  screen->valueLabel = Text(value, "", 44, TextAlignment::Center);
  screen->valueLabel->SetBold(true);
  // The slider takes a finger's height of touches; its bar is drawn thinner.
  auto* track = Rect("Slider", estimate, {0.5f, 1}, {0, -81}, {640, kFinger});
  AddImage(track, "", Engine::Color(1, 1, 1, 0));
  auto* bar = Rect("Bar", track, {0.5f, 0.5f}, {0, 0}, {640, 28});
  AddImage(bar, "UI/days_bar_back.svg");
  auto* fill = Fill("Fill", Fill("Fill Area", bar, 4));
  AddImage(fill, "UI/days_bar_fill.svg");
  auto* handle = Rect("Handle", ScreenParts::HandleLine(track), {0, 0.5f}, {0, 0}, {52, 52});
  handle->SetPivot({0.5f, 0.5f});
  AddImage(handle, "UI/page_dot_on.svg");
  auto* slider = track->gameObject()->AddComponent<Engine::Slider>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  screen->slider = slider;
  auto* down = Rect("Less", estimate, {0.5f, 1}, {-390, -81}, {kFinger, kFinger});
  AddButton(down, "UI/button_wide_alt.svg", "−", Engine::Bind(screen, &QuizScreen::StepDown));
  auto* up = Rect("More", estimate, {0.5f, 1}, {390, -81}, {kFinger, kFinger});
  AddButton(up, "UI/button_wide_alt.svg", "+", Engine::Bind(screen, &QuizScreen::StepUp));
  auto* confirm = Rect("Confirm", estimate, {0.5f, 0}, {0, 10}, {300, 72});
  screen->confirmButton = AddButton(confirm, "UI/button_wide.svg", "Confirmar",
                                    Engine::Bind(screen, &QuizScreen::Confirm));

  // A question with choices: up to three buttons, one under the other.
  std::vector<RectTransform*> choices;
  for (int i = 0; i < 3; ++i) {
    auto* choice = Rect("Choice " + std::to_string(i + 1), canvas, {0.5f, 0.5f},
                        {0, -10.0f - 92.0f * static_cast<float>(i)}, {760, 78});
    Engine::Button* button = AddButton(choice, "UI/button_wide_alt.svg", "", {});
    button->OnClick().Add(Engine::Callback<void()>::Lambda([screen, i] { screen->Choose(i); }));
    auto* caption = Fill("Caption", choice, 8);
    auto* label = AddLabel(caption, "", 24, TextAlignment::Center,
                           Engine::Color::FromRGBA8(0x1F, 0x2A, 0x44));
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    label->SetBold(true);
    label->SetWrap(true);
    screen->choiceButtons.emplace_back(button);
    choices.push_back(choice);
  }

  auto* feedback = Rect("Feedback", canvas, {0.5f, 0.5f}, {0, -90}, {1000, 200});
  screen->feedback = Text(feedback, "", 26, TextAlignment::Center);
  auto* next = Rect("Next", canvas, {0.5f, 0}, {0, 40}, {300, 76});
  screen->nextButton =
      AddButton(next, "UI/button_wide.svg", "Continuar", Engine::Bind(screen, &QuizScreen::Next));
  auto* skip = Rect("Skip", canvas, {1, 0}, {-170, 40}, {260, 70});
  screen->skipButton =
      AddButton(skip, "UI/button_wide_alt.svg", "Pular", Engine::Bind(screen, &QuizScreen::Skip));

  // On a phone: sideways everything a little tighter; upright, one under the other.
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  shapes->Place(RectOf(title), kWide, {{0.5f, 1}, {0, -8}, {800, 50}});
  // Sideways the screen is about 890 wide: everything within 860.
  shapes->Place(hint, kWide, {{0.5f, 1}, {0, -60}, {860, 30}});
  shapes->Place(question, kWide, {{0.5f, 1}, {0, -150}, {860, 130}});
  shapes->Place(estimate, kWide, {{0.5f, 0.5f}, {0, -120}, {860, 230}});
  shapes->Place(track, kWide, {{0.5f, 1}, {0, -81}, {560, kFinger}});
  shapes->Place(bar, kWide, {{0.5f, 0.5f}, {0, 0}, {560, 28}});
  shapes->Place(down, kWide, {{0.5f, 1}, {-330, -81}, {kFinger, kFinger}});
  shapes->Place(up, kWide, {{0.5f, 1}, {330, -81}, {kFinger, kFinger}});
  shapes->Place(confirm, kWide, {{1, 0}, {-130, 10}, {240, 72}});
  shapes->Place(
      handle, kWide,
      ::UI::Placement::Stretch({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kFinger, kFinger}));
  for (std::size_t i = 0; i < choices.size(); ++i)
    shapes->Place(choices[i], kWide,
                  {{0.5f, 0.5f}, {-290.0f + 290.0f * static_cast<float>(i), -96}, {276, 84}});
  shapes->Place(feedback, kWide, {{0.5f, 0.5f}, {0, -100}, {860, 200}});
  shapes->Place(next, kWide, {{0.5f, 0}, {0, 16}, {300, 72}});
  // "Pular" at the left, apart from the confirm button in the middle however narrow.
  shapes->Place(skip, kWide, {{0, 0}, {115, 16}, {200, 72}});
  shapes->Place(RectOf(title), kTall, {{0.5f, 1}, {0, -40}, {460, 56}});
  shapes->Place(hint, kTall, {{0.5f, 1}, {0, -110}, {460, 70}});
  shapes->SetFontSize(hintText, kTall, 22);
  shapes->Place(question, kTall, {{0.5f, 1}, {0, -290}, {460, 260}});
  shapes->Place(estimate, kTall, {{0.5f, 0}, {0, 150}, {480, 300}});
  shapes->Place(track, kTall, {{0.5f, 1}, {0, -110}, {300, kFinger}});
  shapes->Place(bar, kTall, {{0.5f, 0.5f}, {0, 0}, {300, 28}});
  shapes->Place(
      handle, kTall,
      ::UI::Placement::Stretch({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kFinger, kFinger}));
  shapes->Place(down, kTall, {{0.5f, 1}, {-200, -110}, {kFinger, kFinger}});
  shapes->Place(up, kTall, {{0.5f, 1}, {200, -110}, {kFinger, kFinger}});
  for (std::size_t i = 0; i < choices.size(); ++i)
    shapes->Place(choices[i], kTall,
                  {{0.5f, 0}, {0, 420.0f - 104.0f * static_cast<float>(i)}, {460, 92}});
  shapes->Place(feedback, kTall, {{0.5f, 0}, {0, 170}, {460, 300}});
  shapes->Place(next, kTall, {{0.5f, 0}, {-120, 50}, {220, 76}});
  shapes->Place(skip, kTall, {{0.5f, 0}, {120, 50}, {220, 76}});
  for (Engine::Label* label : {screen->question.Get(), screen->feedback.Get()})
    shapes->SetFontSize(label, kTall, 26);

  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
  scope->SetArrows(true);
  scope->OnBack().Add(Engine::Bind(screen, &QuizScreen::Skip));
}

}  // namespace

void RegisterQuizScene() {
  Engine::SceneManager::RegisterScene(QuizScreen::kSceneName, BuildQuizScene);
}

}  // namespace Scenes
