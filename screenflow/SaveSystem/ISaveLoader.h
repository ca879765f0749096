#pragma once
// Writes and reads the player profile in one file format. Implementations are
// components on the save system's object, so the format is chosen by the
// template that builds it.

#include <optional>
#include <string>

#include "screenflow/SaveSystem/PlayerData.h"

namespace Core::SaveSystem {

class ISaveLoader {
 public:
  virtual ~ISaveLoader() = default;

  // Writes `data` to `path` whole. Throws std::runtime_error naming the file
  // when it cannot be written.
  virtual void Save(const PlayerData& data, const std::string& path) = 0;
  // Reads the record at `path`; none when the file holds another kind of
  // object. Throws (std::runtime_error and its kin) when the file cannot be
  // read, decoded, decrypted or parsed.
  virtual std::optional<PlayerData> Load(const std::string& path) = 0;
};

}  // namespace Core::SaveSystem
