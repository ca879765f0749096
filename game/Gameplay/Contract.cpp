#include "game/Gameplay/Contract.h"

#include <fmt/format.h>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "engine/Tween/Tweens.h"

namespace Gameplay {

Contract::Contract(const Contract& other)
    : Component(other),
      m_valueDisplayer(other.m_valueDisplayer),
      m_valueDisplay(other.m_valueDisplay),
      m_simpleContract(other.m_simpleContract),
      m_compoundContract(other.m_compoundContract),
      m_position(other.m_position) {}

void Contract::RemapReferences(const Engine::CloneMap& map) {
  m_valueDisplayer = map.Remap(m_valueDisplayer);
  m_valueDisplay = map.Remap(m_valueDisplay);
}

void Contract::SetupContract(float timeToUpdate, float initialFee, float interestRate,
                             Data::FeeType type) {
  m_timeToUpdateFee = timeToUpdate;
  m_type = type;
  m_updateCounts = 0;
  auto* picture = GetComponent<Engine::SpriteRenderer>();
  if (type == Data::FeeType::Compound) {
    m_fee = std::make_shared<Fees::CompoundFee>(initialFee, interestRate);
    if (picture) picture->SetSprite(m_compoundContract);
  } else {
    m_fee = std::make_shared<Fees::SimpleFee>(initialFee, interestRate);
    if (picture) picture->SetSprite(m_simpleContract);
  }
  m_timer = Data::Timer();
}

namespace {
// A tween of a renderer's opacity, targeted at the renderer so that it dies with it.
template <class R>
Engine::Tween FadeAlpha(R* r, float alpha, float duration) {
  return Engine::Tweens::To([r] { return r->GetColor().a; },
                            [r](float a) {
                              Engine::Color c = r->GetColor();
                              c.a = a;
                              r->SetColor(c);
                            },
                            alpha, duration)
      .SetTarget(r);
}
}  // namespace

void Contract::FadeLabel(float alpha, float duration) {
  if (m_valueDisplayer) FadeAlpha(m_valueDisplayer, alpha, duration);
  if (m_valueDisplay) FadeAlpha(m_valueDisplay, alpha, duration);
}

void Contract::Start() {
  // On unscaled time: a level paused from its first frame (a tutorial step)
  // must not show the label's empty pill until it resumes.
  if (m_valueDisplayer) FadeAlpha(m_valueDisplayer, 0.0f, 0.1f).SetUpdate(true);
  if (m_valueDisplay) FadeAlpha(m_valueDisplay, 0.0f, 0.1f).SetUpdate(true);
  if (m_valueDisplay) m_valueDisplay->SetSortingOrder(12);
}

void Contract::Update() {
  if (!m_fee) return;
  if (m_timer.ElapsedTime() < m_timeToUpdateFee) return;
  int n = m_updateCounts;
  if (n < kContractGrowingTicks) {
    m_fee->UpdateFee();
    m_fee->SetDaysIncreasing(n);
    DisplayValue();
  }
  if (n >= 12) {
    ContractExpired.Invoke(this);
    Engine::Object::Destroy(gameObject());
  }
  m_timer.Reset();
  ++m_updateCounts;
  Engine::Debug::Log(fmt::format("Update Counts: {}", m_updateCounts));
}

void Contract::DisplayValue() {
  if (!m_valueDisplay || !m_fee) return;
  Engine::Transform* label = m_valueDisplay->transform();
  float h = label->LocalPosition().y;
  m_valueDisplay->SetText(Engine::Culture::Money(m_fee->CurrentFee()));
  if (sequence.IsActive()) sequence.Kill();
  Engine::Tweens::KillTweensOf(m_valueDisplay);
  if (m_valueDisplayer) Engine::Tweens::KillTweensOf(m_valueDisplayer);

  auto moveTo = [label](float y, float duration) {
    return Engine::Tweens::To([label] { return label->LocalPosition().y; },
                              [label](float v) {
                                Engine::Vector3 p = label->LocalPosition();
                                p.y = v;
                                label->SetLocalPosition(p);
                              },
                              y, duration)
        .SetTarget(label);
  };
  sequence = Engine::Tweens::NewSequence();
  sequence.Append(moveTo(h + m_position, 0.5f));
  sequence.Join(FadeAlpha(m_valueDisplay, 1.0f, 0.5f));
  if (m_valueDisplayer) sequence.Join(FadeAlpha(m_valueDisplayer, 1.0f, 0.5f));
  sequence.AppendInterval(1.0f);
  sequence.Append(moveTo(h, 0.5f));
  sequence.Join(FadeAlpha(m_valueDisplay, 0.0f, 0.5f));
  if (m_valueDisplayer) sequence.Join(FadeAlpha(m_valueDisplayer, 0.0f, 0.5f));
}

void Contract::OnTriggerEnter2D(Engine::Collider2D*) {
  if (!m_fee) {
    Engine::Debug::LogError("Trying to Pickup a contract without setting it!");
    return;
  }
  ContractCollected.Invoke(this);
  AnimatePickup();
}

void Contract::AnimatePickup() {
  if (sequence.IsActive()) sequence.Kill();
  Engine::Object::Destroy(gameObject());
}

void Contract::OnDestroy() {
  // The label's own tweens die with it; the sequence holding them is ours.
  if (sequence.IsActive()) sequence.Kill();
}

}  // namespace Gameplay
