#include "game/Tutorial/BaseTutorialStep.h"

#include "engine/Core/World.h"
#include "game/Managers/LevelManager.h"

void BaseTutorialStep::StartRoutine() {
  auto* level = Engine::World::FindObjectOfType<Managers::LevelManager>();
  if (!level) return;
  if (resumeGame) level->ResumeGame();
  if (pauseGame) level->PauseGame();
}
