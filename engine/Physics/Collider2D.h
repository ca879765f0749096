#pragma once
// Base of the 2D collider components. A collider belongs to the Rigidbody2D on
// its object or the nearest one above it; without one it gets a static body of
// its own that follows its transform. Enabling and disabling the component (or
// its object) switches the collider on and off, and the contacts it had end.
// Shapes are scaled by the transform's scale when they are built.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Physics/BodyId.h"
#include "engine/Physics/ColliderDef2D.h"
#include "engine/Physics/ColliderId.h"

namespace Engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool IsTrigger() const { return m_def.isTrigger; }
  void SetIsTrigger(bool isTrigger);
  Vector2 Offset() const { return m_offset; }
  void SetOffset(Vector2 offset);
  float Friction() const { return m_def.friction; }
  float Bounciness() const { return m_def.bounciness; }
  float Density() const { return m_def.density; }
  // Material settings apply when the shape is next built (at once when it exists).
  void SetMaterial(float friction, float bounciness, float density = 1);

  // The body this collider belongs to, or null when it has a static body of its own.
  Rigidbody2D* AttachedRigidbody() const { return m_rigidbody.Get(); }
  ColliderId Collider() const { return m_collider; }
  BodyId Body() const;
  bool OverlapPoint(Vector2 point) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Makes the physics collider on `body`, with the shape placed at `center`
  // (in the body's frame, the offset already included), turned by `angle`
  // degrees and scaled by `scale`.
  virtual ColliderId CreateShape(PhysicsWorld2D& world, BodyId body, Vector2 center, float angle,
                                 Vector2 scale, const ColliderDef2D& def) = 0;
  // A shape setting changed: build the collider again if it exists.
  void Rebuild();
  bool HasCollider() const;

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  void Attach();
  void Detach();
  void FollowTransform();  // own static body → transform

  ColliderDef2D m_def;
  Vector2 m_offset;
  ColliderId m_collider;
  BodyId m_ownBody;
  Ref<Rigidbody2D> m_rigidbody;
  bool m_registered = false;
  Vector2 m_syncedPosition;
  float m_syncedRotation = 0;
  // The angle of the last world rotation read, worked out once per rotation.
  Quaternion m_angleOf;
  float m_angle = 0;
  bool m_angleKnown = false;
  // The transform's change serial when the body last followed it.
  std::uint64_t m_followedAt = 0;
  bool m_followed = false;
};

}  // namespace Engine
