#include "engine/Physics/Collider2D.h"

#include <cmath>
#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Physics/Rigidbody2D.h"

namespace Engine {

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), m_def(other.m_def), m_offset(other.m_offset) {
  m_def.userData = nullptr;
}

Collider2D::~Collider2D() {
  if (!m_registered) return;
  Detach();
  Physics2D::Instance().Unregister(this);
}

bool Collider2D::HasCollider() const {
  return !m_collider.IsNull() && Physics2D::PhysicsWorld().IsValid(m_collider);
}

BodyId Collider2D::Body() const {
  return HasCollider() ? Physics2D::PhysicsWorld().ColliderBody(m_collider) : BodyId{};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  return HasCollider() && Physics2D::PhysicsWorld().ContainsPoint(m_collider, point);
}

void Collider2D::Attach() {
  PhysicsWorld2D& world = Physics2D::PhysicsWorld();
  Transform* t = transform();
  const Vector3 lossy = t->LossyScale();
  const Vector2 scale{std::fabs(lossy.x), std::fabs(lossy.y)};
  const Vector3 position = t->Position();
  const float rotation = t->EulerAngles().z;
  Vector2 center{m_offset.x * scale.x, m_offset.y * scale.y};
  float angle = 0;
  BodyId body;

  Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
  if (rb && rb->HasBody()) {
    body = rb->m_body;
    m_rigidbody = rb;
    if (rb->gameObject() != gameObject()) {
      // On a child of the body's object: place the shape where the child is,
      // in the body's frame (unscaled, turned by the body's angle).
      const Vector3 at = t->TransformPoint({m_offset.x, m_offset.y, 0});
      const Vector2 bodyPosition = world.Position(body);
      const float bodyAngle = world.Rotation(body) * Mathf::Deg2Rad;
      const float dx = at.x - bodyPosition.x, dy = at.y - bodyPosition.y;
      const float c = std::cos(-bodyAngle), s = std::sin(-bodyAngle);
      center = {dx * c - dy * s, dx * s + dy * c};
      angle = rotation - world.Rotation(body);
    }
  } else {
    m_rigidbody.Reset();
    BodyDef2D def;
    def.type = RigidbodyType2D::Static;
    def.position = {position.x, position.y};
    def.rotation = rotation;
    m_ownBody = world.CreateBody(def);
    body = m_ownBody;
    m_syncedPosition = def.position;
    m_syncedRotation = rotation;
    m_followed = false;
  }

  ColliderDef2D def = m_def;
  def.enabled = IsActiveAndEnabled();
  def.userData = static_cast<Collider2D*>(this);
  try {
    m_collider = CreateShape(world, body, center, angle, scale, def);
  } catch (...) {
    world.DestroyBody(m_ownBody);
    m_ownBody = {};
    m_rigidbody.Reset();
    throw;
  }
}

void Collider2D::Detach() {
  PhysicsWorld2D& world = Physics2D::PhysicsWorld();
  // A body of its own takes the collider with it, all shapes at once; on a
  // rigid body's body only this collider goes. Stale or null handles are ignored.
  if (!world.IsValid(m_ownBody)) world.DestroyCollider(m_collider);
  m_collider = {};
  world.DestroyBody(m_ownBody);
  m_ownBody = {};
  m_rigidbody.Reset();
}

void Collider2D::Rebuild() {
  if (!HasCollider()) return;
  Detach();
  Attach();
}

void Collider2D::FollowTransform() {
  Transform* t = transform();
  // Most colliders of a level stand still: nothing to read again.
  if (m_followed && !t->ChangedSince(m_followedAt)) return;
  m_followedAt = Transform::ChangeSerial();
  m_followed = true;
  PhysicsWorld2D& world = Physics2D::PhysicsWorld();
  const Vector3 p = t->Position();
  const Quaternion q = t->Rotation();
  if (!m_angleKnown || !(q == m_angleOf)) {
    m_angleOf = q;
    m_angle = q.EulerAngles().z;
    m_angleKnown = true;
  }
  const float r = m_angle;
  if (p.x != m_syncedPosition.x || p.y != m_syncedPosition.y)
    world.SetPosition(m_ownBody, {p.x, p.y});
  if (r != m_syncedRotation) world.SetRotation(m_ownBody, r);
  m_syncedPosition = {p.x, p.y};
  m_syncedRotation = r;
}

void Collider2D::Awake() {
  if (!m_registered) {
    Physics2D::Instance().Register(this);
    m_registered = true;
  }
  if (!HasCollider()) Attach();
}

void Collider2D::OnEnable() {
  if (!HasCollider()) {
    Attach();  // its body went away meanwhile
    return;
  }
  PhysicsWorld2D& world = Physics2D::PhysicsWorld();
  if (world.IsValid(m_ownBody)) FollowTransform();
  world.SetColliderEnabled(m_collider, true);
}

void Collider2D::OnDisable() {
  if (HasCollider()) Physics2D::PhysicsWorld().SetColliderEnabled(m_collider, false);
}

void Collider2D::OnDestroy() {
  if (!m_registered) return;
  Detach();
  Physics2D::Instance().Unregister(this);
  m_registered = false;
}

void Collider2D::SetIsTrigger(bool isTrigger) {
  m_def.isTrigger = isTrigger;
  if (HasCollider()) Physics2D::PhysicsWorld().SetTrigger(m_collider, isTrigger);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
    throw std::invalid_argument("collider offset must be finite");
  m_offset = offset;
  Rebuild();
}

void Collider2D::SetMaterial(float friction, float bounciness, float density) {
  if (!std::isfinite(friction) || friction < 0 || !std::isfinite(bounciness) || bounciness < 0 ||
      !std::isfinite(density) || density < 0)
    throw std::invalid_argument(
        "collider friction, bounciness and density must be finite and not negative");
  m_def.friction = friction;
  m_def.bounciness = bounciness;
  m_def.density = density;
  Rebuild();
}

}  // namespace Engine
