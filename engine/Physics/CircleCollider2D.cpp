#include "engine/Physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Physics/PhysicsWorld2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius) || !(radius > 0))
    throw std::invalid_argument("circle collider radius must be finite and greater than 0");
  m_radius = radius;
  Rebuild();
}

ColliderId CircleCollider2D::CreateShape(PhysicsWorld2D& world, BodyId body, Vector2 center, float,
                                         Vector2 scale, const ColliderDef2D& def) {
  CircleShape2D shape;
  shape.radius = std::max(m_radius * std::max(scale.x, scale.y), 1e-4f);
  shape.offset = center;
  return world.CreateCircleCollider(body, shape, def);
}

}  // namespace Engine
