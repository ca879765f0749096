#pragma once
// The game's resources: templates (object trees built once from a builder and
// copied by Instantiate), data assets by path, and text files of the content
// folder listed by folder in a fixed order.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/ScriptableObject.h"

namespace Engine {

struct TextAsset {
  std::string name;  // file name without extension
  std::string text;
  std::string path;     // the file it was read from
  std::string problem;  // why it could not be read (then text is empty), else empty
};

using TemplateBuilder = std::function<void(GameObject& root)>;

class Resources {
 public:
  // A template at `path`; the builder runs on first load, on a root object named
  // after the path's last part. Registering a path again replaces it.
  static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  // A data asset at `path`.
  static void RegisterAsset(const std::string& path, std::shared_ptr<ScriptableObject> asset);
  static void Unregister(const std::string& path);
  static void Clear();

  // The template at `path`, or null when there is none (or the path holds an asset).
  static GameObject* LoadTemplate(const std::string& path);
  // The asset at `path` when it is a T, else null. The first load enables it.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAsset(path));
  }
  static std::shared_ptr<ScriptableObject> LoadAsset(const std::string& path);
  // The paths of the data assets registered inside `folder` (any depth), in
  // byte order.
  static std::vector<std::string> AssetPathsIn(const std::string& folder);

  // The folder of shipped content: SetContentRoot (--content), else JUROS_CONTENT,
  // else the installed game's data folder (share/games/juros beside the
  // executable's folder, when it holds the content), else the content folder of
  // the source tree.
  static const std::filesystem::path& ContentRoot();
  // The content that came with the program, whatever --content says: the
  // installed game's, else the source tree's.
  static const std::filesystem::path& ShippedContentRoot();
  static void SetContentRoot(const std::filesystem::path& root);
  // Every entry of the content sub-folder `folder` but hidden ones, sorted by
  // file name (byte order); an absent folder gives none. An entry that is not a
  // regular file (a folder, a pipe, a link that loops), cannot be read or is
  // larger than `maxBytes` keeps its place in the order with an empty text and
  // its `problem` set, so later files still pair with the right slot.
  static std::vector<TextAsset> LoadAllText(const std::string& folder,
                                            std::size_t maxBytes = kMaxTextBytes);
  static constexpr std::size_t kMaxTextBytes = 64u << 20;
};

// Settings data assets: the asset of type T at "subFolder/fileName" (or
// "fileName" when the sub-folder is empty), or a new T with its defaults.
class SettingsUtils {
 public:
  template <class T>
  static std::shared_ptr<T> GetSettings(const std::string& resourcesSubFolder,
                                        const std::string& fileName) {
    std::string path = resourcesSubFolder.empty() ? fileName : resourcesSubFolder + "/" + fileName;
    if (auto found = Resources::Load<T>(path)) return found;
    auto fresh = std::make_shared<T>();
    fresh->OnEnable();
    return fresh;
  }
};

}  // namespace Engine
