#include "framework/Essentials/Audio/AudioController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/Tween/Tweens.h"
#include "framework/Essentials/Audio/GameTracks.h"

namespace Essentials::Audio {
namespace {

using SourceRef = Engine::Ref<Engine::AudioSource>;

// The volume of a source through a weak reference, so that a fade whose source
// was destroyed under it (a scene change) does nothing instead of touching it.
float VolumeOf(const SourceRef& source) {
  return source ? source->Volume() : 0.0f;
}
void SetVolumeOf(const SourceRef& source, float volume) {
  if (source) source->SetVolume(volume);
}

void AddUnique(std::unordered_map<std::string, AudioData>& table, const AudioData& data,
               const char* kind) {
  if (!table.emplace(data.Id(), data).second) {
    throw std::invalid_argument(std::string(kind) + " id \"" + data.Id() +
                                "\" is configured more than once");
  }
}

}  // namespace

AudioController::AudioController(const GameTracks& gameTracks)
    : AudioController(gameTracks, std::mt19937(std::random_device{}())) {}

AudioController::AudioController(const GameTracks& gameTracks, std::uint32_t seed)
    : AudioController(gameTracks, std::mt19937(seed)) {}

AudioController::AudioController(const GameTracks& gameTracks, std::mt19937 random)
    : m_random(std::move(random)) {
  InitializeAudioHash(gameTracks);
  Engine::TweenSystem::Install();  // fades and the removal of played-out sounds
}

AudioController::~AudioController() {
  m_musicChange.Kill();
}

void AudioController::InitializeAudioHash(const GameTracks& gameTracks) {
  if (const auto& musics = gameTracks.BackgroundMusics()) {
    for (const AudioData& data : musics->Audios()) AddUnique(m_bgmHash, data, "Background music");
  }
  // Each collection's own table first, so that a clash inside one collection is
  // reported as such; then all of them merged, in order.
  const auto& collections = gameTracks.Collections();
  for (std::size_t i = 0; i < collections.size(); ++i) {
    if (!collections[i]) {
      throw std::invalid_argument("GameTracks has no audio track in collection slot " +
                                  std::to_string(i));
    }
    std::unordered_map<std::string, AudioData> track;
    for (const AudioData& data : collections[i]->Audios()) AddUnique(track, data, "Sound effect");
    for (const AudioData& data : collections[i]->Audios()) {
      AddUnique(m_collectionsHash, data, "Sound effect");
    }
  }
}

const AudioData& AudioController::Music(const std::string& id) const {
  auto it = m_bgmHash.find(id);
  if (it == m_bgmHash.end()) {
    throw std::invalid_argument("Background music \"" + id + "\" is not configured");
  }
  return it->second;
}

const AudioData& AudioController::Effect(const std::string& id) const {
  auto it = m_collectionsHash.find(id);
  if (it == m_collectionsHash.end()) {
    throw std::invalid_argument("Sound effect \"" + id + "\" is not configured");
  }
  return it->second;
}

float AudioController::RandomRange(const Lib::Utils::MinMax& range) {
  // The top 24 bits of a draw make a float in [0, 1) exactly; a float
  // distribution may round up to 1.
  const float u = static_cast<float>(m_random() >> 8) * 0x1p-24f;
  return range.min + (range.max - range.min) * u;
}

const std::string& AudioController::Pick(const std::vector<std::string>& ids) {
  if (ids.empty()) throw std::invalid_argument("PlaySound needs at least one sound id");
  const float u = RandomRange({0, 1});
  const auto index = std::min(ids.size() - 1, static_cast<std::size_t>(u * ids.size()));
  return ids[index];
}

Engine::AudioSource* AudioController::CreateSound(const AudioData& data) {
  const auto& clip = data.GetRandomClip();
  if (!clip) throw std::invalid_argument("Sound \"" + data.Id() + "\" has no clip");

  Engine::GameObject* object = Engine::GameObject::Create("Sound_" + data.Id());
  auto* source = object->AddComponent<Engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetVolume(data.Volume());
  source->SetOutputAudioMixerGroup(data.MixerGroup());
  source->SetClip(clip);
  const float pitch =
      std::clamp(data.Pitch() + RandomRange(data.RandomPitch()), -s_maxPitch, s_maxPitch);
  source->SetPitch(pitch);
  source->SetLoop(data.Loop());
  // The engine's sources play flat: Is3d, MinDistance and MaxDistance are kept
  // in the data for when they can be positioned; a sound played at a location
  // is still moved there.

  if (!data.Loop()) {
    // Removed once the sound has played out: its length at the pitch it plays
    // (a slowed sound lasts longer than its clip), in real time like the sound
    // itself, so a paused game does not keep finished sounds around.
    Engine::Ref<Engine::GameObject> owner(object);
    Engine::Tweens::DelayedCall(
        clip->LengthAtPitch(pitch),
        [owner] {
          if (owner) Engine::Object::Destroy(owner.Get());
        },
        true);
  }
  return source;
}

Engine::AudioSource* AudioController::PlaySound(const std::string& id) {
  Engine::AudioSource* source = CreateSound(Effect(id));
  source->Play();
  return source;
}

Engine::AudioSource* AudioController::PlaySound(const std::vector<std::string>& ids) {
  return PlaySound(Pick(ids));
}

Engine::AudioSource* AudioController::PlaySoundAtLocation(const std::string& id,
                                                          Engine::Vector3 position) {
  Engine::AudioSource* source = CreateSound(Effect(id));
  source->transform()->SetPosition(position);
  source->Play();
  return source;
}

Engine::AudioSource* AudioController::PlaySoundAtLocation(const std::vector<std::string>& ids,
                                                          Engine::Vector3 position) {
  return PlaySoundAtLocation(Pick(ids), position);
}

void AudioController::Remove(Engine::AudioSource* source) {
  if (!source) return;
  source->Stop();  // silent now, although the object goes at the end of the frame
  Engine::Object::Destroy(source->gameObject());
}

void AudioController::StartMusic(const AudioData& data, float volume) {
  Engine::AudioSource* source = CreateSound(data);
  m_currentBgm = source;
  source->SetVolume(volume);
  source->Play();
}

void AudioController::PlayBackgroundMusic(const std::string& id, float fadeTime) {
  if (!std::isfinite(fadeTime)) {
    throw std::invalid_argument("PlayBackgroundMusic: fade time is not a finite number");
  }
  const AudioData& data = Music(id);
  if (!data.GetRandomClip()) throw std::invalid_argument("Sound \"" + id + "\" has no clip");

  // A change under way is dropped; whatever plays now is the old music.
  m_musicChange.Kill();
  Engine::AudioSource* playing = m_currentBgm.Get();

  if (fadeTime <= s_minimumFadeTime || !playing) {
    Remove(playing);
    StartMusic(data, data.Volume());
    return;
  }

  // Out over fadeTime, switch, in over fadeTime. The table entry outlives the
  // sequence: the destructor kills the sequence.
  const SourceRef old(playing);
  auto incoming = std::make_shared<SourceRef>();
  const AudioData* next = &data;
  m_musicChange =
      Engine::Tweens::NewSequence()
          .Append(Engine::Tweens::To([old] { return VolumeOf(old); },
                                     [old](float v) { SetVolumeOf(old, v); }, 0.0f, fadeTime)
                      .SetTarget(playing))
          .AppendCallback([this, old, incoming, next] {
            Remove(old.Get());
            StartMusic(*next, 0.0f);
            *incoming = m_currentBgm;
          })
          .Append(Engine::Tweens::To([incoming] { return VolumeOf(*incoming); },
                                     [incoming](float v) { SetVolumeOf(*incoming, v); },
                                     data.Volume(), fadeTime));
}

}  // namespace Essentials::Audio
