#pragma once
// Writes the profile as compact JSON, one object with the record's fields in
// declaration order:
//   {"firstTime":true,"playerName":"","playerAge":"","termsAccepted":false,
//    "_BGMOn":true,"_SFXOn":true,"tutorialPartsDone":[true,false,...]}
// (on one line), optionally encrypted (Encryptor) so the file holds Base64.

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "screenflow/SaveSystem/Encryption/Encryptor.h"
#include "screenflow/SaveSystem/ISaveLoader.h"

namespace Core::SaveSystem {

class JsonSaveLoader : public Engine::Component, public ISaveLoader {
  JUROS_COMPONENT(JsonSaveLoader)
 public:
  JsonSaveLoader() = default;
  explicit JsonSaveLoader(bool useEncryption) : useEncryption(useEncryption) {}

  bool UseEncryption() const { return useEncryption; }
  void SetUseEncryption(bool value) { useEncryption = value; }

  void Save(const PlayerData& data, const std::string& path) override;
  // Throws when the file cannot be read or decrypted, or is not a profile:
  // not JSON, not an object, a field of the wrong type, a flag list whose
  // length is not 7. Absent fields keep the values of a new record; unknown
  // ones are ignored.
  std::optional<PlayerData> Load(const std::string& path) override;

  static std::string ToJson(const PlayerData& data);
  static PlayerData FromJson(const std::string& text);

 private:
  Encryption::Encryptor& GetEncryptor();

  bool useEncryption = false;
  std::optional<Encryption::Encryptor> _encryptor;
};

}  // namespace Core::SaveSystem
