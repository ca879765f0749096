#pragma once
// Scenes are registered by name with a builder; the order of registration is the
// build index. A load made during a frame takes effect at the end of that frame;
// outside a frame (tools, tests) at once. Asynchronous loads report progress and
// finish on later frames.

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/CallbackList.h"

namespace Engine {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  // 0 when requested, 0.9 once the scene is built and waits for activation, 1 when done.
  float Progress() const { return m_progress; }
  bool IsDone() const { return m_done; }
  bool AllowSceneActivation() const { return m_allowActivation; }
  void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
  CallbackList<void(AsyncOperation*)>& Completed() { return m_completed; }

 private:
  friend class World;
  friend class WorldImpl;
  float m_progress = 0;
  bool m_done = false;
  bool m_allowActivation = true;
  CallbackList<void(AsyncOperation*)> m_completed;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  // Returns the build index. Registering a name again replaces its builder.
  static int RegisterScene(const std::string& name, SceneBuilder builder);
  static void ClearRegistry();
  static int SceneCountInBuildSettings();
  static bool IsRegistered(const std::string& name);
  static std::string SceneNameByBuildIndex(int index);

  // Throws std::invalid_argument for an unknown name or index.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads at the end of the frame (at once outside a frame). False when not loaded.
  static bool UnloadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static Scene* GetSceneByBuildIndex(int buildIndex);
  static int SceneCount();
  static Scene* GetSceneAt(int index);

  // Moves a root object (and its children) into the scene kept across loads.
  static void DontDestroyOnLoad(GameObject* object);
  // Moves a root object (and its children) into `scene`.
  static void MoveGameObjectToScene(GameObject* object, Scene* scene);

  static CallbackList<void(Scene*, LoadSceneMode)>& SceneLoaded();
  static CallbackList<void(Scene*)>& SceneUnloaded();
  static CallbackList<void(Scene*, Scene*)>& ActiveSceneChanged();
};

}  // namespace Engine
