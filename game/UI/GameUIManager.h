#pragma once
// Shows the won panel, with one row per collected contract, and the lost panel.

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/Label.h"
#include "game/SharedData/Events/Event.h"
#include "game/SharedData/Events/Events.h"
#include "game/SharedData/Values/Values.h"

class GameUIManager : public Engine::Component {
  JUROS_COMPONENT(GameUIManager)
 public:
  Engine::GameObject* m_gameOverObject = nullptr;
  Engine::GameObject* m_levelFinishedObject = nullptr;
  Engine::Label* m_finishText = nullptr;
  Engine::GameObject* m_contractsList = nullptr;
  Engine::Ref<Engine::GameObject> m_contractsPrefab;
  std::shared_ptr<SharedData::Values::FloatValue> m_moneyCollected;
  std::shared_ptr<SharedData::Values::IntValue> m_levelTimeCountdown;
  std::shared_ptr<SharedData::Events::Event> m_gameOverEvent;
  std::shared_ptr<SharedData::Events::ContractListEvent> m_levelFinishedEvent;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // The title of a row: "Simples A", "Composto B", ... (the letters go on past Z).
  static std::string RowTitle(Data::FeeType type, int counter);
  // "1 dia", "0 dias", "10 dias".
  static std::string DaysText(int days);

 private:
  void OnLevelFinished(std::vector<Gameplay::ContractRecord> contracts);
  void OnGameOver();
};
