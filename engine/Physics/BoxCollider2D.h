#pragma once
// A rectangle collider, `Size` wide and high before the transform's scale,
// centred on the object plus its offset.

#include "engine/Physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
  JUROS_COMPONENT(BoxCollider2D)

 public:
  Vector2 Size() const { return m_size; }
  // Components must be finite and greater than 0 (std::invalid_argument).
  void SetSize(Vector2 size);

 protected:
  ColliderId CreateShape(PhysicsWorld2D& world, BodyId body, Vector2 center, float angle,
                         Vector2 scale, const ColliderDef2D& def) override;

 private:
  Vector2 m_size{1, 1};
};

}  // namespace Engine
