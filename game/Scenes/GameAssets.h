#pragma once
// The game's shared value and event assets: one instance each for the whole
// run, found by the scenes that wire them.

#include <memory>

#include "game/SharedData/Events/Event.h"
#include "game/SharedData/Events/Events.h"
#include "game/SharedData/Values/Values.h"

namespace Scenes {

struct GameAssets {
  std::shared_ptr<SharedData::Values::FloatValue> moneyCollected;
  std::shared_ptr<SharedData::Values::FloatValue> moneyGoal;
  std::shared_ptr<SharedData::Values::IntValue> levelTimeCountdown;
  std::shared_ptr<SharedData::Values::FloatValue> initialDebtValue;
  std::shared_ptr<SharedData::Values::FloatValue> debtRateValue;
  std::shared_ptr<SharedData::Values::IntValue> limitDate;
  std::shared_ptr<SharedData::Values::StringValue> debtFormulaValue;
  std::shared_ptr<SharedData::Values::StringValue> debtFeeType;
  std::shared_ptr<SharedData::Events::Event> gameOver;
  std::shared_ptr<SharedData::Events::ContractListEvent> levelFinished;
  std::shared_ptr<SharedData::Events::Event> restartLevel;
  std::shared_ptr<SharedData::Events::Event> finishLevel;

  // The assets, made and registered in the resources on first use.
  static const GameAssets& Get();
};

}  // namespace Scenes
