#include "engine/Audio/AudioSystem.h"

#include "engine/Audio/AudioServer.h"

namespace Engine {

void AudioSystem::Install() {
  // Never destroyed: the frame loop keeps a pointer to it.
  static AudioSystem* s_system = [] {
    auto* system = new AudioSystem();
    World::AddSystem(system, kSystemOrder);
    return system;
  }();
  (void)s_system;
}

void AudioSystem::Update(float, float unscaledDelta) {
  if (AudioServer::IsRunning()) AudioServer::Instance().Update(unscaledDelta);
}

}  // namespace Engine
