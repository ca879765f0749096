#include "screenflow/Scenes/ScreenflowTemplates.h"

#include <exception>
#include <string>

#include "engine/Audio/AudioServer.h"
#include "engine/Core/Resources.h"
#include "engine/Log/Debug.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/GameManager.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/Scenes/SoundTable.h"
#include "screenflow/Utility/Events/EventsManager.h"

namespace Core::Scenes {

void BuildSaveSystemManager(Engine::GameObject& root) {
  root.AddComponent<SaveSystem::JsonSaveLoader>(/*useEncryption=*/true);
  root.AddComponent<SaveSystem::SaveSystemManager>();
}

void BuildAudioManager(Engine::GameObject& root) {
  auto* manager = root.AddComponent<Audio::AudioManager>();
  const auto folder = Engine::Resources::ContentRoot() / "Sounds";
  for (const SoundTableEntry& entry : GameSoundTable()) {
    Audio::Sound sound;
    sound.name = entry.name;
    sound.volume = entry.volume;
    sound.RandomVolume = entry.randomVolume;
    sound.pitch = entry.pitch;
    sound.RandomPitch = entry.randomPitch;
    sound.loop = entry.loop;
    sound.IsBGM = entry.isBgm;
    try {
      sound.audioFile = Engine::AudioServer::Instance().LoadClip((folder / entry.file).string());
    } catch (const std::exception& e) {
      Engine::Debug::LogError("Sound \"" + sound.name + "\" has no clip: " + e.what());
    }
    manager->sounds.push_back(std::move(sound));
  }
}

void RegisterScreenflowTemplates() {
  Engine::Resources::RegisterTemplate("Singletons/SaveSystemManager", BuildSaveSystemManager);
  Engine::Resources::RegisterTemplate("Singletons/AudioManager", BuildAudioManager);
  Engine::Resources::RegisterTemplate(
      "Singletons/GameManager", [](Engine::GameObject& root) { root.AddComponent<GameManager>(); });
  Engine::Resources::RegisterTemplate("Singletons/EventsManager", [](Engine::GameObject& root) {
    root.AddComponent<Utility::Events::EventsManager>();
  });
}

}  // namespace Core::Scenes
