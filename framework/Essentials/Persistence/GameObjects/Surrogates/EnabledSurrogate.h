#pragma once
// Saves whether its object is active (its own flag, whatever its parents are).

#include "framework/Essentials/Persistence/GameObjects/GameObjectSurrogate.h"

namespace Essentials::Persistence::GameObjects::Surrogates {

class EnabledSurrogate : public GameObjectSurrogate {
  JUROS_COMPONENT(EnabledSurrogate)
 public:
  Json Save() override;
  bool Load(const Json* saveable) override;
};

}  // namespace Essentials::Persistence::GameObjects::Surrogates
