#pragma once
// A data asset naming every sound of a game for the audio controller: one track
// of background musics and any number of tracks of sound effects.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/ScriptableObject.h"
#include "framework/Essentials/Audio/AudioTrack.h"

namespace Essentials::Audio {

class GameTracks : public Engine::ScriptableObject {
 public:
  explicit GameTracks(std::string name = "GameTracks")
      : Engine::ScriptableObject(std::move(name)) {}

  // May be null: a game without music.
  const std::shared_ptr<AudioTrack>& BackgroundMusics() const { return m_backgroundMusics; }
  const std::vector<std::shared_ptr<AudioTrack>>& Collections() const { return m_collections; }

  // Authoring.
  void SetBackgroundMusics(std::shared_ptr<AudioTrack> track) {
    m_backgroundMusics = std::move(track);
  }
  void SetCollections(std::vector<std::shared_ptr<AudioTrack>> tracks) {
    m_collections = std::move(tracks);
  }
  void AddCollection(std::shared_ptr<AudioTrack> track) {
    m_collections.push_back(std::move(track));
  }

  std::string TypeName() const override { return "GameTracks"; }

 private:
  std::shared_ptr<AudioTrack> m_backgroundMusics;
  std::vector<std::shared_ptr<AudioTrack>> m_collections;
};

}  // namespace Essentials::Audio
