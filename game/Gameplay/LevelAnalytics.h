#pragma once
// Tells the analytics client about the level of its scene: started, won or
// lost, with the level (1 for the first), the seconds played and the money
// collected against the debt.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Gameplay/ContractRecord.h"

namespace Managers {
class LevelManager;
}

namespace Gameplay {

class LevelAnalytics : public Engine::Component {
 public:
  Engine::Ref<Managers::LevelManager> m_levelManager;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnWon(std::vector<ContractRecord> contracts);
  void OnLost();
  void Record(const char* event, int contracts);
  bool m_subscribed = false;
};

}  // namespace Gameplay
