#pragma once
// The level's goal at its start: the debt, its rule and rate, the day it starts
// to grow and the last day, one line each. It stands over the maze until the
// pupil tilts, taps or presses a key, and hides while the level is paused (a
// tutorial step or a first-time card is showing) to come back after.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/SharedData/Values/Values.h"

namespace Managers {
class LevelManager;
}

namespace UI {

class GoalCard : public Engine::Component {
  JUROS_COMPONENT(GoalCard)
 public:
  // How far from the first reading a tilt must go to count (g).
  static constexpr float kTiltToDismiss = 0.12f;
  static constexpr float kSettleSeconds = 0.3f;

  Managers::LevelManager* m_levelManager = nullptr;
  Engine::GameObject* m_card = nullptr;
  // The card stands in the half of the maze the ball is not in: `m_area` is
  // the screen below the display's band, `m_band` that band.
  Engine::RectTransform* m_area = nullptr;
  Engine::RectTransform* m_band = nullptr;
  Engine::Label* m_debtLine = nullptr;
  Engine::Label* m_ruleLine = nullptr;
  Engine::Label* m_dueLine = nullptr;
  Engine::Label* m_lastDayLine = nullptr;

  // The four lines for a debt of `initial` growing by `compound` interest of
  // `rate` (a fraction) a day from day `dueDay`, in a level whose last day is `lastDay`.
  struct Lines {
    std::string debt, rule, due, lastDay;
  };
  static Lines LinesFor(float initial, bool compound, float rate, int dueDay, int lastDay);

  bool Dismissed() const { return m_dismissed; }
  void Dismiss();

  void RemapReferences(const Engine::CloneMap& map) override;
  void Update() override;

 private:
  bool Fill();
  void Place();
  // The card's labels with their font sizes at full scale.
  std::vector<std::pair<Engine::Label*, float>> m_fonts;
  bool m_filled = false;
  bool m_dismissed = false;
  bool m_haveBaseline = false;
  Engine::Vector2 m_baseline;
  float m_shownAt = 0;
};

}  // namespace UI
