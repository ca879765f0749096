#pragma once
// A bar that fills day by day and changes colour on the day the debt starts to grow.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/SharedData/Values/Values.h"

namespace Managers {
class LevelManager;
}

namespace UI {

class DaysBar : public Engine::Component {
  JUROS_COMPONENT(DaysBar)
 public:
  Engine::Image* m_progressBar = nullptr;
  Engine::Color m_initialColor{0.35f, 0.75f, 0.45f, 1};
  Engine::Color m_debtIncreasingColor{0.9f, 0.35f, 0.3f, 1};
  Managers::LevelManager* m_levelManager = nullptr;
  std::shared_ptr<SharedData::Values::IntValue> m_levelTimeCountdown;
  // A mark at the due day that does not depend on colour (a notch and a line
  // across the bar), a child of the bar's rectangle; hidden when the debt never grows.
  Engine::RectTransform* m_dueDayMark = nullptr;
  Engine::Vector2 m_dueDayMarkOffset{0, 0};

  // Fill amount and whether the debt grows, for day `day` of a level.
  static float FillFor(int day, float limitTime, float tickValue);
  static bool DebtGrowing(int day, float timeToIncrease, float tickValue);
  // Where the due day lies along the bar (0..1), or -1 when it is not on it.
  static float DueDayPlace(float limitTime, float timeToIncrease, float tickValue);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void UpdateProgressBar(int timePassed);
  void PlaceDueDayMark(float place);
  float m_markPlace = -2;  // where the mark was put last
};

}  // namespace UI
