#pragma once
// Changing screens. LoadUsingLoadingScene shows the loading screen at once and
// loads the target behind it: the loading screen's bar, on its first frame,
// runs the pending start (LoaderCallback); a "Dummy" object in the loading
// scene then waits one frame and loads the target asynchronously as a single
// scene, which replaces the loading screen when it is in. The other
// operations load or unload scenes on top of the current ones.

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/SceneManager.h"

namespace Core::SceneLoading {

class SceneLoader {
 public:
  // Hosts the routine that runs the target load.
  class Dummy : public Engine::Component {
    JUROS_COMPONENT(Dummy)
  };

  static void LoadUsingLoadingScene(const std::string& buildName);
  static void LoadUsingLoadingScene(int buildIndex);
  // Runs the pending target-load start once, then forgets it; nothing when none.
  static void LoaderCallback();
  // The last target load's progress over 0.9, within 0..1; 0 before any.
  static float GetLoadingProgress();
  static std::shared_ptr<Engine::AsyncOperation> LoadAdditiveScene(int buildIndex);
  static std::shared_ptr<Engine::AsyncOperation> LoadAdditiveScene(const std::string& buildName);
  static void UnloadScene(int buildIndex);
  static void UnloadScene(const std::string& buildName);
  static void SetActiveScene(const std::string& sceneName);
  static void SetLoadingScene(const std::string& loadingSceneName);
  static const std::string& LoadingSceneName() { return _loadingSceneName; }
  // Forgets the pending start and the last load (a new run in the same process).
  static void Reset();

 private:
  static void Start(std::function<std::shared_ptr<Engine::AsyncOperation>()> load);

  static inline std::string _loadingSceneName = "Loading";
  static inline std::function<void()> _onLoaderCallback;
  static inline std::shared_ptr<Engine::AsyncOperation> _loadingAsyncOperation;
};

}  // namespace Core::SceneLoading
