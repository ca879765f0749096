#include "engine/Web/WebSystem.h"

#include "engine/Web/WebRequests.h"

namespace Engine {

void WebSystem::Install() {
  // A function-local static outlives every frame; AddSystem ignores repeats.
  static WebSystem s_system;
  World::AddSystem(&s_system, kSystemOrder);
}

void WebSystem::FrameStart() {
  WebRequests::Main().Poll();
}

}  // namespace Engine
