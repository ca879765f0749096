#include "game/Gameplay/Contract.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Log/Debug.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Screen.h"

namespace Gameplay {

Contract::Contract(const Contract& other)
    : Component(other),
      m_valueDisplayer(other.m_valueDisplayer),
      m_valueDisplay(other.m_valueDisplay),
      m_simpleContract(other.m_simpleContract),
      m_compoundContract(other.m_compoundContract),
      m_position(other.m_position),
      m_detailDisplay(other.m_detailDisplay),
      m_lifeBar(other.m_lifeBar),
      m_lifeBarBack(other.m_lifeBarBack),
      m_labelRoot(other.m_labelRoot),
      m_lifeBarWidth(other.m_lifeBarWidth) {}

void Contract::RemapReferences(const Engine::CloneMap& map) {
  m_valueDisplayer = map.Remap(m_valueDisplayer);
  m_valueDisplay = map.Remap(m_valueDisplay);
  m_detailDisplay = map.Remap(m_detailDisplay);
  m_lifeBar = map.Remap(m_lifeBar);
  m_lifeBarBack = map.Remap(m_lifeBarBack);
  m_labelRoot = map.Remap(m_labelRoot);
}

void Contract::SetupContract(float timeToUpdate, float initialFee, float interestRate,
                             Data::FeeType type) {
  m_timeToUpdateFee = timeToUpdate;
  m_type = type;
  m_updateCounts = 0;
  m_lastIncrease = 0;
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

float Contract::SecondsLeft() const {
  if (!m_fee) return 0;
  float lived = static_cast<float>(m_updateCounts) * m_timeToUpdateFee + m_timer.ElapsedTime();
  return std::max(0.0f, static_cast<float>(kLifeTicks) * m_timeToUpdateFee - lived);
}

float Contract::LifeLeft() const {
  float life = static_cast<float>(kLifeTicks) * m_timeToUpdateFee;
  return life > 0 ? std::clamp(SecondsLeft() / life, 0.0f, 1.0f) : 0.0f;
}

std::string Contract::ValueText() const {
  return m_fee ? Engine::Culture::Money(m_fee->CurrentFee()) : std::string();
}

std::string Contract::DetailText() const {
  if (!m_fee) return {};
  std::string rate = Engine::Culture::Percent(m_fee->InterestRate());
  if (m_lastIncrease <= 0) return rate + " ao dia";
  return rate + "  +" + Engine::Culture::Amount(m_lastIncrease);
}

float Contract::LegibleScale(float fontUnits, float pixelsPerUnit, float pixelRatio, float share) {
  if (!(fontUnits > 0) || !(pixelsPerUnit > 0) || !(pixelRatio > 0) || !(share > 0)) return 1;
  float points = fontUnits * share * pixelsPerUnit / pixelRatio;
  return std::max(1.0f, kLegiblePoints / points);
}

namespace {
const Engine::Color kGrowing = Engine::Color::FromRGBA8(0x2E, 0x9E, 0x5B);
const Engine::Color kHolding = Engine::Color::FromRGBA8(0xE8, 0x7D, 0x1E);
const Engine::Color kLastTick = Engine::Color::FromRGBA8(0xD7, 0x26, 0x3D);
constexpr float kPopSeconds = 0.35f;
// Half the label's height in the label's own units (the bubble's).
constexpr float kLabelHalfHeight = 0.5f;
}  // namespace

void Contract::Start() {
  if (m_valueDisplay) m_valueDisplay->SetSortingOrder(12);
  if (m_detailDisplay) m_detailDisplay->SetSortingOrder(12);
  if (m_labelRoot) m_labelHeight = m_labelRoot->LocalPosition().y;
  if (!m_fee) return;
  // The value shows from the start: a pupil judges a contract before it grows.
  if (m_valueDisplay) m_valueDisplay->SetText(ValueText());
  if (m_detailDisplay) m_detailDisplay->SetText(DetailText());
  ShowLife();
  KeepLegible();
}

void Contract::ShowLife() {
  float left = LifeLeft();
  bool lastTick = m_updateCounts >= kLifeTicks - 1;
  if (m_lifeBar) {
    Engine::Transform* t = m_lifeBar->transform();
    // The bar shrinks towards its left end.
    t->SetLocalScale({left, 1, 1});
    Engine::Vector3 p = t->LocalPosition();
    p.x = -m_lifeBarWidth * (1 - left) / 2;
    t->SetLocalPosition(p);
    m_lifeBar->SetColor(lastTick                                  ? kLastTick
                        : m_updateCounts >= kContractGrowingTicks ? kHolding
                                                                  : kGrowing);
  }
  // In its last tick the contract blinks, faster towards the end.
  if (auto* picture = GetComponent<Engine::SpriteRenderer>()) {
    Engine::Color c = picture->GetColor();
    float a = 1;
    if (lastTick) {
      float phase = m_timer.ElapsedTime() * (2.0f + m_timer.ElapsedTime());
      a = 0.35f + 0.65f * (0.5f + 0.5f * std::cos(phase * 6.2831853f));
    }
    if (c.a != a) {
      c.a = a;
      picture->SetColor(c);
    }
  }
}

void Contract::KeepLegible() {
  if (!m_labelRoot) return;
  float scale = 1;
  if (Engine::Camera* camera = Engine::Camera::Main()) {
    float ortho = camera->OrthographicSize();
    float pixelsPerUnit =
        ortho > 0 ? static_cast<float>(Engine::Screen::Height()) / (2 * ortho) : 0;
    const float ratio = Engine::Screen::PixelRatio();
    auto units = [](const Engine::TextRenderer* t) {
      return t ? t->FontSize() * t->UnitsPerPixel() : 0.0f;
    };
    scale = std::max(LegibleScale(units(m_valueDisplay), pixelsPerUnit, ratio, kDigitHeight),
                     LegibleScale(units(m_detailDisplay), pixelsPerUnit, ratio));
  }
  // A new value pops out, rises a little and settles.
  float sincePop = Engine::Time::GameTime() - m_popStart;
  float rise = 0;
  if (m_popStart >= 0 && sincePop >= 0 && sincePop < kPopSeconds) {
    float t = sincePop / kPopSeconds;
    scale *= 1 + 0.25f * (1 - t);
    rise = m_position * std::sin(t * 3.1415927f);
  }
  if (scale == m_shownScale && rise == m_shownRise) return;
  m_shownScale = scale;
  m_shownRise = rise;
  m_labelRoot->SetLocalScale({scale, scale, 1});
  // Grown, the bubble keeps its tail where it was: it grows upwards, off the
  // contract.
  Engine::Vector3 p = m_labelRoot->LocalPosition();
  p.y = m_labelHeight + kLabelHalfHeight * (scale - 1) + rise;
  m_labelRoot->SetLocalPosition(p);
}

void Contract::Update() {
  if (!m_fee) return;
  if (m_timer.ElapsedTime() >= m_timeToUpdateFee) {
    int n = m_updateCounts;
    if (n < kContractGrowingTicks) {
      float before = m_fee->CurrentFee();
      m_fee->UpdateFee();
      m_lastIncrease = m_fee->CurrentFee() - before;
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
  ShowLife();
  KeepLegible();
}

void Contract::DisplayValue() {
  if (!m_valueDisplay || !m_fee) return;
  m_valueDisplay->SetText(ValueText());
  if (m_detailDisplay) m_detailDisplay->SetText(DetailText());
  m_popStart = Engine::Time::GameTime();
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
