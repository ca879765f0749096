#pragma once
// The main menu: its play action goes to `gameSceneName` through the loading
// screen, and its side panel unrolls by the fill of its background.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Core {

class MenuManager : public Engine::Component {
  JUROS_COMPONENT(MenuManager)
 public:
  std::string gameSceneName = "Game";
  Engine::Ref<Engine::Image> menuPanel;
  Engine::Ref<Engine::GameObject> m_sidebarBorder;

  void PlayGame();
  // Opens the side panel showing `area`, or closes it when `area` is shown.
  void ToggleMenu(Engine::GameObject* area);
  // Whether `area` is open in the side panel.
  static bool IsOpen(Engine::GameObject* area);

  void RemapReferences(const Engine::CloneMap& map) override {
    menuPanel.Remap(map);
    m_sidebarBorder.Remap(map);
  }
};

}  // namespace Core
