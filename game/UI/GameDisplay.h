#pragma once
// The money collected, the money goal and the day, redrawn from their shared
// values whenever they are written, and what the debt's last growth added.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/UI/Label.h"
#include "game/SharedData/Values/Values.h"

class GameDisplay : public Engine::Component {
  JUROS_COMPONENT(GameDisplay)
 public:
  std::shared_ptr<SharedData::Values::FloatValue> m_moneyCollected;
  std::shared_ptr<SharedData::Values::FloatValue> m_moneyGoal;
  std::shared_ptr<SharedData::Values::IntValue> m_levelTimeCountdown;
  Engine::Label* m_moneyCollectedText = nullptr;
  Engine::Label* m_moneyGoalText = nullptr;
  Engine::Label* m_levelTimeCountdownText = nullptr;
  // The last growth of the debt ("+10,00"), beside it; hidden before the first.
  Engine::Label* m_moneyGoalIncreaseText = nullptr;
  Engine::GameObject* m_moneyGoalIncrease = nullptr;

  void UpdateMoneyCollected(float value);
  void UpdateMoneyGoal(float value);
  void UpdateTimeCountdown(int value);

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  float m_shownGoal = 0;
};
