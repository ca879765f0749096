#include "game/Scenes/GameScene.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/Camera.h"
#include "engine/Tilemap/Grid.h"
#include "framework/Essentials/Persistence/Data/PrefabManagerElement.h"
#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"
#include "framework/RPG/GameWorld/WorldGridsManager.h"
#include "game/Camera/MapFrame.h"
#include "game/Camera/MatchWidth.h"
#include "game/Gameplay/LevelAnalytics.h"
#include "game/Gameplay/Levels/MazeGrid.h"
#include "game/Managers/LevelManager.h"
#include "game/Persistence/LevelManagerSurrogate.h"
#include "game/Scenes/GameAssets.h"
#include "game/Scenes/GameDisplay.h"
#include "game/Scenes/LevelTemplates.h"
#include "game/Scenes/SaveNotice.h"
#include "game/Scenes/TutorialContent.h"

namespace Scenes {

void BuildGameScene(Engine::Scene&) {
  const GameAssets& assets = GameAssets::Get();
  // A maze seen from above: nothing falls.
  Engine::Physics2D::SetGravity({0, 0});

  Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->SetBackgroundColor(Engine::Color::FromRGBA8(0x23, 0x2B, 0x3F));
  cameraObject->AddComponent<MatchWidth>()->sceneWidth = 22;

  Engine::GameObject* gridObject = Engine::GameObject::Create("Grid");
  auto* grid = gridObject->AddComponent<Engine::Grid>();

  Engine::GameObject* managerObject = Engine::GameObject::Create("Level Manager");
  auto* manager = managerObject->AddComponent<Managers::LevelManager>();
  manager->m_grid = grid;
  std::vector<std::string> tileProblems;
  manager->m_mapTiles =
      Data::LevelTiles::FromFolder(Engine::Resources::ContentRoot() / "Tiles", &tileProblems);
  for (const std::string& problem : tileProblems) Engine::Debug::LogError(problem);
  manager->m_levelPrefabs = LoadLevelPrefabs();
  manager->m_playerPrefab = Engine::Resources::LoadTemplate(kPlayerTemplate);
  manager->m_moneyGoal = assets.moneyGoal;
  manager->m_moneyCollected = assets.moneyCollected;
  manager->m_levelTimeCountdown = assets.levelTimeCountdown;
  manager->m_initialDebtValue = assets.initialDebtValue;
  manager->m_debtRateValue = assets.debtRateValue;
  manager->m_limitDate = assets.limitDate;
  manager->m_debtFormulaValue = assets.debtFormulaValue;
  manager->m_debtFeeType = assets.debtFeeType;
  manager->m_gameOver = assets.gameOver;
  manager->m_levelFinished = assets.levelFinished;
  manager->m_restartLevel = assets.restartLevel;
  manager->m_finishLevel = assets.finishLevel;
  // The level manager's clocks are saved with its persistent object.
  managerObject->AddComponent<Persistence::LevelManagerSurrogate>();
  auto* persistent =
      managerObject->AddComponent<Essentials::Persistence::GameObjects::PersistentGameObject>();
  persistent->SetObjectId("LevelManager");
  persistent->SetPrefabManagerElement(
      Engine::Resources::Load<Essentials::Persistence::Data::PrefabManagerElement>(
          kLevelManagerPrefabElement));
  // Objects of a scene wake once the whole scene is built, with their wiring.

  auto* frame = cameraObject->AddComponent<MapFrame>();
  frame->m_levelManager = manager;
  managerObject->AddComponent<Gameplay::LevelAnalytics>()->m_levelManager = manager;

  // The developer's grid over the maze (F4 shows it): sized from the map once
  // the level is built, walls and dangerous hazards marked, and the A* path from
  // the ball to the nearest contract.
  Engine::GameObject* worldGrid = Engine::GameObject::Create("World Grid");
  worldGrid->AddComponent<RPG::GameWorld::WorldGridsManager>();
  worldGrid->AddComponent<Gameplay::Levels::MazeGrid>()->m_levelManager = manager;

  frame->m_displayBand = BuildGameDisplay(manager);
  BuildLevelTutorial();
  BuildSaveNotice();
}

void RegisterGameScene() {
  RegisterLevelTemplates();
  Engine::SceneManager::RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace Scenes
