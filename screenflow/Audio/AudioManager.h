#pragma once
// The game's sound player: a table of named sounds (music and effects) played
// by name, a music switch and a sound-effects switch kept in the player
// profile, fixed sounds for game events, and cross-fades between music tracks.
//
// Each sound gets its own source on first play, on a child object
// "<name>_Sound" of the manager, so sounds live as long as the manager (across
// scene loads). A switch that is off mutes the sources of its kind; they go on
// playing silently, so turning the switch back on is heard at once.
//
// The game events that make fixed sounds (a spike or hole hit, a contract
// collected) are static events of game classes this layer does not know. The
// game registers them once at start-up with PlayOnEvent; every manager then
// subscribes to them at creation and unsubscribes when destroyed:
//
//   AudioManager::PlayOnEvent(Gameplay::Hazards::Spikes::PlayerSpiked, "Hit");

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/GameObject.h"
#include "screenflow/Audio/Sound.h"
#include "screenflow/Utility/SingletonPattern/Singleton.h"

namespace Core::Audio {

class AudioManager : public Utility::SingletonPattern::Singleton<AudioManager> {
  JUROS_COMPONENT(AudioManager)
 public:
  static constexpr float kFadeOutSeconds = 2.0f;
  static constexpr float kFadeInSeconds = 1.5f;

  AudioManager() = default;
  AudioManager(const AudioManager& other);
  // Leaves the game events also when the manager never ran OnDestroy.
  ~AudioManager() override { UnsubscribeAll(); }

  // The table; names are looked up in this order.
  std::vector<Sound> sounds;

  // Plays `name` on its own source. Unknown names log the warning
  // "Sound: <name> not found!" and return null.
  Sound* PlayAudio(const std::string& name);
  // Plays `name` on the audio source of `audioSource` (added when it has none),
  // without the random spread; the sound stays bound to that source. Throws
  // std::invalid_argument for a null object.
  Sound* PlayAudio(const std::string& name, Engine::GameObject* audioSource);
  // The first entry with exactly that name, or null.
  Sound* GetSound(const std::string& name);

  // Flip a switch, mute or unmute the sources of its kind, store it in the
  // profile and save the profile; returns the new state.
  bool ToggleMusic();
  bool ToggleSounds();
  // Raised after the switches changed (either flipped, wherever from, or read
  // from the profile), so that every view of them on screen shows them.
  static inline Engine::CallbackList<void()> OnSwitchesChanged;
  bool IsMusicPlaying() const { return _isMusicPlaying; }
  bool IsSoundPlaying() const { return _isSoundPlaying; }

  // Changes the music to `newBgm`. Smooth: the other music tracks fade out over
  // 2 s and their sources are destroyed; the new track (unless it already
  // plays) starts at volume 0 and fades up to its volume over 1.5 s. Fades run
  // on real time, like the sound itself. Not smooth: the same at once.
  void SwitchBGM(const std::string& newBgm, bool smoothTransition);

  // Registers a static game event that plays `soundName` whenever it is
  // raised, for the live manager and every one made later. Registering the
  // same event with the same sound again does nothing.
  template <class... Args>
  static void PlayOnEvent(Engine::CallbackList<void(Args...)>& event, std::string soundName);
  // Forgets every registered event (the live manager unsubscribes from them).
  static void ClearEvents();

  void RemapReferences(const Engine::CloneMap& map) override;
  void OnDestroy() override;

 protected:
  void Init() override;

 private:
  // Subscribes a manager to one event; returns how to unsubscribe it again.
  using Subscriber = std::function<std::function<void()>(AudioManager*)>;
  struct EventSound {
    const void* event;
    std::string sound;
    Subscriber subscribe;
  };
  static std::vector<EventSound>& EventSounds();
  static void AddEventSound(EventSound entry);

  void Subscribe(const EventSound& entry);
  void UnsubscribeAll();
  void ApplySwitch(bool music);
  void SaveSwitches();
  Engine::AudioSource* BindOwnSource(Sound& sound);
  void FadeOutAndDestroy(Sound& sound);

  bool _isMusicPlaying = true;
  bool _isSoundPlaying = true;
  std::vector<std::function<void()>> m_unsubscribers;
};

template <class... Args>
void AudioManager::PlayOnEvent(Engine::CallbackList<void(Args...)>& event, std::string soundName) {
  Engine::CallbackList<void(Args...)>* list = &event;
  Subscriber subscribe = [list, soundName](AudioManager* manager) {
    auto callback = Engine::Callback<void(Args...)>::Lambda(
        [manager, soundName](Args...) { manager->PlayAudio(soundName); });
    list->Add(callback);
    return std::function<void()>([list, callback] { list->Remove(callback); });
  };
  AddEventSound({list, std::move(soundName), std::move(subscribe)});
}

}  // namespace Core::Audio
