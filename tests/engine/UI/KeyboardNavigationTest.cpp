// The UI by keyboard alone: Tab and Shift+Tab through the controls that react,
// a window's focus scope keeping the focus inside it, Enter and Space pressing,
// Escape running the back action of the window on top, the arrows moving to the
// nearest control in their direction (a focused slider takes those along its
// axis), and the ring shown only after the
// keyboard moved the focus.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input/KeyCode.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/KeyboardNavigation.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "tests/engine/UI/UIFixture.h"

using namespace Engine;

class KeyboardNavigationTest : public UITest {
 protected:
  void Key(KeyCode key) {
    Input::InjectKeyDown(key);
    m_driver.Run(1);
    Input::InjectKeyUp(key);
    m_driver.Run(1);
  }
  static std::string Focused() {
    GameObject* selected = EventSystem::CurrentSelectedGameObject();
    return selected ? selected->Name() : "(none)";
  }
};

TEST_F(KeyboardNavigationTest, TabCyclesTheControlsThatReactAndEnterPressesTheFocusedOne) {
  Canvas* canvas = MakeCanvas();
  std::vector<std::string> pressed;
  // Side by side; B cannot be pressed and is skipped.
  const std::pair<const char*, float> buttons[] = {{"A", -200}, {"B", 0}, {"C", 200}};
  for (const auto& [name, x] : buttons) {
    Button* b = MakeButton(name, canvas->transform(), {x, 0});
    b->OnClick().Add(Callback<void()>::Lambda([&pressed, n = name] { pressed.push_back(n); }));
    b->SetInteractable(std::string(name) != "B");
  }
  m_driver.Run(1);
  EXPECT_FALSE(KeyboardNavigation::RingShown());

  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "A");
  EXPECT_TRUE(KeyboardNavigation::RingShown());
  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "C");
  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "A") << "the order wraps round";
  EXPECT_EQ(KeyboardNavigation::MoveFocus(-1)->Name(), "C");
  Key(KeyCode::Return);
  Key(KeyCode::Space);
  EXPECT_EQ(pressed, (std::vector<std::string>{"C", "C"}));

  // The arrows go to the nearest control their way.
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "A");
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "A") << "nothing further left";

  // A pointer press hides the ring.
  Click(At({0, 250}));
  EXPECT_FALSE(KeyboardNavigation::RingShown());
}

TEST_F(KeyboardNavigationTest, AWindowKeepsTheFocusAndEscapeRunsTheBackActionOfTheTopOne) {
  Canvas* canvas = MakeCanvas();
  MakeButton("Under", canvas->transform(), {-300, 200});
  auto* screenScope = canvas->gameObject()->AddComponent<FocusScope>();
  int screenBacks = 0, windowBacks = 0;
  screenScope->OnBack().Add(Callback<void()>::Lambda([&] { ++screenBacks; }));
  m_driver.Run(1);
  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "Under");

  // A window opens over it: the focus leaves the control beneath.
  RectTransform* window = MakeRect("Window", canvas->transform(), {100, 0}, {400, 300});
  window->gameObject()->SetActive(false);
  MakeButton("Yes", window, {-80, 0});
  MakeButton("No", window, {80, 0});
  auto* toggle = MakeImage("Box", window, {0, 100}, {40, 40})->gameObject()->AddComponent<Toggle>();
  toggle->SetIsOn(false);
  auto* windowScope = window->gameObject()->AddComponent<FocusScope>();
  windowScope->OnBack().Add(Callback<void()>::Lambda([&] { ++windowBacks; }));
  window->gameObject()->SetActive(true);
  m_driver.Run(1);
  EXPECT_EQ(Focused(), "(none)");
  EXPECT_EQ(FocusScope::Top(), windowScope);

  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Key(KeyCode::Tab);
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Yes", "No", "Box", "Yes"})) << "never Under";
  Key(KeyCode::Tab);
  Key(KeyCode::Tab);
  Key(KeyCode::Space);
  EXPECT_TRUE(toggle->IsOn()) << "Space flips a toggle";

  Key(KeyCode::Escape);
  EXPECT_EQ(windowBacks, 1);
  EXPECT_EQ(screenBacks, 0);
  // The window closes: the screen's scope is on top again, and the back key
  // of the phone does what Escape does.
  window->gameObject()->SetActive(false);
  m_driver.Run(1);
  EXPECT_EQ(FocusScope::Top(), screenScope);
  Key(KeyCode::Back);
  EXPECT_EQ(screenBacks, 1);
  EXPECT_EQ(windowBacks, 1);
}

TEST_F(KeyboardNavigationTest, AScreenOpensWithItsFirstControlFocusedAndHeldKeysStayBehind) {
  Canvas* canvas = MakeCanvas();
  int presses = 0;
  Button* play = MakeButton("Play", canvas->transform(), {0, 0});
  play->OnClick().Add(Callback<void()>::Lambda([&] { ++presses; }));
  MakeButton("Other", canvas->transform(), {0, -200});
  auto* screen = canvas->gameObject()->AddComponent<FocusScope>();
  screen->SetFirstFocus(play->gameObject());
  m_driver.Run(1);
  // Enter presses it at once, with no Tab first; the ring waits for the keyboard.
  EXPECT_EQ(Focused(), "Play");
  EXPECT_FALSE(KeyboardNavigation::RingShown());
  Key(KeyCode::Return);
  EXPECT_EQ(presses, 1);

  // Among several, the last that can be pressed (the newest open level).
  auto* window = GameObject::Create("Window", canvas->transform());
  Button* one = MakeButton("One", window->transform(), {-200, 200});
  Button* two = MakeButton("Two", window->transform(), {0, 200});
  Button* three = MakeButton("Three", window->transform(), {200, 200});
  three->SetInteractable(false);
  auto* windowScope = window->AddComponent<FocusScope>();
  windowScope->SetFirstFocusAmong({one->gameObject(), two->gameObject(), three->gameObject()});
  window->SetActive(false);
  m_driver.Run(1);
  // An arrow held down as the window came on top repeats into nothing there;
  // pressed again, it moves the focus.
  Input::InjectKeyDown(KeyCode::LeftArrow);
  m_driver.Run(1);
  window->SetActive(true);
  m_driver.Run(1);
  EXPECT_EQ(Focused(), "Two");
  for (int i = 0; i < 5; ++i) {
    Input::InjectKeyDown(KeyCode::LeftArrow, true);
    m_driver.Run(1);
  }
  EXPECT_EQ(Focused(), "Two") << "the arrow held from before the window does nothing";
  Input::InjectKeyUp(KeyCode::LeftArrow);
  m_driver.Run(1);
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "One");
  // Held from here on, its repeats move on.
  Input::InjectKeyDown(KeyCode::RightArrow);
  m_driver.Run(1);
  Input::InjectKeyDown(KeyCode::RightArrow, true);
  m_driver.Run(1);
  Input::InjectKeyUp(KeyCode::RightArrow);
  m_driver.Run(1);
  EXPECT_EQ(Focused(), "Two") << "Three cannot be pressed";
}

TEST_F(KeyboardNavigationTest, AFocusedSliderTakesTheArrowsAlongItsAxisAndTheOthersMoveOn) {
  Canvas* canvas = MakeCanvas();
  struct Case {
    Slider::Direction direction;
    bool whole;
    float min, max, start;
    KeyCode key;
    float expected;  // NaN: the focus moved on and the value stayed
  };
  const float moved = std::nanf("");
  const Case cases[] = {
      {Slider::Direction::LeftToRight, false, 0, 1, 0.5f, KeyCode::RightArrow, 0.55f},
      {Slider::Direction::LeftToRight, false, 0, 1, 0.5f, KeyCode::LeftArrow, 0.45f},
      {Slider::Direction::LeftToRight, false, 0, 1, 1.0f, KeyCode::RightArrow,
       1.0f},  // held at the end
      {Slider::Direction::RightToLeft, false, 0, 1, 0.5f, KeyCode::RightArrow, 0.45f},
      {Slider::Direction::LeftToRight, true, 0, 10, 5, KeyCode::RightArrow, 6},  // a whole step
      {Slider::Direction::LeftToRight, true, 0, 100, 50, KeyCode::LeftArrow, 45},
      {Slider::Direction::BottomToTop, false, 0, 1, 0.5f, KeyCode::UpArrow, 0.55f},
      {Slider::Direction::LeftToRight, false, 0, 1, 0.5f, KeyCode::DownArrow, moved},
      {Slider::Direction::BottomToTop, false, 0, 1, 0.5f, KeyCode::RightArrow, moved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " key "
                                    << static_cast<int>(c.key));
    RectTransform* rt = MakeRect("Slider", canvas->transform(), {0, 0}, {300, 40});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetDirection(c.direction);
    slider->SetWholeNumbers(c.whole);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetValue(c.start);
    // A neighbour in every direction, for the arrows that move on.
    GameObject* around = GameObject::Create("Around", canvas->transform());
    MakeButton("Below", around->transform(), {0, -200});
    MakeButton("Right", around->transform(), {400, 0});
    EventSystem::SetSelectedGameObject(slider->gameObject());
    Key(c.key);
    if (std::isnan(c.expected)) {
      EXPECT_FLOAT_EQ(slider->Value(), c.start);
      EXPECT_NE(Focused(), "Slider");
    } else {
      EXPECT_NEAR(slider->Value(), c.expected, 1e-5);
      EXPECT_EQ(Focused(), "Slider");
    }
    GameObject::Destroy(rt->gameObject());
    GameObject::Destroy(around);
    m_driver.Run(1);
  }
}
