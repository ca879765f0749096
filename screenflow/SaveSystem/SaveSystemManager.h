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

#include <optional>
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
  // Writes the profile now. A write that fails is logged as an error, the
  // profile stays in memory and the failure stands (SaveFailure) until a save
  // succeeds: the manager tries again every kRetrySeconds and when the game
  // quits. Returns whether it was written.
  bool Save();
  static constexpr float kRetrySeconds = 5;
  // The failure of the last Save, while no Save has succeeded since.
  struct Failure {
    std::string message;  // the file and the cause
    int code = 0;         // the system's error number (ENOSPC...), or 0
  };
  const std::optional<Failure>& SaveFailure() const { return _saveFailure; }

  // The loader for both directions; when none is set, Init takes the loader
  // component of the manager's object.
  void SetSaveLoader(ISaveLoader* loader) { _saveloader = loader; }
  ISaveLoader* SaveLoader() const { return _saveloader; }
  const std::string& FilePath() const { return _filepath; }

  void RemapReferences(const Engine::CloneMap& map) override;
  void Update() override;
  void OnApplicationQuit() override;

 protected:
  void Init() override;

 private:
  void Load();
  // Writes the profile; on failure records it in _saveFailure.
  bool Write();

  PlayerData _data;
  ISaveLoader* _saveloader = nullptr;
  std::string _filepath;
  std::optional<Failure> _saveFailure;
  float _retryIn = kRetrySeconds;
};

}  // namespace Core::SaveSystem
