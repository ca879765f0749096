#include <gtest/gtest.h>

#include <vector>

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/EventTrigger.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "tests/engine/UI/UIFixture.h"

using namespace Engine;

class ControlsTest : public UITest {};

TEST_F(ControlsTest, ButtonClicksOnlyWhenReleasedOverItWhileInteractable) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("Play", canvas->transform(), {0, 0});
  int clicks = 0;
  button->OnClick().Add(Callback<void()>::Lambda([&] { ++clicks; }));
  m_driver.Run(1);

  Click(At({10, 5}));
  EXPECT_EQ(clicks, 1);

  // Pressed on it, released outside: no click.
  Input::InjectPointerDown(At({0, 0}));
  Input::InjectPointerMove(At({200, 0}));
  Input::InjectPointerUp(At({200, 0}));
  m_driver.Run(1);
  EXPECT_EQ(clicks, 1);

  // A miss.
  Click(At({0, 100}));
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Click(At({0, 0}));
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(true);
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Click(At({0, 0}));
  EXPECT_EQ(clicks, 1) << "a canvas group above that forbids interaction";
  group->SetInteractable(true);
  Click(At({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ButtonTintFollowsHoverPressAndDisabledStates) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("B", canvas->transform(), {0, 0});
  Graphic* target = button->TargetGraphic();
  ASSERT_NE(target, nullptr) << "the image on the same object is the target";
  m_driver.Run(1);
  const ColorBlock& colors = button->Colors();
  EXPECT_EQ(target->Tint(), colors.normal);

  Input::InjectPointerMove(At({0, 0}));
  m_driver.Run(1);
  EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Highlighted);
  EXPECT_EQ(target->Tint(), colors.highlighted);

  Input::InjectPointerDown(At({0, 0}));
  m_driver.Run(1);
  EXPECT_EQ(target->Tint(), colors.pressed);

  Input::InjectPointerUp(At({0, 0}));
  Input::InjectPointerMove(At({300, 200}));
  m_driver.Run(1);
  EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Selected);

  button->SetInteractable(false);
  m_driver.Run(1);
  EXPECT_EQ(target->Tint(), colors.disabled);
  EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
  Canvas* canvas = MakeCanvas();
  RectTransform* holder = MakeRect("Dots", canvas->transform(), {0, 0}, {300, 50});
  auto* group = holder->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    Image* image = MakeImage("T" + std::to_string(i), holder, {-100.0f + 100 * i, 0}, {50, 50});
    auto* t = image->gameObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    t->OnValueChanged().Add(Callback<void(bool)>::Lambda(
        [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); }));
    toggles.push_back(t);
  }
  m_driver.Run(1);
  EXPECT_TRUE(toggles[0]->IsOn()) << "a strict group starts with one on";
  log.clear();

  Click(At({0, 0}));  // the middle toggle
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_FALSE(toggles[2]->IsOn());
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));

  log.clear();
  Click(At({0, 0}));  // the one that is on: it stays on, nobody hears anything
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_TRUE(log.empty());

  group->SetAllowSwitchOff(true);
  Click(At({0, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"1-"}));

  // The check mark fades with the state.
  Image* mark = MakeImage("Mark", toggles[2]->transform(), {0, 0}, {20, 20});
  mark->SetRaycastTarget(false);
  toggles[2]->SetGraphic(mark);
  EXPECT_EQ(mark->FadeAlpha(), 0);
  Click(At({100, 0}));
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_EQ(mark->FadeAlpha(), 1);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragWithinItsRange) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Slider", canvas->transform(), {0, 0}, {200, 20});
  MakeImage("Background", rt, {0, 0}, {200, 20});
  RectTransform* fillArea = MakeRect("Fill Area", rt, {0, 0}, {0, 0});
  fillArea->StretchToParent();
  RectTransform* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0});
  fill->gameObject()->AddComponent<Image>();
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  slider->SetFillRect(fill);
  slider->SetMinValue(10);
  slider->SetMaxValue(20);
  std::vector<float> heard;
  slider->OnValueChanged().Add(Callback<void(float)>::Lambda([&](float v) { heard.push_back(v); }));
  m_driver.Run(1);
  EXPECT_EQ(slider->Value(), 10);

  // The slider spans x = 300..500 on the screen.
  Click({350, 300});
  EXPECT_FLOAT_EQ(slider->Value(), 12.5f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f);

  // Dragging starts at once (no threshold) and goes past the end.
  Drag({350, 300}, {560, 300});
  EXPECT_FLOAT_EQ(slider->Value(), 20);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);

  slider->SetWholeNumbers(true);
  heard.clear();
  Click({394, 300});  // 14.7 rounds to 15
  EXPECT_EQ(slider->Value(), 15);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 15);

  heard.clear();
  slider->SetValueWithoutNotify(11);
  EXPECT_EQ(slider->Value(), 11);
  slider->SetValue(99);
  EXPECT_EQ(slider->Value(), 20);
  EXPECT_EQ(heard, (std::vector<float>{20}));

  slider->SetInteractable(false);
  Click({300, 300});
  EXPECT_EQ(slider->Value(), 20);

  // A layout that places the fill anew (a phone turning) does not move it
  // off the value for longer than the frame.
  fill->SetAnchors({0, 0}, {0, 1});
  m_driver.Run(1);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);
}

TEST_F(ControlsTest, EventTriggerHearsDownUpAndClick) {
  Canvas* canvas = MakeCanvas();
  Image* dot = MakeImage("Dot", canvas->transform(), {0, 0}, {40, 40});
  auto* trigger = dot->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    return Callback<void(const PointerEventData&)>::Lambda([&log, what](const PointerEventData& d) {
      log.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(d.position.x)));
    });
  };
  trigger->AddListener(EventTriggerType::PointerDown, note("down"));
  trigger->AddListener(EventTriggerType::PointerUp, note("up"));
  trigger->AddListener(EventTriggerType::PointerClick, note("click"));
  m_driver.Run(1);

  Click(At({5, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"down@405", "up@405", "click@405"}));
}
