#pragma once
// Saves its object's world position and rotation and its local scale.

#include "framework/Essentials/Persistence/GameObjects/GameObjectSurrogate.h"

namespace Essentials::Persistence::GameObjects::Surrogates {

class TransformSurrogate : public GameObjectSurrogate {
  JUROS_COMPONENT(TransformSurrogate)
 public:
  Json Save() override;
  bool Load(const Json* saveable) override;
};

}  // namespace Essentials::Persistence::GameObjects::Surrogates
