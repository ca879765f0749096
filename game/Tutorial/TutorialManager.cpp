#include "game/Tutorial/TutorialManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "game/Managers/LevelManager.h"
#include "game/Tutorial/TutorialSubManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

const std::map<int, int>& TutorialManager::PartsByKey() {
  static const std::map<int, int> parts{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {5, 5},
                                        {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 6}};
  return parts;
}

int TutorialManager::PartForKey(int key) {
  auto it = PartsByKey().find(key);
  return it == PartsByKey().end() ? 0 : it->second;
}

void TutorialManager::Awake() {
  tutorialPartsMap = PartsByKey();
  tutorials.clear();
  for (auto* part : gameObject()->GetComponentsInChildren<TutorialSubManager>(true))
    tutorials.emplace_back(part);
  _saveSystemManager = Core::SaveSystem::SaveSystemManager::GetInstance();
  if (initOnAwake) InitTutorials(false);
}

void TutorialManager::InitTutorials(bool forceToShow) {
  if (runningTutorial || !tutorialsEnabled) return;
  int key = useHardCodedKey ? keyValue : Managers::LevelManager::levelIndex;
  auto entry = tutorialPartsMap.find(key);
  if (entry == tutorialPartsMap.end()) return;
  int part = entry->second;
  if (_saveSystemManager) {
    const auto& done = _saveSystemManager->GetPlayerData().tutorialPartsDone;
    if (part >= 0 && part < static_cast<int>(done.size()) && done[part] && !forceToShow) return;
  }
  TutorialSubManager* found = GetTutorialPartByKey(part);
  if (!found) {
    Engine::Debug::LogError("Not found any tutorial part");
    return;
  }
  m_runningPart = found;
  runningTutorial = true;
  found->Init(part, [this] { EndTutorial(); });
}

TutorialSubManager* TutorialManager::GetTutorialPartByKey(int number) const {
  for (const auto& ref : tutorials)
    if (TutorialSubManager* part = ref.Get(); part && part->TutorialPartNumber() == number)
      return part;
  return nullptr;
}

void TutorialManager::EndTutorial() {
  runningTutorial = false;
  m_runningPart = nullptr;
}

void TutorialManager::RemapReferences(const Engine::CloneMap& map) {
  for (auto& ref : tutorials) ref.Remap(map);
}
