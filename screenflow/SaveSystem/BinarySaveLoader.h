#pragma once
// Writes the profile in the .NET Remoting Binary Format (MS-NRBF): one class
// record "Core.SaveSystem.PlayerData" with the record's fields as members in
// declaration order (booleans inline, the two strings as string records, the
// tutorial flags as a single primitive array of booleans).

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "screenflow/SaveSystem/ISaveLoader.h"
#include "screenflow/SaveSystem/Serialization/BinaryFormatter.h"

namespace Core::SaveSystem {

class BinarySaveLoader : public Engine::Component, public ISaveLoader {
  JUROS_COMPONENT(BinarySaveLoader)
 public:
  static constexpr const char* kClassName = "Core.SaveSystem.PlayerData";
  static constexpr const char* kLibraryName =
      "Juros, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  void Save(const PlayerData& data, const std::string& path) override;
  // None when the file holds an object of another class. Throws when it is not
  // a well-formed stream or a member has the wrong type (absent members keep
  // the values of a new record).
  std::optional<PlayerData> Load(const std::string& path) override;

  static Serialization::NrbfGraph ToGraph(const PlayerData& data);
  static std::optional<PlayerData> FromGraph(const Serialization::NrbfGraph& graph);

 private:
  Serialization::BinaryFormatter& GetFormatter();

  std::optional<Serialization::BinaryFormatter> _formatter;
};

}  // namespace Core::SaveSystem
