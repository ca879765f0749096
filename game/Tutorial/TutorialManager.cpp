#include "game/Tutorial/TutorialManager.h"

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Gameplay/Levels/TiledMap.h"
#include "game/Managers/LevelManager.h"
#include "game/Tutorial/TutorialSubManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

const std::map<int, int>& TutorialManager::PartsByKey() {
  static const std::map<int, int> parts{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {5, 5},
                                        {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 6}};
  return parts;
}

TutorialManager::LevelFacts TutorialManager::FactsOf(const Data::Levels::LevelData& level,
                                                     bool mapHasHoles) {
  LevelFacts facts;
  facts.debtGrows = level.moneyGoal.interestRate > 0;
  for (const auto& kind : level.levelContracts)
    if (kind.type == Data::FeeType::Compound && kind.interestRate > 0)
      facts.compoundContracts = true;
  facts.holes = mapHasHoles;
  facts.compoundDebt = facts.debtGrows && level.moneyGoal.type == Data::FeeType::Compound;
  return facts;
}

std::map<int, int> TutorialManager::PartsForLevels(const std::vector<LevelFacts>& levels) {
  std::map<int, int> parts;
  const int count = static_cast<int>(levels.size());
  for (int k = 0; k < count; ++k) parts[k] = 0;
  // The first level from `from` on without a part that `fits`, or -1.
  auto place = [&](int part, int from, auto fits) {
    for (int k = std::max(from, 0); k < count; ++k)
      if (parts[k] == 0 && fits(levels[static_cast<std::size_t>(k)])) {
        parts[k] = part;
        return k;
      }
    return -1;
  };
  int first = place(1, 0, [](const LevelFacts&) { return true; });
  place(2, first + 1, [](const LevelFacts& l) { return l.debtGrows; });
  int compound = place(3, 0, [](const LevelFacts& l) { return l.compoundContracts; });
  if (compound >= 0)
    place(4, compound + 1, [](const LevelFacts& l) { return l.compoundContracts; });
  place(5, 0, [](const LevelFacts& l) { return l.holes; });
  place(6, 0, [](const LevelFacts& l) { return l.compoundDebt; });
  return parts;
}

std::map<int, int> TutorialManager::PartsForContent() {
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  if (!downloader || !downloader->Levels()) return PartsByKey();
  const auto& levels = downloader->Levels()->levels;
  const auto& maps = downloader->XMLFilesText();
  std::vector<LevelFacts> facts;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    bool holes = false;
    if (k < maps.size() && !maps[k].empty()) {
      // Only the holes matter here; the level's own load reports the map's problems.
      std::vector<std::string> problems;
      try {
        holes = !Gameplay::Levels::TiledMap::ParseAll(maps[k], 1 << 16,
                                                      fmt::format("level {}", k + 1), problems)
                     .Holes()
                     .empty();
      } catch (const std::exception&) {
        holes = false;
      }
    }
    facts.push_back(FactsOf(levels[k], holes));
  }
  return PartsForLevels(facts);
}

int TutorialManager::PartForKey(int key) {
  std::map<int, int> parts = PartsForContent();
  auto it = parts.find(key);
  return it == parts.end() ? 0 : it->second;
}

void TutorialManager::Awake() {
  tutorialPartsMap = PartsForContent();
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
  if (part == 0) return;  // the key's level has no part
  TutorialSubManager* found = GetTutorialPartByKey(part);
  if (!found) {
    Engine::Debug::LogError("Not found any tutorial part");
    return;
  }
  if (!found->recordsDone && closedThisRun.count(part)) return;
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
