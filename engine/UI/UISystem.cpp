#include "engine/UI/UISystem.h"

#include "engine/Input/Input.h"
#include "engine/Input/InputSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/KeyboardNavigation.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/UITree.h"

namespace Engine {

UISystem& UISystem::Install() {
  // Never destroyed: the frame loop keeps a pointer to it.
  static UISystem* s_system = [] {
    InputSystem::Install();
    auto* system = new UISystem();
    World::AddSystem(system, kSystemOrder);
    return system;
  }();
  return *s_system;
}

void UISystem::FrameStart() {
  // Hit tests need this frame's rectangles; without pointer events the layout
  // waits for the render point.
  if (!Input::PointerEvents().empty()) {
    LayoutRebuilder::UpdateAllCanvases();
  } else {
    LayoutRebuilder::FitCanvasesToScreen();
  }
  KeyboardNavigation::Process();
  EventSystem::Process();
}

void UISystem::Render() {
  LayoutRebuilder::UpdateAllCanvases();
  if (RenderSystem* render = RenderSystem::Current()) {
    UITree::Draw(render->Server());
    KeyboardNavigation::Draw(render->Server());
  }
}

void UISystem::Reset() {
  EventSystem::Reset();
  KeyboardNavigation::Reset();
}

}  // namespace Engine
