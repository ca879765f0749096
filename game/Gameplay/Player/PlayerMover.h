#pragma once
// Pushes the ball's body in the received direction each physics step, caps its
// speed and turns the ball pictures as it rolls.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/SpriteRenderer.h"

namespace Gameplay::Player {

class PlayerMover : public Engine::Component {
  JUROS_COMPONENT(PlayerMover)
 public:
  float MAXSpeedMagnitude() const { return maxSpeedMagnitude; }
  void SetMAXSpeedMagnitude(float v) { maxSpeedMagnitude = v; }
  float MovementForce() const { return movementForce; }
  void SetMovementForce(float v) { movementForce = v; }

  void MovementDirection(Engine::Vector2 direction) { m_movementDirection = direction; }
  Engine::Vector2 CurrentDirection() const { return m_movementDirection; }
  void StopMovement();

  float maxSpeedMagnitude = 10;
  float movementForce = 2;
  std::vector<Engine::SpriteRenderer*> m_ballSprites;
  float m_rollMultiplier = 0.7f;

  void RemapReferences(const Engine::CloneMap& map) override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  Engine::Rigidbody2D* m_rb = nullptr;
  Engine::Vector2 m_movementDirection;
};

}  // namespace Gameplay::Player
