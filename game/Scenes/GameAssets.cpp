/*
 * Collects the shared value and event objects into one set, built on the first GameAssets::Get and
 * returned unchanged afterwards. Values and events live in the resources under "SharedData/", so
 * code that loads the same path there meets the same objects.
 */
#include "game/Scenes/GameAssets.h"

#include "engine/Core/Resources.h"

namespace Scenes {
namespace {
template <class T>
std::shared_ptr<T> Asset(const std::string& name) {
  std::string path = "SharedData/" + name;
  // An object already registered under the path is reused; a new one would cut off whoever holds
  // the first.
  if (auto found = Engine::Resources::Load<T>(path)) return found;
  auto made = std::make_shared<T>();
  made->SetName(name);
  Engine::Resources::RegisterAsset(path, made);
  // Loaded back instead of returning `made`, so the first caller gets what the resources hand out,
  // as later ones do.
  return Engine::Resources::Load<T>(path);
}
}  // namespace

const GameAssets& GameAssets::Get() {
  // Initialised once; the set then holds its shared pointers until the program ends.
  static const GameAssets s_assets = [] {
    GameAssets a;
    a.moneyCollected = Asset<SharedData::Values::FloatValue>("Money Collected");
    a.moneyGoal = Asset<SharedData::Values::FloatValue>("Money Goal");
    a.levelTimeCountdown = Asset<SharedData::Values::IntValue>("Level Time Countdown");
    a.initialDebtValue = Asset<SharedData::Values::FloatValue>("Initial Debt Value");
    a.debtRateValue = Asset<SharedData::Values::FloatValue>("Debt Rate Value");
    a.limitDate = Asset<SharedData::Values::IntValue>("Limit Date");
    a.debtFormulaValue = Asset<SharedData::Values::StringValue>("Debt Formula Value");
    a.debtFeeType = Asset<SharedData::Values::StringValue>("Debt Fee Type");
    a.gameOver = Asset<SharedData::Events::Event>("Game Over");
    a.levelFinished = Asset<SharedData::Events::ContractListEvent>("Level Finished");
    a.restartLevel = Asset<SharedData::Events::Event>("Restart Level");
    a.finishLevel = Asset<SharedData::Events::Event>("Finish Level");
    return a;
  }();
  return s_assets;
}

}  // namespace Scenes
