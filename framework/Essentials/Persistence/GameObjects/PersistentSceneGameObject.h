#pragma once
// A persistent object placed in a scene: registers itself under the build
// index of its scene before its first frame.

#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"

namespace Essentials::Persistence::GameObjects {

class PersistentSceneGameObject : public PersistentGameObject {
  JUROS_COMPONENT(PersistentSceneGameObject)
 public:
  void Start() override;
};

}  // namespace Essentials::Persistence::GameObjects
