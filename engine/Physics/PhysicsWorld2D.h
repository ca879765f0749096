#pragma once
// The 2D physics server: rigid bodies and their colliders in one Box2D world,
// reached through handles. Scene components (Rigidbody2D, the colliders) hold
// handles and keep their user data pointers in the bodies and colliders, so a
// contact can be traced back to them.
//
// Time: the caller steps the world by a fixed step of its choosing. Contacts:
// Box2D reports them while it steps, when the world must not be changed, so
// they are only counted and queued then; after the step the queued enters and
// exits go to the ContactEvents() subscribers, who may create, move, disable and
// destroy freely. Contacts that end outside a step (a collider disabled or
// destroyed) are reported after the next step.
//
// Caller errors (a stale handle, a negative size, a non-finite number) throw
// std::invalid_argument and leave the world unchanged.

#include <cstddef>
#include <memory>

#include "engine/Core/CallbackList.h"
#include "engine/Math/Math.h"
#include "engine/Physics/BodyDef2D.h"
#include "engine/Physics/BodyId.h"
#include "engine/Physics/ColliderDef2D.h"
#include "engine/Physics/ColliderId.h"
#include "engine/Physics/ColliderShapes2D.h"
#include "engine/Physics/ContactEvent2D.h"

class b2World;

namespace Engine {

class PhysicsWorld2D {
 public:
  explicit PhysicsWorld2D(Vector2 gravity = {0, -9.81f});
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  Vector2 Gravity() const;
  void SetGravity(Vector2 gravity);
  int VelocityIterations() const { return m_velocityIterations; }
  int PositionIterations() const { return m_positionIterations; }
  void SetIterations(int velocityIterations, int positionIterations);

  // Advances the world by `deltaTime` seconds (> 0), then reports the contacts.
  // Throws std::logic_error when called from a contact subscriber.
  void Step(float deltaTime);
  // Advances without reporting: the caller reports with DispatchContacts after
  // it has done what must come first (scene transforms follow the bodies).
  void Simulate(float deltaTime);
  // Reports the queued contacts now; Step does this itself.
  void DispatchContacts();
  // Subscribers get every enter and exit whose two colliders still exist.
  // An exception thrown by one is logged and the others still run.
  CallbackList<void(const ContactEvent2D&)>& ContactEvents() { return m_contactEvents; }

  // Destroys every body and collider and drops the queued reports. Handles
  // given out before stay stale: they never reach a later body.
  void Clear();

  // --- bodies ---
  BodyId CreateBody(const BodyDef2D& def = {});
  // Destroys the body and its colliders. A null or stale handle is ignored.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  std::size_t BodyCount() const;

  RigidbodyType2D BodyType(BodyId body) const;
  void SetBodyType(BodyId body, RigidbodyType2D type);
  bool IsBodyEnabled(BodyId body) const;
  // A disabled body takes no part in the simulation; its contacts end.
  void SetBodyEnabled(BodyId body, bool enabled);
  void* BodyUserData(BodyId body) const;
  void SetBodyUserData(BodyId body, void* userData);

  Vector2 Position(BodyId body) const;
  float Rotation(BodyId body) const;  // degrees
  // Moves the body there at once, without sweeping through what lies between.
  void SetPosition(BodyId body, Vector2 position);
  void SetRotation(BodyId body, float degrees);
  Vector2 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vector2 velocity);
  float AngularVelocity(BodyId body) const;  // degrees per second
  void SetAngularVelocity(BodyId body, float degreesPerSecond);

  // A continuous force at the centre of mass, applied over the next step and
  // then cleared: call it every step to keep pushing.
  void AddForce(BodyId body, Vector2 force);
  // A change of momentum at once.
  void AddImpulse(BodyId body, Vector2 impulse);

  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  float LinearDrag(BodyId body) const;
  void SetLinearDrag(BodyId body, float drag);
  float AngularDrag(BodyId body) const;
  void SetAngularDrag(BodyId body, float drag);
  float GravityScale(BodyId body) const;
  void SetGravityScale(BodyId body, float scale);
  bool FreezeRotation(BodyId body) const;
  void SetFreezeRotation(BodyId body, bool freeze);
  bool IsAwake(BodyId body) const;

  // --- colliders ---
  ColliderId CreateBoxCollider(BodyId body, const BoxShape2D& shape, const ColliderDef2D& def = {});
  ColliderId CreateCircleCollider(BodyId body, const CircleShape2D& shape,
                                  const ColliderDef2D& def = {});
  // Every cell becomes solid (or part of the trigger); cells are merged into few
  // boxes. An empty cell list makes a collider with no shape.
  ColliderId CreateTilemapCollider(BodyId body, const TilemapShape2D& shape,
                                   const ColliderDef2D& def = {});
  // A null or stale handle is ignored.
  void DestroyCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  std::size_t ColliderCount() const;

  // Replace the shape, keeping the other settings and the enabled state.
  void SetBoxShape(ColliderId collider, const BoxShape2D& shape);
  void SetCircleShape(ColliderId collider, const CircleShape2D& shape);
  void SetTilemapShape(ColliderId collider, const TilemapShape2D& shape);

  BodyId ColliderBody(ColliderId collider) const;
  bool IsColliderEnabled(ColliderId collider) const;
  // A disabled collider touches nothing; its contacts end (and exits are
  // reported). Enabling it again reports enters for what it overlaps then.
  void SetColliderEnabled(ColliderId collider, bool enabled);
  bool IsTrigger(ColliderId collider) const;
  void SetTrigger(ColliderId collider, bool isTrigger);
  void* ColliderUserData(ColliderId collider) const;
  void SetColliderUserData(ColliderId collider, void* userData);
  // Number of physics shapes behind the collider (one for a box or circle).
  std::size_t ShapeCount(ColliderId collider) const;

  // Whether the collider, when enabled, contains `point`.
  bool ContainsPoint(ColliderId collider, Vector2 point) const;
  // The enabled colliders that contain `point`.
  std::size_t OverlapPoint(Vector2 point, ColliderId* results, std::size_t capacity) const;

  // The Box2D world behind the server, to read only: benchmarks copy its bodies
  // into a world of their own to compare with Box2D alone.
  const b2World& NativeWorld() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  CallbackList<void(const ContactEvent2D&)> m_contactEvents;
  int m_velocityIterations = 8;
  int m_positionIterations = 3;
};

}  // namespace Engine
