#include "framework/Essentials/Persistence/GameObjects/PersistentSceneGameObject.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace Essentials::Persistence::GameObjects {

void PersistentSceneGameObject::Start() {
  Engine::Scene* scene = gameObject()->scene();
  SetLevelIndex(scene ? scene->BuildIndex() : -1);
  RegisterToDataStore();
}

}  // namespace Essentials::Persistence::GameObjects
