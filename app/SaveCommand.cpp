// `juros save show|reset|restore` and `juros profile show|reset|restore`: for
// the people who look after pupils' machines, and for tests. `show` prints the
// file as indented JSON whatever its encoding; `reset` keeps the current file
// aside under a new name (never over an earlier one) so the next game starts
// afresh; `restore` puts the newest kept copy back.
// Neither ever prints the profile's key.

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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
      (args.positional[0] != "show" && args.positional[0] != "reset" &&
       args.positional[0] != "restore"))
    throw UsageError(command + " needs one action: show, reset or restore");
  return args.positional[0];
}

// The game's own settings and templates, without its services.
void StartQuietly() {
  Engine::Debug::SetEcho(Engine::Debug::Echo::WarningsAndErrors);
  Boot::BootOptions options;
  options.services = false;
  Boot::Initialize(options);
}

// A reset or a restore while a game runs on the same folder would be undone by
// that game's next save (it writes back what it holds), so it is refused, as a
// second game is, until that game has ended. False when refused.
bool LockFolder(std::optional<Engine::DataFolderLock>& lock, const char* command,
                const char* nothing) {
  try {
    lock.emplace(Engine::Application::PersistentDataPath());
  } catch (const Engine::DataFolderInUse& e) {
    std::cerr << "juros " << command << ": " << e.what() << "\njuros " << command << ": " << nothing
              << "\n";
    return false;
  } catch (const std::exception& e) {
    // A folder where no lock can be made (read-only) holds no game writing it either.
    Engine::Debug::LogWarning(std::string("The data folder cannot be locked (") + e.what() + ")");
  }
  return true;
}

// Puts the newest copy kept aside (a damaged file the game kept at its start,
// or one a reset kept) back at `path`; the file there, if any, is kept aside
// first, so nothing is lost and a second restore undoes the first. `readable`
// says whether this game can read the restored file, and why not.
int Restore(const fs::path& path, const char* what, const char* command,
            const std::function<std::string(const fs::path&)>& problemOf) {
  std::optional<Engine::DataFolderLock> lock;
  if (!LockFolder(lock, command, "nothing was restored")) return 1;
  const std::vector<fs::path> copies = Engine::SafeFile::KeptCopies(path);
  if (copies.empty()) {
    std::cerr << "juros " << command << ": no kept copy of the " << what << " next to "
              << path.string() << "; nothing was restored\n";
    return 1;
  }
  const fs::path copy = copies.front();
  try {
    if (Exists(path)) {
      const fs::path replaced = Engine::SafeFile::KeepAside(path, "replaced");
      std::cout << "the " << what << " there was kept as " << replaced.string() << "\n";
    }
    std::error_code ec;
    fs::rename(copy, path, ec);
    if (ec) throw Engine::FileError("cannot rename " + copy.string() + ": " + ec.message());
  } catch (const std::exception& e) {
    std::cerr << "juros " << command << ": " << e.what() << "; nothing was restored\n";
    return 1;
  }
  std::cout << "the " << what << " kept as " << copy.string() << " is back at " << path.string()
            << "\n";
  if (std::string problem = problemOf(path); !problem.empty()) {
    std::cerr << "juros " << command << ": this game cannot read it either (" << problem
              << "); at its next start it keeps it aside again\n";
    return 1;
  }
  return 0;
}

int Reset(const fs::path& path, const char* what, const char* command) {
  std::optional<Engine::DataFolderLock> lock;
  if (!LockFolder(lock, command, "nothing was reset")) return 1;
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
  // The game's own encoding first, then the other one.
  const EncryptionMode mine = settings->GetEncryptionMode();
  auto decode = [mine](const fs::path& file, std::string& problem) -> std::optional<Json> {
    try {
      const std::string text = Engine::SafeFile::ReadAll(file);
      JsonEncryption encryption;
      const EncryptionMode other = mine == EncryptionMode::Binarize ? EncryptionMode::NoEncryption
                                                                    : EncryptionMode::Binarize;
      for (EncryptionMode mode : {mine, other}) {
        encryption.SetEncryptionMode(mode);
        try {
          return encryption.Decode(text);
        } catch (const std::exception& e) {
          if (problem.empty()) problem = e.what();
        }
      }
    } catch (const std::exception& e) {
      problem = e.what();
    }
    return std::nullopt;
  };
  if (action == "restore")
    return Restore(path, "save", "save", [&](const fs::path& file) {
      std::string problem;
      return decode(file, problem) ? std::string() : problem;
    });
  if (!Exists(path)) {
    std::cout << "no save yet (" << path.string() << ")\n";
    return 0;
  }
  std::string problem;
  if (std::optional<Json> json = decode(path, problem)) {
    std::cout << JsonEncryption::IndentedText(*json) << "\n";
    return 0;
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
  // The loader of the game's profile template: its format and its key.
  Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Singletons/SaveSystemManager");
  auto* loader = prefab ? prefab->GetComponent<Core::SaveSystem::ISaveLoader>() : nullptr;
  if (action == "restore")
    return Restore(path, "player profile", "profile", [&](const fs::path& file) -> std::string {
      if (!loader) return "this build has no profile loader";
      try {
        return loader->Load(file.string()) ? std::string() : "it holds no player profile";
      } catch (const std::exception& e) {
        return e.what();
      }
    });
  if (!Exists(path)) {
    std::cout << "no player profile yet (" << path.string() << ")\n";
    return 0;
  }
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
    "save show|reset|restore [--data-dir DIR]",
    "prints the save file (level progress and best times) as indented JSON, keeps it aside so "
    "the next game starts afresh, or puts the newest kept copy back (a damaged save the game "
    "kept at its start, or one a reset kept)",
    {},
    {},
    &RunSave,
});

const bool kProfileRegistered = RegisterCommand({
    "profile",
    "profile show|reset|restore [--data-dir DIR]",
    "prints the player profile as indented JSON (decrypted), keeps it aside so the next game "
    "starts with a new one, or puts the newest kept copy back",
    {},
    {},
    &RunProfile,
});

}  // namespace
}  // namespace Juros::App
