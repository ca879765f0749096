#pragma once
// A 2D rigid body on a scene object: the object's transform follows the body
// after each physics step, and a transform moved by code moves the body before
// the next one. Colliders on the object and its children belong to the body.
// Settings made before the body exists (on a template) are kept and applied
// when the object wakes; a copy (Instantiate) has the settings, not the body.

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Physics/BodyDef2D.h"
#include "engine/Physics/BodyId.h"

namespace Engine {

enum class ForceMode2D {
  Force,    // continuous, over the next physics step
  Impulse,  // a change of momentum at once
};

class Rigidbody2D : public Component {
  JUROS_COMPONENT(Rigidbody2D)

 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return m_def.type; }
  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return m_def.type == RigidbodyType2D::Kinematic; }
  float Mass() const { return m_def.mass; }
  void SetMass(float mass);
  float LinearDrag() const { return m_def.linearDrag; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return m_def.angularDrag; }
  void SetAngularDrag(float drag);
  float GravityScale() const { return m_def.gravityScale; }
  void SetGravityScale(float scale);
  bool FreezeRotation() const { return m_def.freezeRotation; }
  void SetFreezeRotation(bool freeze);
  bool ContinuousCollision() const { return m_def.continuous; }
  // Only before the body exists (on a template or before the object wakes).
  void SetContinuousCollision(bool continuous) { m_def.continuous = continuous; }

  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vector2 Position() const;
  void SetPosition(Vector2 position);  // moves the body and the transform at once
  float Rotation() const;              // degrees
  void SetRotation(float degrees);
  bool IsAwake() const;

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  BodyId Body() const { return m_body; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  friend class Collider2D;
  bool HasBody() const;
  void CreateBody();
  void DestroyBody();
  void PushTransform();  // transform moved by code → body
  void PullTransform();  // body → transform
  Vector2 TransformPosition() const;
  float TransformRotation() const;

  BodyDef2D m_def;
  BodyId m_body;
  bool m_registered = false;
  Vector2 m_syncedPosition;  // the transform as physics last left it
  float m_syncedRotation = 0;
  float m_bodyRotation = 0;  // the body's angle as last written to the transform
};

}  // namespace Engine
