// The save file (indented JSON or its Base64), in both encodings: decoded the
// way the save manager reads it and handed, section by section, to the game's
// own stores (level records, objects, best times), as a load does.

#include <exception>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Core/Application.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "fuzz/FuzzSupport.h"
#include "game/Gameplay/EntryPoint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  using namespace Essentials::Persistence;
  // Nothing is written; the folder only keeps the manager out of a real one.
  static const bool s_folder = [] {
    const auto folder =
        std::filesystem::temp_directory_path() / ("juros-fuzz-save-" + std::to_string(::getpid()));
    Engine::Application::SetPersistentDataPath(folder);
    return true;
  }();
  (void)s_folder;
  Gameplay::EntryPoint::RegisterStores();
  SaveManager& saves = SaveManager::Instance();
  const std::string text = Fuzz::Text(data, size);
  for (EncryptionMode mode : {EncryptionMode::NoEncryption, EncryptionMode::Binarize}) {
    JsonEncryption codec;
    codec.SetEncryptionMode(mode);
    try {
      const Json file = codec.Decode(text);
      for (const auto& [name, value] : file.items())
        for (const auto& [key, store] : saves.Stores())
          if (key == name) store->Deserialize(value.is_object() ? &value : nullptr);
      // What the stores then hold is written and read back as an object.
      if (!codec.Decode(codec.Encode(saves.SerializeStores())).is_object()) __builtin_trap();
    } catch (const std::exception&) {
      // What the save manager catches: the file is kept aside, the game goes on.
    }
  }
  SaveManager::ResetInstance();
  return 0;
}
