#include "engine/Core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/Core/Scene.h"
#include "engine/Core/World.h"
#include "engine/Platform/RegularFile.h"

namespace Engine {
namespace {

struct Entry {
  TemplateBuilder builder;
  Ref<GameObject> built;
  std::shared_ptr<ScriptableObject> asset;
  bool enabled = false;
};

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> s_registry;
  return s_registry;
}

// Templates live in a scene of their own that never goes live, so they never
// wake, update or show.
Scene& TemplateScene() {
  static Scene s_scene("Resources", -2);
  return s_scene;
}

// The content of an installed game: share/games/juros beside the folder of the
// executable (/usr/games/juros finds /usr/share/games/juros), when it is there.
std::optional<std::filesystem::path> InstalledContent() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return std::nullopt;
  const std::filesystem::path data = exe.parent_path().parent_path() / "share" / "games" / "juros";
  if (!std::filesystem::is_directory(data / "Levels", error)) return std::nullopt;
  return data;
}

std::optional<std::filesystem::path>& ContentRootSetting() {
  static std::optional<std::filesystem::path> s_root;
  return s_root;
}

void DropTemplate(Entry& e) {
  if (GameObject* go = e.built.Get()) {
    // Never live, so no callbacks: just release the objects.
    World::DestroyImmediate(go);
  }
  e.built.Reset();
}

}  // namespace

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  Entry& e = Registry()[path];
  DropTemplate(e);
  e.asset.reset();
  e.builder = std::move(builder);
}

void Resources::RegisterAsset(const std::string& path, std::shared_ptr<ScriptableObject> asset) {
  Entry& e = Registry()[path];
  DropTemplate(e);
  e.builder = nullptr;
  e.asset = std::move(asset);
  e.enabled = false;
}

void Resources::Unregister(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return;
  DropTemplate(it->second);
  Registry().erase(it);
}

void Resources::Clear() {
  for (auto& [path, e] : Registry()) DropTemplate(e);
  Registry().clear();
}

GameObject* Resources::LoadTemplate(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end() || !it->second.builder) return nullptr;
  Entry& e = it->second;
  if (GameObject* go = e.built.Get()) return go;
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  GameObject* root = GameObject::Create(name, nullptr, &TemplateScene());
  try {
    e.builder(*root);
  } catch (...) {
    World::DestroyImmediate(root);
    throw;
  }
  e.built = root;
  return root;
}

std::shared_ptr<ScriptableObject> Resources::LoadAsset(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end() || !it->second.asset) return nullptr;
  Entry& e = it->second;
  if (!e.enabled) {
    e.enabled = true;
    e.asset->OnEnable();
  }
  return e.asset;
}

std::vector<std::string> Resources::AssetPathsIn(const std::string& folder) {
  std::vector<std::string> out;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const auto& [path, e] : Registry())
    if (e.asset && path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

const std::filesystem::path& Resources::ContentRoot() {
  auto& root = ContentRootSetting();
  if (!root) {
    const char* env = std::getenv("JUROS_CONTENT");
    root = (env && *env) ? std::filesystem::path(env) : ShippedContentRoot();
  }
  return *root;
}

const std::filesystem::path& Resources::ShippedContentRoot() {
  static const std::filesystem::path s_shipped =
      InstalledContent().value_or(std::filesystem::path(JUROS_CONTENT_DIR));
  return s_shipped;
}

void Resources::SetContentRoot(const std::filesystem::path& root) {
  ContentRootSetting() = root;
}

std::vector<TextAsset> Resources::LoadAllText(const std::string& folder, std::size_t maxBytes) {
  std::vector<TextAsset> out;
  std::filesystem::path dir = ContentRoot() / folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  for (auto& file : files) {
    TextAsset asset{file.stem().string(), {}, file.string(), {}};
    try {
      asset.text = ReadRegularFile(file, maxBytes);
    } catch (const FileReadError& e) {
      asset.problem = e.what();
    }
    out.push_back(std::move(asset));
  }
  return out;
}

}  // namespace Engine
