#pragma once
// On a toggle: shows one sprite on the target image while the toggle is on and
// another while it is off. The scene's first sprite stands until the first change.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"

namespace UI {

class ToggleSpriteSwap : public Engine::Component {
  JUROS_COMPONENT(ToggleSpriteSwap)
 public:
  Engine::Image* m_target = nullptr;
  std::shared_ptr<Engine::Sprite> m_selected;
  std::shared_ptr<Engine::Sprite> m_deselected;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override { m_target = map.Remap(m_target); }

 private:
  void OnValueChanged(bool on);
};

}  // namespace UI
