#pragma once
// What happens in play, told as it happens: a collected contract's amount flies
// from the contract to the money collected, which pulses when it lands; a spike
// hit or a fall in a hole says so in a short notice, with the time it costs,
// and the time lost to hazards adds up for the lost panel. Passive: it listens
// to the contracts' and hazards' events and changes nothing in play.

#include <array>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Tween/Sequence.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace Gameplay {
class Contract;
namespace Player {
class PlayerController;
}
}  // namespace Gameplay

namespace UI {

class LevelFeedback : public Engine::Component {
  JUROS_COMPONENT(LevelFeedback)
 public:
  static constexpr int kFlyingAmounts = 4;
  static constexpr float kFlightSeconds = 0.7f;
  static constexpr float kNoticeSeconds = 2.6f;

  // Scene settings: the canvas the amounts fly over, their labels (kept
  // hidden until used), the money collected they fly to, and the notice.
  Engine::RectTransform* m_canvas = nullptr;
  std::array<Engine::RectTransform*, kFlyingAmounts> m_flyingRects{};
  std::array<Engine::Label*, kFlyingAmounts> m_flyingAmounts{};
  Engine::RectTransform* m_collectedTarget = nullptr;
  Engine::RectTransform* m_notice = nullptr;
  Engine::Label* m_noticeText = nullptr;

  // The reset a hazard costs a player: death flash, respawn wait and the flash
  // after it, in game seconds.
  static float HitCost(const Gameplay::Player::PlayerController* player);
  // "Buraco! De volta ao início (4,7 s perdidos)".
  static std::string HoleNotice(float seconds);
  static std::string SpikesNotice(float seconds);

  int HazardHits() const { return m_hazardHits; }
  float TimeLost() const { return m_timeLost; }
  const std::string& NoticeText() const;

  void RemapReferences(const Engine::CloneMap& map) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnContractCollected(Gameplay::Contract* contract);
  void OnSpiked(Gameplay::Player::PlayerController* player);
  void OnHole(Gameplay::Player::PlayerController* player);
  void ShowNotice(const std::string& text);
  Engine::Vector2 CanvasPointOf(Engine::Vector2 screen);

  std::array<Engine::Sequence, kFlyingAmounts> m_flights;
  int m_nextFlight = 0;
  Engine::Sequence m_noticeShow;
  Engine::Sequence m_pulse;
  int m_hazardHits = 0;
  float m_timeLost = 0;
};

}  // namespace UI
