/*
 * Reads the save through the save manager and turns a std::exception into a warning and false, so
 * the game can start without progress. LoadOnce does nothing after a first attempt, even a failed
 * one, while LoadScores calls Load each time and gives an empty list without a score store.
 */
#include "game/Persistence/SavedProgress.h"

#include <exception>
#include <string>

#include "engine/Log/Debug.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Persistence/CompletedLevelStore.h"

namespace Persistence {

using Essentials::Persistence::SaveManager;

bool SavedProgress::Load() {
  try {
    return SaveManager::Instance().Load();
  } catch (const std::exception& e) {
    // The save manager has logged the error and kept the file aside.
    Engine::Debug::LogWarning(std::string("The game goes on without the saved progress: ") +
                              e.what());
    return false;
  }
}

void SavedProgress::LoadOnce() {
  if (!SaveManager::Instance().LoadAttempted()) Load();
}

std::vector<float> SavedProgress::LoadScores() {
  Load();
  auto* scores = SaveManager::Instance().GetDataStore<CompletedLevelStore>();
  return scores ? scores->GetListOfScores() : std::vector<float>{};
}

}  // namespace Persistence
