#include "engine/Web/WebSystem.h"

#include "engine/Web/WebRequests.h"

namespace Engine {

void WebSystem::Install() {
  // Never destroyed: the frame loop keeps a pointer to it.
  static WebSystem* s_system = [] {
    auto* system = new WebSystem();
    World::AddSystem(system, kSystemOrder);
    return system;
  }();
  (void)s_system;
}

void WebSystem::FrameStart() {
  WebRequests::Main().Poll();
}

}  // namespace Engine
