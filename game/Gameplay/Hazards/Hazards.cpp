#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Player/PlayerController.h"

namespace Gameplay::Hazards {
namespace {
// The player controller on the entering body's object or its children.
Player::PlayerController* PlayerOf(Engine::Collider2D* other) {
  if (!other || !other->gameObject()) return nullptr;
  Engine::GameObject* go = other->gameObject();
  // A collider may sit on a child object, so the search starts at the object that owns the rigid
  // body when there is one.
  if (auto* body = other->AttachedRigidbody()) go = body->gameObject();
  return go->GetComponentInChildren<Player::PlayerController>();
}
}  // namespace

// ---- spikes ----------------------------------------------------------------

void Spikes::RemapReferences(const Engine::CloneMap& map) {
  m_collider2D = map.Remap(m_collider2D);
  m_renderer = map.Remap(m_renderer);
  m_upperSpike = map.Remap(m_upperSpike);
  m_bottomSpike = map.Remap(m_bottomSpike);
}

void Spikes::Awake() {
  // The copy carries the template's timer and state; a trap starts retracted,
  // its timer from its own creation, whenever in the run it is made.
  m_timer.Reset();
  m_spikesActive = false;
  m_warning = false;
  if (m_collider2D) m_collider2D->SetEnabled(false);
}

void Spikes::Update() {
  if (m_spikesActive && m_timer.ElapsedTime() >= m_activeDuration) {
    Deactivate();
    m_timer.Reset();
  }
  if (m_spikesActive) return;
  if (m_timer.ElapsedTime() >= m_deactivatedDuration) {
    Activate();
    m_timer.Reset();
    return;
  }
  ShowWarning();
}

void Spikes::ShowWarning() {
  float toGo = m_deactivatedDuration - m_timer.ElapsedTime();
  bool warn = toGo <= kWarningSeconds;
  if (warn && !m_warning) ScaleSpikes(kWarningPeek, 0.12f, 1.70158f, true);
  m_warning = warn;
  if (!m_renderer) return;
  Engine::Color c = Engine::Color::White();
  if (warn) {
    // Three blinks of red over the warning.
    float blink = 0.5f + 0.5f * std::cos(toGo / kWarningSeconds * 3 * 6.2831853f);
    c = Engine::Color(1, 1 - 0.75f * blink, 1 - 0.75f * blink, 1);
  }
  if (c != m_renderer->GetColor()) m_renderer->SetColor(c);
}

void Spikes::ScaleSpikes(float y, float duration, float overshoot, bool out) {
  for (Engine::SpriteRenderer* spike : {m_upperSpike, m_bottomSpike}) {
    if (!spike) continue;
    Engine::Transform* t = spike->transform();
    // An unfinished tween would keep writing the same scale against the new one.
    Engine::Tweens::KillTweensOf(t);
    Engine::Tweens::To([t] { return t->LocalScale().y; },
                       [t](float v) {
                         Engine::Vector3 s = t->LocalScale();
                         s.y = v;
                         t->SetLocalScale(s);
                       },
                       y, duration)
        .SetEase(out ? Engine::Ease::OutBack : Engine::Ease::InBack, overshoot)
        .SetTarget(t);
  }
}

void Spikes::Activate() {
  m_warning = false;
  if (m_renderer) m_renderer->SetColor(Engine::Color::White());
  if (m_collider2D) m_collider2D->SetEnabled(true);
  ScaleSpikes(1.0f, 0.175f, 2.5f, true);
  m_spikesActive = true;
}

void Spikes::Deactivate() {
  if (m_collider2D) m_collider2D->SetEnabled(false);
  ScaleSpikes(0.0f, 0.15f, 3.0f, false);
  m_spikesActive = false;
}

void Spikes::OnTriggerEnter2D(Engine::Collider2D* other) {
  if (auto* player = PlayerOf(other)) PlayerSpiked.Invoke(player);
}

// ---- hole ------------------------------------------------------------------

void Hole::OnTriggerEnter2D(Engine::Collider2D* other) {
  if (auto* player = PlayerOf(other)) PlayerWalkedOnHole.Invoke(player);
}

// ---- door ------------------------------------------------------------------

void Wall::RemapReferences(const Engine::CloneMap& map) {
  m_collider2D = map.Remap(m_collider2D);
  m_renderer = map.Remap(m_renderer);
  m_cancela = map.Remap(m_cancela);
}

void Wall::Awake() {
  // As for the spikes: a door starts closed, its timer from its own creation.
  m_timer.Reset();
  m_isActive = false;
  if (m_collider2D) m_collider2D->SetEnabled(true);
}

void Wall::Update() {
  // Mirrors the spikes with the states swapped: the closed time is checked first, and an open time
  // of 0 closes the door again in the same frame.
  if (!m_isActive && m_timer.ElapsedTime() >= m_timeBetweenSpawns) {
    OpenWall();
    m_timer.Reset();
  }
  if (!m_isActive) return;
  if (m_timer.ElapsedTime() >= m_activeDuration) {
    CloseWall();
    m_timer.Reset();
  }
}

void Wall::TurnBar(float degrees) {
  if (!m_cancela) return;
  Engine::Transform* t = m_cancela->transform();
  Engine::Tweens::KillTweensOf(t);
  // The angle about the view axis, as a number, so that the overshoot swings past it.
  float from = t->LocalEulerAngles().z;
  // Brings the angle into -180 to 180, so the bar takes the short way: 350 becomes -10 and closing
  // turns it 10 degrees, not 350.
  if (from > 180.0f) from -= 360.0f;
  t->SetLocalEulerAngles({0, 0, from});
  Engine::Tweens::To([from] { return from; },
                     [t](float z) {
                       t->SetLocalEulerAngles({0, 0, z});
                     },
                     degrees, 0.175f)
      .SetEase(Engine::Ease::OutBack, 1.70158f)
      .SetTarget(t);
}

void Wall::OpenWall() {
  if (m_collider2D) m_collider2D->SetEnabled(false);
  m_isActive = true;
  TurnBar(90.0f);
}

void Wall::CloseWall() {
  if (m_collider2D) m_collider2D->SetEnabled(true);
  m_isActive = false;
  TurnBar(0.0f);
}

}  // namespace Gameplay::Hazards
