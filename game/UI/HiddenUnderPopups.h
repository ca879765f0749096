#pragma once
// Hides a part of the screen (the main menu's menu button, its side panel)
// while a popup, or a screen loaded on top such as the credits, covers it: a
// popup's close button takes the corner the menu button is in, and what lies
// under a popup must not show beside the popup's own controls as if it could
// be pressed. Through a canvas group on the object, so that the screen's own
// showing and hiding of it stay as they are.

#include <string>

#include "engine/Core/Component.h"
#include "engine/UI/CanvasGroup.h"

namespace UI {

class HiddenUnderPopups : public Engine::Component {
  JUROS_COMPONENT(HiddenUnderPopups)
 public:
  // A scene that covers the screen while it is loaded (empty for none).
  std::string m_coveringScene;

  // Whether a popup is open, or the covering scene loaded.
  bool Covered() const;
  bool Hidden() const { return m_hidden; }

  void Awake() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::CanvasGroup* m_group = nullptr;
  bool m_hidden = false;
};

}  // namespace UI
