#include "engine/Physics/Rigidbody2D.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Physics2D.h"

namespace Engine {

namespace {
void RequireFinite(float v, const char* what) {
  if (!std::isfinite(v)) throw std::invalid_argument(what);
}
void RequireFinite(Vector2 v, const char* what) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) throw std::invalid_argument(what);
}
}  // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Component(other), m_def(other.m_def) {
  m_def.userData = nullptr;
}

Rigidbody2D::~Rigidbody2D() {
  if (!m_registered) return;
  PhysicsWorld2D& world = Physics2D::PhysicsWorld();
  world.DestroyBody(m_body);
  m_body = {};
  Physics2D::Instance().Unregister(this);
}

bool Rigidbody2D::HasBody() const {
  return !m_body.IsNull() && Physics2D::PhysicsWorld().IsValid(m_body);
}

Vector2 Rigidbody2D::TransformPosition() const {
  const Vector3 p = transform()->Position();
  return {p.x, p.y};
}

float Rigidbody2D::TransformRotation() const {
  return transform()->EulerAngles().z;
}

void Rigidbody2D::CreateBody() {
  BodyDef2D def = m_def;
  def.position = TransformPosition();
  def.rotation = TransformRotation();
  def.enabled = false;  // OnEnable switches it on
  def.userData = this;
  m_body = Physics2D::PhysicsWorld().CreateBody(def);
  m_syncedPosition = def.position;
  m_syncedRotation = def.rotation;
  m_bodyRotation = Physics2D::PhysicsWorld().Rotation(m_body);
}

void Rigidbody2D::Awake() {
  Physics2D& physics = Physics2D::Instance();
  if (!m_registered) {
    physics.Register(this);
    m_registered = true;
  }
  if (!HasBody()) CreateBody();
  // Colliders that woke before this body made static bodies of their own:
  // they belong to this body now.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) {
    if (!c->HasCollider() || c->AttachedRigidbody() == this) continue;
    if (c->gameObject()->GetComponentInParent<Rigidbody2D>() != this) continue;
    c->Detach();
    c->Attach();
  }
}

void Rigidbody2D::OnEnable() {
  if (!HasBody()) return;
  PushTransform();  // the object may have moved while it was off
  Physics2D::PhysicsWorld().SetBodyEnabled(m_body, true);
}

void Rigidbody2D::OnDisable() {
  if (HasBody()) Physics2D::PhysicsWorld().SetBodyEnabled(m_body, false);
}

void Rigidbody2D::DestroyBody() {
  Physics2D& physics = Physics2D::Instance();
  std::vector<Collider2D*> attached;
  for (Collider2D* c : physics.m_colliders)
    if (c->AttachedRigidbody() == this) attached.push_back(c);
  for (Collider2D* c : attached) c->Detach();
  physics.m_world.DestroyBody(m_body);
  m_body = {};
  // Colliders that stay (only this component goes) fall back to bodies of their own.
  for (Collider2D* c : attached)
    if (!c->gameObject()->IsDestroyRequested() && IsAlive(c)) c->Attach();
}

void Rigidbody2D::OnDestroy() {
  if (!m_registered) return;
  DestroyBody();
  Physics2D::Instance().Unregister(this);
  m_registered = false;
}

void Rigidbody2D::PushTransform() {
  PhysicsWorld2D& world = Physics2D::PhysicsWorld();
  const Vector2 p = TransformPosition();
  const float r = TransformRotation();
  if (!(p == m_syncedPosition)) world.SetPosition(m_body, p);
  if (r != m_syncedRotation) {
    world.SetRotation(m_body, r);
    m_bodyRotation = world.Rotation(m_body);
  }
  m_syncedPosition = p;
  m_syncedRotation = r;
}

void Rigidbody2D::PullTransform() {
  PhysicsWorld2D& world = Physics2D::PhysicsWorld();
  Transform* t = transform();
  const Vector2 p = world.Position(m_body);
  const Vector3 current = t->Position();
  if (p.x != current.x || p.y != current.y) t->SetPosition({p.x, p.y, current.z});
  const float r = world.Rotation(m_body);
  if (r != m_bodyRotation) {
    Vector3 e = t->EulerAngles();
    e.z = r;
    t->SetEulerAngles(e);
    m_bodyRotation = r;
  }
  // Remember the transform as read back, so rounding through parents is not
  // mistaken for a move by code.
  m_syncedPosition = TransformPosition();
  m_syncedRotation = TransformRotation();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  m_def.type = type;
  if (HasBody()) Physics2D::PhysicsWorld().SetBodyType(m_body, type);
}

void Rigidbody2D::SetMass(float mass) {
  if (!std::isfinite(mass) || !(mass > 0))
    throw std::invalid_argument("rigid body mass must be finite and greater than 0");
  m_def.mass = mass;
  if (HasBody()) Physics2D::PhysicsWorld().SetMass(m_body, mass);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0)
    throw std::invalid_argument("rigid body drag must be finite and not negative");
  m_def.linearDrag = drag;
  if (HasBody()) Physics2D::PhysicsWorld().SetLinearDrag(m_body, drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0)
    throw std::invalid_argument("rigid body drag must be finite and not negative");
  m_def.angularDrag = drag;
  if (HasBody()) Physics2D::PhysicsWorld().SetAngularDrag(m_body, drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
  RequireFinite(scale, "gravity scale must be finite");
  m_def.gravityScale = scale;
  if (HasBody()) Physics2D::PhysicsWorld().SetGravityScale(m_body, scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  m_def.freezeRotation = freeze;
  if (HasBody()) Physics2D::PhysicsWorld().SetFreezeRotation(m_body, freeze);
}

Vector2 Rigidbody2D::Velocity() const {
  return HasBody() ? Physics2D::PhysicsWorld().Velocity(m_body) : m_def.velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  RequireFinite(velocity, "rigid body velocity must be finite");
  if (HasBody())
    Physics2D::PhysicsWorld().SetVelocity(m_body, velocity);
  else
    m_def.velocity = velocity;
}

float Rigidbody2D::AngularVelocity() const {
  return HasBody() ? Physics2D::PhysicsWorld().AngularVelocity(m_body) : m_def.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  RequireFinite(degreesPerSecond, "rigid body angular velocity must be finite");
  if (HasBody())
    Physics2D::PhysicsWorld().SetAngularVelocity(m_body, degreesPerSecond);
  else
    m_def.angularVelocity = degreesPerSecond;
}

Vector2 Rigidbody2D::Position() const {
  return HasBody() ? Physics2D::PhysicsWorld().Position(m_body) : TransformPosition();
}

void Rigidbody2D::SetPosition(Vector2 position) {
  RequireFinite(position, "rigid body position must be finite");
  const Vector3 current = transform()->Position();
  transform()->SetPosition({position.x, position.y, current.z});
  if (!HasBody()) return;
  Physics2D::PhysicsWorld().SetPosition(m_body, position);
  m_syncedPosition = TransformPosition();
}

float Rigidbody2D::Rotation() const {
  return HasBody() ? Physics2D::PhysicsWorld().Rotation(m_body) : TransformRotation();
}

void Rigidbody2D::SetRotation(float degrees) {
  RequireFinite(degrees, "rigid body rotation must be finite");
  Vector3 e = transform()->EulerAngles();
  e.z = degrees;
  transform()->SetEulerAngles(e);
  if (!HasBody()) return;
  Physics2D::PhysicsWorld().SetRotation(m_body, degrees);
  m_syncedRotation = TransformRotation();
  m_bodyRotation = Physics2D::PhysicsWorld().Rotation(m_body);
}

bool Rigidbody2D::IsAwake() const {
  return HasBody() && Physics2D::PhysicsWorld().IsAwake(m_body);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  RequireFinite(force, "force must be finite");
  if (!HasBody()) return;  // nothing to push before the body exists
  if (mode == ForceMode2D::Impulse)
    Physics2D::PhysicsWorld().AddImpulse(m_body, force);
  else
    Physics2D::PhysicsWorld().AddForce(m_body, force);
}

}  // namespace Engine
