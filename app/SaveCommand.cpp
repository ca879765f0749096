// `juros save show|reset` and `juros profile show|reset`: for the people who
// look after pupils' machines, and for tests. `show` prints the file as
// indented JSON whatever its encoding; `reset` keeps the current file aside
// under a new name (never over an earlier one) so the next game starts afresh.
// Neither ever prints the profile's key.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/Cli.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/DataFolderLock.h"
#include "framework/Essentials/Persistence/Data/PersistenceSettings.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "game/Boot/GameBoot.h"
#include "screenflow/SaveSystem/ISaveLoader.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

namespace Juros::App {
namespace {

namespace fs = std::filesystem;
using Essentials::Persistence::EncryptionMode;
using Essentials::Persistence::Json;
using Essentials::Persistence::JsonEncryption;

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string Action(const Arguments& args, const std::string& command) {
  if (args.positional.size() != 1 ||
      (args.positional[0] != "show" && args.positional[0] != "reset"))
    throw UsageError(command + " needs one action: show or reset");
  return args.positional[0];
}

// The game's own settings and templates, without its services.
void StartQuietly() {
  Engine::Debug::SetEcho(Engine::Debug::Echo::WarningsAndErrors);
  Boot::BootOptions options;
  options.services = false;
  Boot::Initialize(options);
}

// A reset while a game runs on the same folder would be undone by that game's
// next save (it writes back what it holds), so it is refused, as a second game
// is, until that game has ended.
int Reset(const fs::path& path, const char* what, const char* command) {
  std::optional<Engine::DataFolderLock> lock;
  try {
    lock.emplace(Engine::Application::PersistentDataPath());
  } catch (const Engine::DataFolderInUse& e) {
    std::cerr << "juros " << command << ": " << e.what() << "\njuros " << command
              << ": nothing was reset\n";
    return 1;
  } catch (const std::exception& e) {
    // A folder where no lock can be made (read-only) holds no game writing it either.
    Engine::Debug::LogWarning(std::string("The data folder cannot be locked (") + e.what() + ")");
  }
  if (!Exists(path)) {
    std::cout << "no " << what << " yet at " << path.string() << "; nothing to reset\n";
    return 0;
  }
  const fs::path kept = Engine::SafeFile::KeepAside(path, "reset");
  std::cout << "the " << what << " was kept as " << kept.string()
            << "; the next game starts afresh\n";
  return 0;
}

int RunSave(const Arguments& args) {
  const std::string action = Action(args, "save");
  StartQuietly();
  auto settings = Essentials::Persistence::Data::PersistenceSettings::GetPersistenceSettings();
  const fs::path path = settings->FilePath();
  if (action == "reset") return Reset(path, "save", "save");
  if (!Exists(path)) {
    std::cout << "no save yet (" << path.string() << ")\n";
    return 0;
  }
  const std::string text = Engine::SafeFile::ReadAll(path);
  // The game's own encoding first, then the other one.
  JsonEncryption encryption;
  const EncryptionMode mine = settings->GetEncryptionMode();
  const EncryptionMode other =
      mine == EncryptionMode::Binarize ? EncryptionMode::NoEncryption : EncryptionMode::Binarize;
  std::string problem;
  for (EncryptionMode mode : {mine, other}) {
    encryption.SetEncryptionMode(mode);
    try {
      std::cout << JsonEncryption::IndentedText(encryption.Decode(text)) << "\n";
      return 0;
    } catch (const std::exception& e) {
      if (problem.empty()) problem = e.what();
    }
  }
  std::cerr << "juros save: " << path.string() << " cannot be read: " << problem << "\n";
  return 1;
}

int RunProfile(const Arguments& args) {
  const std::string action = Action(args, "profile");
  StartQuietly();
  const fs::path path = Engine::Application::PersistentDataPath().string() +
                        Core::SaveSystem::SaveSystemManager::kFileName;
  if (action == "reset") return Reset(path, "player profile", "profile");
  if (!Exists(path)) {
    std::cout << "no player profile yet (" << path.string() << ")\n";
    return 0;
  }
  // The loader of the game's profile template: its format and its key.
  Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Singletons/SaveSystemManager");
  auto* loader = prefab ? prefab->GetComponent<Core::SaveSystem::ISaveLoader>() : nullptr;
  if (!loader) {
    std::cerr << "juros profile: this build has no profile loader\n";
    return 1;
  }
  try {
    std::optional<Core::SaveSystem::PlayerData> data = loader->Load(path.string());
    if (!data) throw std::runtime_error("it holds no player profile");
    std::cout << Json::parse(Core::SaveSystem::JsonSaveLoader::ToJson(*data)).dump(2) << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "juros profile: " << path.string() << " cannot be read: " << e.what() << "\n";
    return 1;
  }
}

const bool kSaveRegistered = RegisterCommand({
    "save",
    "save show|reset [--data-dir DIR]",
    "prints the save file (level progress and best times) as indented JSON, or keeps it aside "
    "so the next game starts afresh",
    {},
    {},
    &RunSave,
});

const bool kProfileRegistered = RegisterCommand({
    "profile",
    "profile show|reset [--data-dir DIR]",
    "prints the player profile as indented JSON (decrypted), or keeps it aside so the next game "
    "starts with a new one",
    {},
    {},
    &RunProfile,
});

}  // namespace
}  // namespace Juros::App
