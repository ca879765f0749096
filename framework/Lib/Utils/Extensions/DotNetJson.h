#pragma once
// Two JSON helpers offered to the game.

#include <filesystem>
#include <string>

#include "framework/Essentials/Persistence/Json.h"

namespace Lib::Utils::Extensions {

enum class Formatting { None, Indented };

class DotNetJson {
 public:
  using Json = Essentials::Persistence::Json;
  // Replaces the file with the JSON text of `jObject` (crash-safely).
  static void ToFile(const Json& jObject, const std::filesystem::path& filePath,
                     Formatting formatting);
  // Does nothing when `jObject` is null; sets the property, or adds it at the end.
  static void AddOrUpdate(Json* jObject, const std::string& propertyName, Json value);
};

}  // namespace Lib::Utils::Extensions
