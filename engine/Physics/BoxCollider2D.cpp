#include "engine/Physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Physics/PhysicsWorld2D.h"

namespace Engine {

namespace {
// A transform scaled to 0 (a shrinking animation) leaves a sliver, not an error.
constexpr float kMinSize = 1e-4f;
}  // namespace

void BoxCollider2D::SetSize(Vector2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || !(size.x > 0) || !(size.y > 0))
    throw std::invalid_argument("box collider size must be finite and greater than 0");
  m_size = size;
  Rebuild();
}

ColliderId BoxCollider2D::CreateShape(PhysicsWorld2D& world, BodyId body, Vector2 center,
                                      float angle, Vector2 scale, const ColliderDef2D& def) {
  BoxShape2D shape;
  shape.size = {std::max(m_size.x * scale.x, kMinSize), std::max(m_size.y * scale.y, kMinSize)};
  shape.offset = center;
  shape.angle = angle;
  return world.CreateBoxCollider(body, shape, def);
}

}  // namespace Engine
