#include "engine/Audio/AudioSystem.h"

#include "engine/Audio/AudioServer.h"

namespace Engine {

void AudioSystem::Install() {
  // A function-local static outlives every frame; AddSystem ignores repeats.
  static AudioSystem s_system;
  World::AddSystem(&s_system, kSystemOrder);
}

void AudioSystem::Update(float, float unscaledDelta) {
  if (AudioServer::IsRunning()) AudioServer::Instance().Update(unscaledDelta);
}

}  // namespace Engine
