#pragma once
// The player profile singleton: loads "/player.data" of the persistent data
// folder when it is created and writes it whenever a screen calls Save().
// The file format is the ISaveLoader component on the manager's object (or the
// one given with SetSaveLoader before creation).
//
// A profile file that exists but cannot be read, decrypted or parsed never
// stops the game: it is renamed to "player.data.broken-<date>-<time>" (an
// earlier kept file is never overwritten), the problem is logged as an error,
// and a new profile is written in its place.

#include <string>

#include "screenflow/SaveSystem/ISaveLoader.h"
#include "screenflow/SaveSystem/PlayerData.h"
#include "screenflow/Utility/SingletonPattern/Singleton.h"

namespace Core::SaveSystem {

class SaveSystemManager : public Utility::SingletonPattern::Singleton<SaveSystemManager> {
  JUROS_COMPONENT(SaveSystemManager)
 public:
  static constexpr const char* kFileName = "/player.data";

  // The profile in memory; change its fields, then call Save().
  PlayerData& GetPlayerData() { return _data; }
  // Writes the profile now. A write that fails is logged as an error and the
  // profile stays in memory; returns whether it was written.
  bool Save();

  // The loader for both directions; when none is set, Init takes the loader
  // component of the manager's object.
  void SetSaveLoader(ISaveLoader* loader) { _saveloader = loader; }
  ISaveLoader* SaveLoader() const { return _saveloader; }
  const std::string& FilePath() const { return _filepath; }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Init() override;

 private:
  void Load();

  PlayerData _data;
  ISaveLoader* _saveloader = nullptr;
  std::string _filepath;
};

}  // namespace Core::SaveSystem
