// The player profile as plain JSON.

#include <exception>

#include "fuzz/FuzzSupport.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  using Core::SaveSystem::JsonSaveLoader;
  try {
    Core::SaveSystem::PlayerData profile = JsonSaveLoader::FromJson(Fuzz::Text(data, size));
    // A profile that loads writes back to one that loads the same.
    if (!(JsonSaveLoader::FromJson(JsonSaveLoader::ToJson(profile)) == profile)) __builtin_trap();
  } catch (const std::exception&) {
    // What the profile manager catches: the file is kept aside, a new profile starts.
  }
  return 0;
}
