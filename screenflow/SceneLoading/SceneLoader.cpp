#include "screenflow/SceneLoading/SceneLoader.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Scene.h"
#include "engine/Log/Debug.h"
#include "screenflow/SceneLoading/LoadingBar.h"

namespace Core::SceneLoading {
namespace {

Engine::Routine LoadRoutine(std::function<std::shared_ptr<Engine::AsyncOperation>()> load,
                            std::shared_ptr<Engine::AsyncOperation>* stored) {
  co_await Engine::Wait::NextFrame();
  std::shared_ptr<Engine::AsyncOperation> operation = load();
  *stored = operation;
  Engine::WaitAwaiter done = Engine::Wait::Until([operation] { return operation->IsDone(); });
  co_await done;
}

}  // namespace

void SceneLoader::Start(std::function<std::shared_ptr<Engine::AsyncOperation>()> load) {
  _onLoaderCallback = [load = std::move(load)] {
    Engine::GameObject* dummy = Engine::GameObject::Create("Dummy");
    auto* host = dummy->AddComponent<Dummy>();
    host->StartRoutine(LoadRoutine(load, &_loadingAsyncOperation));
  };
  Engine::SceneManager::LoadScene(_loadingSceneName);
}

void SceneLoader::LoadUsingLoadingScene(const std::string& buildName) {
  // A name the build does not have fails here, before the current screen goes.
  if (!Engine::SceneManager::IsRegistered(buildName))
    throw std::invalid_argument("There is no scene \"" + buildName + "\" to load");
  Start([buildName] { return Engine::SceneManager::LoadSceneAsync(buildName); });
}

void SceneLoader::LoadUsingLoadingScene(int buildIndex) {
  Start([buildIndex] { return Engine::SceneManager::LoadSceneAsync(buildIndex); });
}

void SceneLoader::LoaderCallback() {
  if (!_onLoaderCallback) return;
  std::function<void()> pending = std::move(_onLoaderCallback);
  _onLoaderCallback = nullptr;
  pending();
}

float SceneLoader::GetLoadingProgress() {
  if (!_loadingAsyncOperation) return 0;
  return std::clamp(_loadingAsyncOperation->Progress() / 0.9f, 0.0f, 1.0f);
}

std::shared_ptr<Engine::AsyncOperation> SceneLoader::LoadAdditiveScene(int buildIndex) {
  return Engine::SceneManager::LoadSceneAsync(buildIndex, Engine::LoadSceneMode::Additive);
}

std::shared_ptr<Engine::AsyncOperation> SceneLoader::LoadAdditiveScene(
    const std::string& buildName) {
  return Engine::SceneManager::LoadSceneAsync(buildName, Engine::LoadSceneMode::Additive);
}

void SceneLoader::UnloadScene(int buildIndex) {
  UnloadScene(Engine::SceneManager::SceneNameByBuildIndex(buildIndex));
}

void SceneLoader::UnloadScene(const std::string& buildName) {
  Engine::SceneManager::UnloadSceneAsync(buildName);
}

void SceneLoader::SetActiveScene(const std::string& sceneName) {
  Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByName(sceneName));
}

void SceneLoader::SetLoadingScene(const std::string& loadingSceneName) {
  _loadingSceneName = loadingSceneName;
}

void SceneLoader::Reset() {
  _onLoaderCallback = nullptr;
  _loadingAsyncOperation.reset();
}

void LoadingBar::Update() {
  if (_isFirstUpdate) {
    _isFirstUpdate = false;
    SceneLoader::LoaderCallback();
  }
  if (Engine::Image* image = loadingImage.Get())
    image->SetFillAmount(SceneLoader::GetLoadingProgress());
}

}  // namespace Core::SceneLoading
