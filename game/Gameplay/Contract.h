#pragma once
// A debt contract on the map. Its fee grows every few seconds of game time for
// its first ten ticks, each time shown in a small rising label; it expires at
// its 13th tick unless the player touches it first.

#include <memory>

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

  // Template settings.
  Engine::SpriteRenderer* m_valueDisplayer = nullptr;
  Engine::TextRenderer* m_valueDisplay = nullptr;
  std::shared_ptr<Engine::Sprite> m_simpleContract;
  std::shared_ptr<Engine::Sprite> m_compoundContract;
  float m_position = 2.0f;

  void RemapReferences(const Engine::CloneMap& map) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Engine::Collider2D* other) override;
  void OnDestroy() override;

 private:
  void FadeLabel(float alpha, float duration);

  Data::FeeType m_type = Data::FeeType::Simple;
  int m_updateCounts = 0;
  std::shared_ptr<Fees::Fee> m_fee;
  Data::Timer m_timer;
  float m_timeToUpdateFee = 0;
  Engine::Sequence sequence;
};

}  // namespace Gameplay
