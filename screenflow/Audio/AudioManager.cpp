#include "screenflow/Audio/AudioManager.h"

#include <stdexcept>

#include "engine/Core/Transform.h"
#include "engine/Log/Debug.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/Tween/Tweens.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

namespace Core::Audio {

using SaveSystem::SaveSystemManager;

AudioManager::AudioManager(const AudioManager& other)
    : Singleton(other),
      sounds(other.sounds),
      _isMusicPlaying(other._isMusicPlaying),
      _isSoundPlaying(other._isSoundPlaying) {}  // a copy makes its own subscriptions

std::vector<AudioManager::EventSound>& AudioManager::EventSounds() {
  static std::vector<EventSound> s_events;
  return s_events;
}

void AudioManager::AddEventSound(EventSound entry) {
  for (const EventSound& e : EventSounds())
    if (e.event == entry.event && e.sound == entry.sound) return;
  EventSounds().push_back(std::move(entry));
  if (AudioManager* live = Instance()) live->Subscribe(EventSounds().back());
}

void AudioManager::ClearEvents() {
  if (AudioManager* live = Instance()) live->UnsubscribeAll();
  EventSounds().clear();
}

void AudioManager::Subscribe(const EventSound& entry) {
  m_unsubscribers.push_back(entry.subscribe(this));
}

void AudioManager::UnsubscribeAll() {
  auto unsubscribers = std::move(m_unsubscribers);
  m_unsubscribers.clear();
  for (auto& unsubscribe : unsubscribers) unsubscribe();
}

void AudioManager::Init() {
  Singleton::Init();
  Engine::TweenSystem::Install();  // the music fades
  if (SaveSystemManager* save = SaveSystemManager::GetInstance()) {
    _isMusicPlaying = save->GetPlayerData()._BGMOn;
    _isSoundPlaying = save->GetPlayerData()._SFXOn;
    OnSwitchesChanged.Invoke();
  }
  for (const EventSound& entry : EventSounds()) Subscribe(entry);
  PlayAudio("bgm");
}

void AudioManager::OnDestroy() {
  UnsubscribeAll();
  for (Sound& s : sounds)
    if (Engine::AudioSource* source = s.source.Get()) Engine::Tweens::KillTweensOf(source);
}

void AudioManager::RemapReferences(const Engine::CloneMap& map) {
  for (Sound& s : sounds) s.source.Remap(map);
}

Sound* AudioManager::GetSound(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

Engine::AudioSource* AudioManager::BindOwnSource(Sound& sound) {
  if (Engine::AudioSource* existing = sound.source.Get()) return existing;
  Engine::GameObject* holder = Engine::GameObject::Create(sound.name + "_Sound", transform());
  auto* source = holder->AddComponent<Engine::AudioSource>();
  source->SetPlayOnAwake(false);
  sound.source = source;
  sound.Configure();
  return source;
}

Sound* AudioManager::PlayAudio(const std::string& name) {
  Sound* s = GetSound(name);
  if (!s) {
    Engine::Debug::LogWarning("Sound: " + name + " not found!");
    return nullptr;
  }
  Engine::Debug::Log("Playing " + s->name);
  Engine::AudioSource* source = BindOwnSource(*s);
  source->SetMute(s->IsBGM ? !_isMusicPlaying : !_isSoundPlaying);
  s->Play();
  return s;
}

Sound* AudioManager::PlayAudio(const std::string& name, Engine::GameObject* audioSource) {
  if (!audioSource) throw std::invalid_argument("PlayAudio(\"" + name + "\") needs an object");
  Sound* s = GetSound(name);
  if (!s) {
    Engine::Debug::LogWarning("Sound: " + name + " not found!");
    return nullptr;
  }
  Engine::Debug::Log("Playing " + s->name);
  auto* source = audioSource->GetComponent<Engine::AudioSource>();
  if (!source) {
    source = audioSource->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
  }
  s->source = source;
  s->Configure();
  source->SetMute(s->IsBGM ? !_isMusicPlaying : !_isSoundPlaying);
  source->Play();
  return s;
}

void AudioManager::ApplySwitch(bool music) {
  const bool on = music ? _isMusicPlaying : _isSoundPlaying;
  for (Sound& s : sounds)
    if (s.IsBGM == music)
      if (Engine::AudioSource* source = s.source.Get()) source->SetMute(!on);
}

void AudioManager::SaveSwitches() {
  SaveSystemManager* save = SaveSystemManager::GetInstance();
  if (!save) return;  // already reported; the switch still works for this run
  save->GetPlayerData()._BGMOn = _isMusicPlaying;
  save->GetPlayerData()._SFXOn = _isSoundPlaying;
  save->Save();
}

bool AudioManager::ToggleMusic() {
  _isMusicPlaying = !_isMusicPlaying;
  ApplySwitch(true);
  SaveSwitches();
  OnSwitchesChanged.Invoke();
  return _isMusicPlaying;
}

bool AudioManager::ToggleSounds() {
  _isSoundPlaying = !_isSoundPlaying;
  ApplySwitch(false);
  SaveSwitches();
  OnSwitchesChanged.Invoke();
  return _isSoundPlaying;
}

void AudioManager::FadeOutAndDestroy(Sound& sound) {
  Engine::AudioSource* source = sound.source.Get();
  Engine::Tweens::KillTweensOf(source);
  Engine::Ref<Engine::AudioSource> ref = source;
  Engine::Tweens::To([ref] { return ref ? ref->Volume() : 0.0f; },
                     [ref](float v) {
                       if (ref) ref->SetVolume(v);
                     },
                     0.0f, kFadeOutSeconds)
      .SetTarget(source)
      .SetUpdate(true)
      .OnComplete([ref] {
        if (ref) Engine::Object::Destroy(ref->gameObject());
      });
}

void AudioManager::SwitchBGM(const std::string& newBgm, bool smoothTransition) {
  for (Sound& s : sounds) {
    if (!s.IsBGM || s.name == newBgm || !s.source) continue;
    if (smoothTransition) {
      FadeOutAndDestroy(s);
    } else {
      Engine::Tweens::KillTweensOf(s.source.Get());
      Engine::Object::Destroy(s.source->gameObject());
      s.source.Reset();
    }
  }
  Sound* current = GetSound(newBgm);
  if (current && current->source && current->source->IsPlaying()) return;
  Sound* started = PlayAudio(newBgm);
  if (!smoothTransition || !started || !started->source) return;
  Engine::AudioSource* source = started->source.Get();
  Engine::Tweens::KillTweensOf(source);
  source->SetVolume(0);
  Engine::Ref<Engine::AudioSource> ref = source;
  Engine::Tweens::To([ref] { return ref ? ref->Volume() : 0.0f; },
                     [ref](float v) {
                       if (ref) ref->SetVolume(v);
                     },
                     started->volume, kFadeInSeconds)
      .SetTarget(source)
      .SetUpdate(true);
}

}  // namespace Core::Audio
