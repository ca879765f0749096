#pragma once
// Saves the flip flags and tint of the sprite renderer on the same object.

#include "engine/Render/SpriteRenderer.h"
#include "framework/Essentials/Persistence/GameObjects/GameObjectSurrogate.h"

namespace Essentials::Persistence::GameObjects::Surrogates {

class SpriteRendererSurrogate : public GameObjectSurrogate {
  JUROS_COMPONENT(SpriteRendererSurrogate)
 public:
  // Throw std::logic_error when the object has no sprite renderer.
  Json Save() override;
  bool Load(const Json* saveable) override;

 private:
  Engine::SpriteRenderer* Renderer();
  Engine::SpriteRenderer* m_spriteRenderer = nullptr;
};

}  // namespace Essentials::Persistence::GameObjects::Surrogates
