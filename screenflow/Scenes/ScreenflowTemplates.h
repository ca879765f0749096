#pragma once
// The screen-flow layer's singleton templates, built in code. The program
// calls RegisterScreenflowTemplates() once at start-up, before the first
// singleton is requested.

namespace Engine {
class GameObject;
}

namespace Core::Scenes {

// "Singletons/SaveSystemManager": the profile in JSON, encrypted.
void BuildSaveSystemManager(Engine::GameObject& root);
// "Singletons/AudioManager": the sound table, its clips read from
// <content>/Sounds. A clip that cannot be read is logged as an error and its
// entry stays silent.
void BuildAudioManager(Engine::GameObject& root);

// Registers "Singletons/SaveSystemManager", "Singletons/AudioManager" and
// "Singletons/EventsManager".
void RegisterScreenflowTemplates();

}  // namespace Core::Scenes
