#pragma once
// Shows the won panel and the lost panel. Both hold the same table: the debt's
// own row (C, i, t, M) above one row per collected contract. The won panel
// comes after a short celebration; the lost one says what was collected against
// the debt, how much was missing and how much time the hazards took.

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Tween/Sequence.h"
#include "engine/UI/Label.h"
#include "game/SharedData/Events/Event.h"
#include "game/SharedData/Events/Events.h"
#include "game/SharedData/Values/Values.h"

namespace Managers {
class LevelManager;
}
namespace UI {
class LevelFeedback;
}
namespace Quiz {
class WonPrediction;
}

class GameUIManager : public Engine::Component {
  JUROS_COMPONENT(GameUIManager)
 public:
  static constexpr float kCelebrationSeconds = 1.3f;

  Engine::GameObject* m_gameOverObject = nullptr;
  Engine::GameObject* m_levelFinishedObject = nullptr;
  Engine::Label* m_finishText = nullptr;
  Engine::GameObject* m_contractsList = nullptr;
  Engine::Ref<Engine::GameObject> m_contractsPrefab;
  std::shared_ptr<SharedData::Values::FloatValue> m_moneyCollected;
  std::shared_ptr<SharedData::Values::IntValue> m_levelTimeCountdown;
  std::shared_ptr<SharedData::Events::Event> m_gameOverEvent;
  std::shared_ptr<SharedData::Events::ContractListEvent> m_levelFinishedEvent;
  // The debt's rows and the lost panel's texts and table, the celebration
  // shown before the won panel, and where the debt and the hazards' time are read.
  Engine::GameObject* m_debtRow = nullptr;
  Engine::GameObject* m_lostDebtRow = nullptr;
  Engine::GameObject* m_lostContractsList = nullptr;
  Engine::Label* m_lostText = nullptr;
  Engine::Label* m_lostHazardsText = nullptr;
  Engine::GameObject* m_celebration = nullptr;
  std::shared_ptr<SharedData::Values::FloatValue> m_moneyGoal;
  Managers::LevelManager* m_levelManager = nullptr;
  UI::LevelFeedback* m_feedback = nullptr;
  // The prediction asked over the won panel, about one collected contract.
  Quiz::WonPrediction* m_prediction = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // The title of a row: "Simples A", "Composto B", ... (the letters go on past Z).
  static std::string RowTitle(Data::FeeType type, int counter);
  // "1 dia", "0 dias", "10 dias".
  static std::string DaysText(int days);
  // The growth steps a debt of `initial` at `rate` took to reach `current`.
  static int DebtSteps(float initial, float rate, bool compound, float current);
  // The lost panel's lines: what was collected against the debt, and the time
  // the hazards took ("" when none hit).
  static std::string ShortfallText(float collected, float debt);
  static std::string HazardsText(int hits, float seconds);

 private:
  void OnLevelFinished(std::vector<Gameplay::ContractRecord> contracts);
  void OnGameOver();
  void ShowWonPanel();
  void FillTable(Engine::GameObject* list, Engine::GameObject* debtRow,
                 std::vector<Gameplay::ContractRecord> contracts);
  void FillDebtRow(Engine::GameObject* row);
  Engine::Sequence m_celebrate;
  std::vector<Gameplay::ContractRecord> m_wonContracts;
};
