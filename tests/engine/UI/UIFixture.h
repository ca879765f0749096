#pragma once
// A world with an 800 x 600 screen, the UI and input systems, and helpers that
// build widgets and drive the pointer through the real input queue.

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "support/WorldFixture.h"

class UITest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Engine::Screen::SetSimulatedSize(800, 600);
    Engine::UISystem::Install();
    Engine::Input::ResetState();
  }
  void TearDown() override {
    WorldTest::TearDown();
    Engine::Screen::SetSimulatedSize(0, 0);
    Engine::Screen::SetSimulatedPixelRatio(0);
    Engine::Screen::SetTouchScreen(false);
  }

  Engine::Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    Engine::RectTransform* rt = Engine::RectTransform::Create(name);
    auto* canvas = rt->gameObject()->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }

  // A rectangle centred on its parent's centre plus `position`.
  static Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent,
                                         Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rt = Engine::RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  static Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent,
                                  Engine::Vector2 position, Engine::Vector2 size) {
    return MakeRect(name, parent, position, size)->gameObject()->AddComponent<Engine::Image>();
  }

  static Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent,
                                    Engine::Vector2 position, Engine::Vector2 size = {100, 50}) {
    Engine::Image* image = MakeImage(name, parent, position, size);
    return image->gameObject()->AddComponent<Engine::Button>();
  }

  // Screen point of a position relative to the 800 x 600 screen's centre.
  static Engine::Vector2 At(Engine::Vector2 fromCentre) {
    return {400 + fromCentre.x, 300 + fromCentre.y};
  }

  void Click(Engine::Vector2 screen) {
    Engine::Input::InjectPointerDown(screen);
    Engine::Input::InjectPointerUp(screen);
    m_driver.Run(1);
  }

  void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 8) {
    Engine::Input::InjectDrag(from, to, steps);
    m_driver.Run(1);
  }
};
