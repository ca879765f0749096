#pragma once
// The debugger window in a world with an 800 x 600 screen, driven frame by frame
// through the real input queue: keys, typed text and the mouse pointer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DebuggingTestSupport.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "framework/Essentials/Debugging/Console/DebuggerView.h"
#include "framework/Essentials/Debugging/Console/DebuggerWindow.h"

namespace DebuggingTests {

class DebuggerWindowTest : public DebuggingTest {
 protected:
  void SetUp() override {
    DebuggingTest::SetUp();
    Engine::World::Reset();
    Engine::Screen::SetSimulatedSize(800, 600);
    Engine::UISystem::Install();
    Engine::Input::ResetState();
    Engine::Input::SetKeyboardEnabled(true);
  }

  void TearDown() override {
    Engine::World::Reset();
    Engine::Input::ResetState();
    Engine::Input::SetKeyboardEnabled(true);
    Engine::Screen::SetSimulatedSize(0, 0);
    DebuggingTest::TearDown();
  }

  using DebuggerView = Essentials::Debugging::Console::DebuggerView;

  // The window on `settings`, after one frame.
  DebuggerView* MakeWindow(std::shared_ptr<Essentials::Debugging::Settings::DebugSettings> s) {
    m_view = Essentials::Debugging::Console::DebuggerWindow::Create(std::move(s));
    m_driver.Run(1);
    return m_view;
  }

  void Press(Engine::KeyCode key) {
    Engine::Input::InjectKeyDown(key);
    Engine::Input::InjectKeyUp(key);
    m_driver.Run(1);
  }

  void Click(Engine::Vector2 screen) {
    Engine::Input::InjectPointerDown(screen);
    Engine::Input::InjectPointerUp(screen);
    m_driver.Run(1);
  }

  // A part of the window by its path below the window's content.
  Engine::RectTransform* Part(const std::string& path) const {
    Engine::Transform* found = m_view->Content()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return dynamic_cast<Engine::RectTransform*>(found);
  }

  Engine::Vector2 CentreOf(const std::string& path) const {
    Engine::Rect r = Part(path)->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  Engine::Label* LabelOf(const std::string& path) const {
    return Part(path)->gameObject()->GetComponent<Engine::Label>();
  }

  const std::string& ConsoleText() const {
    return LabelOf("Scroll View/Log List/Console Text")->Text();
  }
  const std::string& LoggerText() const {
    return LabelOf("Scroll View/Log List/Logger Text")->Text();
  }

  // Clicks the command line, types `line` and presses Enter.
  void Type(const std::string& line) {
    Click(CentreOf("Input Field"));
    Engine::Input::InjectText(line);
    Engine::Input::InjectKeyDown(Engine::KeyCode::Return);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Return);
    m_driver.Run(1);
  }

  // Presses at `from`, moves the pointer to `to` over `frames` frames and
  // releases there.
  void DragPointer(Engine::Vector2 from, Engine::Vector2 to, int frames = 3) {
    Engine::Input::InjectPointerDown(from);
    m_driver.Run(1);
    for (int i = 1; i <= frames; ++i) {
      Engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / frames));
      m_driver.Run(1);
    }
    Engine::Input::InjectPointerUp(to);
    m_driver.Run(1);
  }

  Engine::FrameDriver m_driver{1.0f / 60.0f};
  DebuggerView* m_view = nullptr;
};

}  // namespace DebuggingTests
