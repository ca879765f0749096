#pragma once
// The scene side of 2D physics: the one world that Rigidbody2D and the collider
// components live in, stepped by the frame loop. Each physics step it
//   1. moves bodies whose transforms code has moved since the last step,
//   2. steps the world by the fixed step,
//   3. writes the moving bodies back into their transforms,
//   4. reports the contacts: OnTriggerEnter2D / OnTriggerExit2D (and the
//      collision pair) on every component of both objects, and of the objects of
//      their rigid bodies when those are other objects. As in the usual 2D
//      engine, components receive them even while disabled, so a contact can
//      switch a behaviour on.
// It registers itself with the frame loop on first use.

#include <vector>

#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld2D.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

class Physics2D final : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 100;

  static Physics2D& Instance();
  static PhysicsWorld2D& PhysicsWorld() { return Instance().m_world; }
  static Vector2 Gravity() { return PhysicsWorld().Gravity(); }
  static void SetGravity(Vector2 gravity) { PhysicsWorld().SetGravity(gravity); }

  void PhysicsStep(float fixedDelta) override;
  void Reset() override;

  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  Physics2D();
  ~Physics2D() override = default;
  void Register(Rigidbody2D* body);
  void Unregister(Rigidbody2D* body);
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  bool IsRegistered(const Collider2D* collider) const;
  void Deliver(const ContactEvent2D& e);

  PhysicsWorld2D m_world;
  std::vector<Rigidbody2D*> m_rigidbodies;
  std::vector<Collider2D*> m_colliders;
};

}  // namespace Engine
