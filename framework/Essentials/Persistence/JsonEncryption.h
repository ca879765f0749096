#pragma once
// Writes and reads the save file's text: indented JSON, or one line of Base64
// of it (Binarize). The mode is set from the settings before every save and load.

#include <optional>
#include <string>
#include <string_view>

#include "framework/Essentials/Persistence/Data/PersistenceSettings.h"
#include "framework/Essentials/Persistence/EncryptionMode.h"
#include "framework/Essentials/Persistence/Json.h"

namespace Essentials::Persistence {

class JsonEncryption {
 public:
  EncryptionMode GetEncryptionMode() const { return m_encryptionMode; }
  void SetEncryptionMode(EncryptionMode mode) { m_encryptionMode = mode; }

  // Creates the folder when missing and replaces the file crash-safely
  // (Engine::SafeFile). Throws Engine::FileError with the cause; the old file
  // is then kept.
  bool SaveToDisk(const Json& jObject, const Data::PersistenceSettings& settings) const;
  // None when there is no file. Throws Engine::FileError when it cannot be
  // read and std::runtime_error when its text is no Base64 (Binarize), no
  // JSON, or no JSON object.
  std::optional<Json> ReadFromDisk(const Data::PersistenceSettings& settings) const;

  // The file text of `jObject` in the current mode, and back.
  std::string Encode(const Json& jObject) const;
  Json Decode(std::string_view text) const;

  // The save file's JSON layout: two blanks per level, "key": value, line feeds.
  static std::string IndentedText(const Json& jObject);
  // Standard Base64 (RFC 4648, padded, one line); Decode is strict apart from
  // white space at the end and throws std::runtime_error.
  static std::string Base64Encode(std::string_view bytes);
  static std::string Base64Decode(std::string_view text);

 private:
  std::string EncryptJsonString(const std::string& jsonString) const;
  std::string DecryptJsonString(std::string_view jsonString) const;

  EncryptionMode m_encryptionMode = EncryptionMode::NoEncryption;
};

}  // namespace Essentials::Persistence
