/*
 * Writes a JSON value to disk through SafeFile and sets single properties on a JSON object.
 */
#include "framework/Lib/Utils/Extensions/DotNetJson.h"

#include "engine/IO/SafeFile.h"

namespace Lib::Utils::Extensions {

void DotNetJson::ToFile(const Json& jObject, const std::filesystem::path& filePath,
                        Formatting formatting) {
  // An indent of -1 keeps everything on one line; the replace handler substitutes invalid UTF-8
  // instead of throwing.
  Engine::SafeFile::WriteAll(
      filePath, jObject.dump(formatting == Formatting::Indented ? 2 : -1, ' ', false,
                             Json::error_handler_t::replace));
}

void DotNetJson::AddOrUpdate(Json* jObject, const std::string& propertyName, Json value) {
  if (!jObject) return;
  (*jObject)[propertyName] = std::move(value);
}

}  // namespace Lib::Utils::Extensions
