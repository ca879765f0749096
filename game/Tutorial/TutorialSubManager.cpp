#include "game/Tutorial/TutorialSubManager.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "game/Managers/LevelManager.h"
#include "game/Tutorial/AbstractTutorialStep.h"
#include "game/Tutorial/TutorialManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

namespace {

bool InLevel() {
  return Engine::World::FindObjectOfType<Managers::LevelManager>() != nullptr;
}

}  // namespace

void TutorialSubManager::Init(int tutorialMapKey, std::function<void()> onEnd) {
  callback = std::move(onEnd);
  _tutorialMapKey = tutorialMapKey;
  gameObject()->SetActive(true);
  if (auto* profile = Core::SaveSystem::SaveSystemManager::GetInstance())
    _playerData = &profile->GetPlayerData();

  if (onEndStep && !m_subscribed) {
    onEndStep->AddCallback(Engine::Bind(this, &TutorialSubManager::NextTutorialStep));
    m_subscribed = true;
    hasRemovedCallback = false;
  }

  std::vector<AbstractTutorialStep*> found =
      gameObject()->GetComponentsInChildren<AbstractTutorialStep>(true);
  std::stable_sort(found.begin(), found.end(),
                   [](auto* a, auto* b) { return a->Index() < b->Index(); });
  _steps.assign(found.begin(), found.end());
  _currentStep = 0;
  for (auto* step : found) step->gameObject()->SetActive(false);

  if (InLevel()) Engine::Time::SetTimeScale(0);
  m_running = true;

  if (!_steps.empty()) {
    _steps.front()->StartStep();
  } else {
    Engine::Debug::LogWarning(
        "Not found any step, if you want to execute tutorial steps, you have to add the tutorial "
        "steps as children of this game object");
    gameObject()->SetActive(false);
  }
}

void TutorialSubManager::NextTutorialStep() {
  _currentStep += 1;
  if (_currentStep < static_cast<int>(_steps.size())) {
    if (AbstractTutorialStep* step = _steps[_currentStep].Get()) step->StartStep();
  } else if (finishTutorialOnLastStep) {
    SkipTutorial();
  }
}

void TutorialSubManager::SkipTutorial() {
  Engine::Debug::Log("skip tutorial");
  if (!recordsDone) TutorialManager::closedThisRun.insert(_tutorialMapKey);
  if (recordsDone && _playerData && _tutorialMapKey >= 0 &&
      _tutorialMapKey < static_cast<int>(_playerData->tutorialPartsDone.size())) {
    _playerData->tutorialPartsDone[_tutorialMapKey] = true;
    if (auto* profile = Core::SaveSystem::SaveSystemManager::Instance()) profile->Save();
  }
  gameObject()->SetActive(false);
  hasRemovedCallback = true;
  Unsubscribe();
  m_running = false;
  if (callback) {
    auto done = std::move(callback);
    callback = nullptr;
    done();
  }
  if (InLevel()) Engine::Time::SetTimeScale(1);
}

AbstractTutorialStep* TutorialSubManager::CurrentStep() const {
  if (_currentStep < 0 || _currentStep >= static_cast<int>(_steps.size())) return nullptr;
  AbstractTutorialStep* step = _steps[_currentStep].Get();
  return step && step->gameObject()->ActiveInHierarchy() ? step : nullptr;
}

void TutorialSubManager::Unsubscribe() {
  if (onEndStep && m_subscribed)
    onEndStep->RemoveCallback(Engine::Bind(this, &TutorialSubManager::NextTutorialStep));
  m_subscribed = false;
}

void TutorialSubManager::OnDestroy() {
  Unsubscribe();
}

void TutorialSubManager::RemapReferences(const Engine::CloneMap& map) {
  for (auto& step : _steps) step.Remap(map);
}
