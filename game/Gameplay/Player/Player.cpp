#include <fmt/format.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Input/TiltEmulator.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Tween/Tweens.h"
#include "game/Gameplay/Player/PlayerAnimation.h"
#include "game/Gameplay/Player/PlayerController.h"

using Engine::Vector2;

// ---- input -------------------------------------------------------------------

Vector2 PlayerInput::DirectionFor(Vector2 reading) const {
  Vector2 v{reading.x * accelerometerSensibility, reading.y * accelerometerSensibility};
  return v.Magnitude() > minimumMagnitudeAccelerometer ? v : Vector2{};
}

Vector2 PlayerInput::OnTheView(Vector2 tilt, float turnDegrees) {
  if (turnDegrees == 0) return tilt;
  const float a = turnDegrees * 3.14159265f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {tilt.x * c - tilt.y * s, tilt.x * s + tilt.y * c};
}

Vector2 PlayerInput::SteerFor(Vector2 reading, Vector2 velocity) {
  Vector2 want =
      Vector2::ClampMagnitude(reading / Engine::TiltEmulator::kMaxTilt, 1.0f) * kSteerSpeed;
  Vector2 push = Vector2::ClampMagnitude((want - velocity) * kSteerGain, kSteerPush);
  // At rest and asked for nothing: nothing, as a level phone sends.
  return push.SqrMagnitude() > 1e-6f ? push : Vector2{};
}

void PlayerInput::Awake() {
  m_body = GetComponent<Engine::Rigidbody2D>();
}

void PlayerInput::Update() {
  if (!m_accelerometerEnabled) {
    if (Engine::Input::AccelerometerAvailable()) {
      m_accelerometerEnabled = true;
      if (!m_accelerometerDebugConected) {
        m_accelerometerDebugConected = true;
        Engine::Debug::Log("Accelerometer detected!");
      }
    } else {
      if (!m_accelerometerDebugNotConected) {
        m_accelerometerDebugNotConected = true;
        Engine::Debug::LogWarning("Accelerometer NOT detected!");
      }
      return;
    }
  }
  Engine::Vector3 reading = Engine::Input::Acceleration();
  accelerometerDirection = {reading.x, reading.y};
  if (debug) {
    Vector2 v = accelerometerDirection * accelerometerSensibility;
    Engine::Debug::Log(fmt::format("accelerometer vector: ({:.6f}, {:.6f}); magnitude: {}", v.x,
                                   v.y, v.Magnitude()));
  }
  // The reading is along the screen's axes: turned into the world's where the
  // camera turns the maze.
  Engine::Camera* camera = Engine::Camera::Main();
  const Vector2 tilt =
      OnTheView(accelerometerDirection, camera ? camera->transform()->EulerAngles().z : 0);
  Vector2 direction = m_body && Engine::Input::AccelerationEmulated()
                          ? SteerFor(tilt, m_body->Velocity())
                          : DirectionFor(tilt);
  if (!SendInputDirection.Empty()) SendInputDirection.Invoke(direction);
}

namespace Gameplay::Player {

// ---- mover -------------------------------------------------------------------

void PlayerMover::RemapReferences(const Engine::CloneMap& map) {
  for (auto*& s : m_ballSprites) s = map.Remap(s);
}

void PlayerMover::Awake() {
  m_rb = GetComponent<Engine::Rigidbody2D>();
}

void PlayerMover::StopMovement() {
  m_movementDirection = {};
  if (m_rb) m_rb->SetVelocity({});
}

void PlayerMover::FixedUpdate() {
  if (!m_rb) return;
  m_rb->AddForce(m_movementDirection * movementForce, Engine::ForceMode2D::Force);
  Vector2 velocity = m_rb->Velocity();
  if (velocity.SqrMagnitude() > maxSpeedMagnitude * maxSpeedMagnitude) {
    velocity = velocity.Normalized() * maxSpeedMagnitude;
    m_rb->SetVelocity(velocity);
  }
  float a = velocity.Magnitude() * m_rollMultiplier;
  if (velocity.x >= 0) a = -a;  // clockwise when rolling right
  for (Engine::SpriteRenderer* ball : m_ballSprites) {
    if (!ball) continue;
    Engine::Transform* t = ball->transform();
    t->SetLocalRotation(t->LocalRotation() * Engine::Quaternion::Euler(0, 0, a));
  }
}

// ---- controller ----------------------------------------------------------------

void PlayerController::Awake() {
  m_input = GetComponent<PlayerInput>();
  m_mover = GetComponent<PlayerMover>();
  EnableMovement();
}

void PlayerController::EnableMovement() {
  if (m_input && m_mover) {
    m_input->SendInputDirection.Remove(Engine::Bind(m_mover, &PlayerMover::MovementDirection));
    m_input->SendInputDirection.Add(Engine::Bind(m_mover, &PlayerMover::MovementDirection));
  }
  m_canMove = true;
}

void PlayerController::DisableMovement() {
  if (m_input && m_mover)
    m_input->SendInputDirection.Remove(Engine::Bind(m_mover, &PlayerMover::MovementDirection));
  if (m_mover) m_mover->StopMovement();
  m_canMove = false;
}

void PlayerController::WaitRespawn(std::function<void()> doWhenComplete) {
  Engine::Ref<Engine::Collider2D> collider =
      gameObject()->GetComponentInChildren<Engine::Collider2D>(true);
  if (collider) collider->SetEnabled(false);
  // Every picture of the player goes (the ball and its shine alike), and only
  // those that were showing come back.
  std::vector<Engine::Ref<Engine::Renderer>> hidden;
  for (Engine::Renderer* r : gameObject()->GetComponentsInChildren<Engine::Renderer>(true)) {
    if (!r->Component::Enabled()) continue;
    r->SetEnabled(false);
    hidden.emplace_back(r);
  }
  if (m_respawn.IsActive()) {
    // A second wait takes over the pictures the first one hid.
    for (auto& r : m_hiddenRenderers)
      if (r) hidden.push_back(r);
    m_respawn.Kill();
  }
  m_hiddenRenderers = hidden;
  m_respawn = Engine::Tweens::NewSequence();
  m_respawn.AppendInterval(respawnTime);
  Engine::Ref<PlayerController> self = this;
  m_respawn.OnComplete([self, collider, hidden, doWhenComplete = std::move(doWhenComplete)] {
    for (const auto& r : hidden)
      if (r) r->SetEnabled(true);
    if (self) self->m_hiddenRenderers.clear();
    if (collider) collider->SetEnabled(true);
    if (doWhenComplete) doWhenComplete();
  });
}

void PlayerController::OnDestroy() {
  if (m_respawn.IsActive()) m_respawn.Kill();
}

}  // namespace Gameplay::Player

// ---- animation -------------------------------------------------------------------

void PlayerAnimation::RunDeathAnimation(Gameplay::Player::PlayerController* playerController,
                                        std::function<void()> doWhenComplete) {
  Engine::Debug::Log("Running Death Anim");
  FlashAnimation(playerController, deathFlashColorAnimation, std::move(doWhenComplete));
}

void PlayerAnimation::RunInvulnerableAnimation(Gameplay::Player::PlayerController* playerController,
                                               std::function<void()> doWhenComplete) {
  Engine::Debug::Log("Running Invulnerable Anim");
  FlashAnimation(playerController, invulnerableFlashColorAnimation, std::move(doWhenComplete));
}

void PlayerAnimation::RestoreColors() {
  for (std::size_t i = 0; i < m_renderers.size(); ++i)
    if (auto* r = m_renderers[i].Get()) r->SetColor(_originalColor[i]);
}

void PlayerAnimation::FlashAnimation(Gameplay::Player::PlayerController* playerController,
                                     Engine::Color color, std::function<void()> doWhenComplete) {
  if (_sequence.IsActive()) _sequence.Kill();  // its kill handler restores the colours
  Engine::GameObject* root = playerController ? playerController->gameObject() : gameObject();
  auto renderers = root->GetComponentsInChildren<Engine::SpriteRenderer>(true);
  Engine::Debug::Log(fmt::format("Renderes Count: {}", renderers.size()));
  m_renderers.clear();
  _originalColor.resize(std::max<std::size_t>(3, renderers.size()), Engine::Color::White());
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    m_renderers.emplace_back(renderers[i]);
    _originalColor[i] = renderers[i]->GetColor();
  }
  auto colorTween = [](Engine::SpriteRenderer* r, Engine::Color to, float duration) {
    Engine::Ref<Engine::SpriteRenderer> ref = r;
    return Engine::Tweens::To([ref] { return ref ? ref->GetColor() : Engine::Color(); },
                              [ref](Engine::Color c) {
                                if (ref) ref->SetColor(c);
                              },
                              to, duration);
  };
  _sequence = Engine::Tweens::NewSequence();
  for (int pass = 0; static_cast<float>(pass) < flashCount; ++pass) {
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      auto t = colorTween(renderers[i], color, flashTime);
      if (i == 0)
        _sequence.Append(t);
      else
        _sequence.Join(t);
    }
    if (renderers.empty()) _sequence.AppendInterval(flashTime);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      auto t = colorTween(renderers[i], _originalColor[i], flashTime);
      if (i == 0)
        _sequence.Append(t);
      else
        _sequence.Join(t);
    }
    if (renderers.empty()) _sequence.AppendInterval(flashTime);
  }
  _sequence.OnComplete([doWhenComplete = std::move(doWhenComplete)] {
    if (doWhenComplete) doWhenComplete();
  });
  Engine::Ref<PlayerAnimation> self = this;
  _sequence.OnKill([self] {
    if (!self) return;
    self->RestoreColors();
  });
}

void PlayerAnimation::OnDestroy() {
  if (_sequence.IsActive()) _sequence.Kill();
}
