#pragma once
// A debt contract on the map. Its fee grows every few seconds of game time for
// its first ten ticks; it expires at its 13th tick unless the player touches it
// first. Its label shows its value all along, with its rate and the last step's
// increase, and a bar below it the time it has left: the bar turns from the
// kind's colour to orange once it stops growing and to red, blinking with the
// contract, in its last tick.

#include <memory>
#include <string>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Tween/Sequence.h"
#include "game/Data/FeeType.h"
#include "game/Data/Timer.h"
#include "game/Fees/Fee.h"
#include "game/Gameplay/ContractRecord.h"

namespace Gameplay {

class Contract : public Engine::Component {
  JUROS_COMPONENT(Contract)
 public:
  // Raised with the contract when the player touches it, and when it expires.
  static inline Engine::CallbackList<void(Contract*)> ContractCollected;
  static inline Engine::CallbackList<void(Contract*)> ContractExpired;

  Contract() = default;
  Contract(const Contract& other);

  void SetupContract(float timeToUpdate, float initialFee, float interestRate, Data::FeeType type);
  void DisplayValue();
  void AnimatePickup();

  Fees::Fee* Fee() const { return m_fee.get(); }
  int UpdateDays() const { return m_updateCounts; }
  Data::FeeType FeeType() const { return m_type; }
  // The contract as the level keeps it once collected.
  ContractRecord Record() const { return {m_type, m_fee, m_updateCounts}; }

  // Ticks from set-up to expiry.
  static constexpr int kLifeTicks = 13;
  // Game seconds until it expires (0 once due), and that as a share of its
  // whole life (1 at set-up).
  float SecondsLeft() const;
  float LifeLeft() const;
  // What the last growth step added (0 before the first).
  float LastIncrease() const { return m_lastIncrease; }
  // The label's texts for the current value: "R$ 85,68" and "30% +19,77".
  std::string ValueText() const;
  std::string DetailText() const;
  // The scale that makes `share` of the em of a text `fontUnits` world units
  // high (the whole em by default) at least kLegiblePoints display points high,
  // on a view of `pixelsPerUnit` output pixels per world unit with `pixelRatio`
  // pixels per point; never below 1. The label is scaled so that the value's
  // digits (kDigitHeight of its em) and the em of the line under it are that
  // high.
  static constexpr float kLegiblePoints = 12.0f;
  static constexpr float kDigitHeight = 0.729f;  // the font's digits, of its em
  static float LegibleScale(float fontUnits, float pixelsPerUnit, float pixelRatio,
                            float share = 1);

  // Template settings.
  Engine::SpriteRenderer* m_valueDisplayer = nullptr;
  Engine::TextRenderer* m_valueDisplay = nullptr;
  std::shared_ptr<Engine::Sprite> m_simpleContract;
  std::shared_ptr<Engine::Sprite> m_compoundContract;
  float m_position = 2.0f;
  // The rate and last increase under the value, the time-left bar over its
  // track, and the label's root (the value's parent), scaled to stay legible.
  Engine::TextRenderer* m_detailDisplay = nullptr;
  Engine::SpriteRenderer* m_lifeBar = nullptr;
  Engine::SpriteRenderer* m_lifeBarBack = nullptr;
  Engine::Transform* m_labelRoot = nullptr;
  float m_lifeBarWidth = 0.8f;

  void RemapReferences(const Engine::CloneMap& map) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Engine::Collider2D* other) override;
  void OnDestroy() override;

 private:
  void ShowLife();
  void KeepLegible();

  Data::FeeType m_type = Data::FeeType::Simple;
  int m_updateCounts = 0;
  std::shared_ptr<Fees::Fee> m_fee;
  Data::Timer m_timer;
  float m_timeToUpdateFee = 0;
  Engine::Sequence sequence;
  float m_lastIncrease = 0;
  float m_shownScale = 0;
  float m_popStart = -1;
  float m_shownRise = 0;
  float m_labelHeight = 0;
};

}  // namespace Gameplay
