#pragma once
// A circle collider of `Radius` before the transform's scale (the larger of its
// x and y), centred on the object plus its offset.

#include "engine/Physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
  JUROS_COMPONENT(CircleCollider2D)

 public:
  float Radius() const { return m_radius; }
  // Must be finite and greater than 0 (std::invalid_argument).
  void SetRadius(float radius);

 protected:
  ColliderId CreateShape(PhysicsWorld2D& world, BodyId body, Vector2 center, float angle,
                         Vector2 scale, const ColliderDef2D& def) override;

 private:
  float m_radius = 0.5f;
};

}  // namespace Engine
