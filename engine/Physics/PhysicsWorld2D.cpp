#include "engine/Physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Log/Debug.h"
#include "engine/Physics/TileBoxMerger.h"

namespace Engine {

namespace {

// Box2D needs a little area to compute a mass; thinner shapes are widened to this.
constexpr float kMinHalfExtent = 0.0025f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

bool Finite(float v) {
  return std::isfinite(v);
}
bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

void Require(bool condition, const char* what) {
  if (!condition) throw std::invalid_argument(what);
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

RigidbodyType2D FromB2(b2BodyType type) {
  switch (type) {
    case b2_dynamicBody:
      return RigidbodyType2D::Dynamic;
    case b2_kinematicBody:
      return RigidbodyType2D::Kinematic;
    case b2_staticBody:
      return RigidbodyType2D::Static;
  }
  return RigidbodyType2D::Static;
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

using Shape = std::variant<b2PolygonShape, b2CircleShape>;

const b2Shape* ShapePointer(const Shape& shape) {
  return std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
}

std::vector<Shape> BoxShapes(const BoxShape2D& box) {
  Require(Finite(box.size) && box.size.x > 0 && box.size.y > 0,
          "box collider size must be finite and greater than 0");
  Require(Finite(box.offset) && Finite(box.angle), "box collider offset and angle must be finite");
  b2PolygonShape polygon;
  polygon.SetAsBox(std::max(box.size.x / 2, kMinHalfExtent),
                   std::max(box.size.y / 2, kMinHalfExtent), ToB2(box.offset),
                   box.angle * Mathf::Deg2Rad);
  return {polygon};
}

std::vector<Shape> CircleShapes(const CircleShape2D& circle) {
  Require(Finite(circle.radius) && circle.radius > 0,
          "circle collider radius must be finite and greater than 0");
  Require(Finite(circle.offset), "circle collider offset must be finite");
  b2CircleShape shape;
  shape.m_radius = std::max(circle.radius, kMinHalfExtent);
  shape.m_p = ToB2(circle.offset);
  return {shape};
}

std::vector<Shape> TilemapShapes(const TilemapShape2D& tiles) {
  Require(Finite(tiles.cellSize) && tiles.cellSize.x > 0 && tiles.cellSize.y > 0,
          "tile map collider cell size must be finite and greater than 0");
  Require(Finite(tiles.origin), "tile map collider origin must be finite");
  std::vector<Shape> shapes;
  for (const TileBox& box : TileBoxMerger::Merge(tiles.cells)) {
    const float halfWidth = box.width * tiles.cellSize.x / 2;
    const float halfHeight = box.height * tiles.cellSize.y / 2;
    const Vector2 center{tiles.origin.x + box.x * tiles.cellSize.x + halfWidth,
                         tiles.origin.y + box.y * tiles.cellSize.y + halfHeight};
    b2PolygonShape polygon;
    polygon.SetAsBox(std::max(halfWidth, kMinHalfExtent), std::max(halfHeight, kMinHalfExtent),
                     ToB2(center), 0);
    shapes.emplace_back(polygon);
  }
  return shapes;
}

void CheckColliderDef(const ColliderDef2D& def) {
  Require(Finite(def.friction) && def.friction >= 0,
          "collider friction must be finite and not negative");
  Require(Finite(def.bounciness) && def.bounciness >= 0,
          "collider bounciness must be finite and not negative");
  Require(Finite(def.density) && def.density >= 0,
          "collider density must be finite and not negative");
}

}  // namespace

struct PhysicsWorld2D::Impl final : b2ContactListener {
  struct Body {
    b2Body* body = nullptr;
    std::uint32_t generation = 0;
    float mass = 1;
    void* userData = nullptr;
    std::vector<std::uint32_t> colliders;
  };
  struct Collider {
    std::uint32_t generation = 0;
    bool alive = false;
    std::uint32_t body = 0;
    ColliderDef2D def;
    std::vector<Shape> shapes;
    std::vector<b2Fixture*> fixtures;
  };

  explicit Impl(Vector2 gravity) : world(ToB2(gravity)) {
    world.SetContactListener(this);
    bodies.emplace_back();  // slot 0 stands for the null handle
    colliders.emplace_back();
  }

  b2World world;
  std::vector<Body> bodies;
  std::vector<std::uint32_t> freeBodies;
  std::vector<Collider> colliders;
  std::vector<std::uint32_t> freeColliders;
  std::size_t bodyCount = 0;
  std::size_t colliderCount = 0;
  // Touching shape pairs per collider pair, so a pair enters and exits once.
  std::unordered_map<std::uint64_t, int> touching;
  std::vector<ContactEvent2D> pending;
  std::vector<ContactEvent2D> dispatching;
  bool inDispatch = false;

  Body& GetBody(BodyId id) {
    if (id.index == 0 || id.index >= bodies.size() || !bodies[id.index].body ||
        bodies[id.index].generation != id.generation)
      throw std::invalid_argument("null or stale rigid body handle");
    return bodies[id.index];
  }
  Collider& GetCollider(ColliderId id) {
    if (id.index == 0 || id.index >= colliders.size() || !colliders[id.index].alive ||
        colliders[id.index].generation != id.generation)
      throw std::invalid_argument("null or stale collider handle");
    return colliders[id.index];
  }
  bool Valid(ColliderId id) const {
    return id.index != 0 && id.index < colliders.size() && colliders[id.index].alive &&
           colliders[id.index].generation == id.generation;
  }
  BodyId BodyHandle(std::uint32_t index) const { return {index, bodies[index].generation}; }
  ColliderId ColliderHandle(std::uint32_t index) const {
    return {index, colliders[index].generation};
  }

  // Called by Box2D inside Step (or inside a destroy): only count and queue.
  void BeginContact(b2Contact* contact) override { Touch(contact, +1); }
  void EndContact(b2Contact* contact) override { Touch(contact, -1); }

  void Touch(b2Contact* contact, int delta) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto a = static_cast<std::uint32_t>(fa->GetUserData().pointer);
    auto b = static_cast<std::uint32_t>(fb->GetUserData().pointer);
    if (a > b) std::swap(a, b);
    const std::uint64_t key = PairKey(a, b);
    int& count = touching[key];
    count += delta;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    ContactKind2D kind;
    if (delta > 0 && count == 1) {
      kind = trigger ? ContactKind2D::TriggerEnter : ContactKind2D::CollisionEnter;
    } else if (delta < 0 && count <= 0) {
      touching.erase(key);
      kind = trigger ? ContactKind2D::TriggerExit : ContactKind2D::CollisionExit;
    } else {
      return;
    }
    ContactEvent2D e;
    e.kind = kind;
    e.colliderA = ColliderHandle(a);
    e.colliderB = ColliderHandle(b);
    e.bodyA = BodyHandle(colliders[a].body);
    e.bodyB = BodyHandle(colliders[b].body);
    e.userDataA = colliders[a].def.userData;
    e.userDataB = colliders[b].def.userData;
    pending.push_back(e);
  }

  void CreateFixtures(std::uint32_t index) {
    Collider& c = colliders[index];
    b2Body* body = bodies[c.body].body;
    for (const Shape& shape : c.shapes) {
      b2FixtureDef fd;
      fd.shape = ShapePointer(shape);
      fd.friction = c.def.friction;
      fd.restitution = c.def.bounciness;
      fd.density = c.def.density;
      fd.isSensor = c.def.isTrigger;
      fd.userData.pointer = index;
      c.fixtures.push_back(body->CreateFixture(&fd));
    }
    ApplyMass(c.body);
  }

  // Destroying a fixture ends its contacts at once; Box2D calls EndContact,
  // which queues the exits.
  // Newest first: Box2D keeps a body's fixtures in a list with the newest at
  // its head and looks each one up from there, so this order finds every one
  // at once instead of walking the whole list for each.
  void DestroyFixtures(std::uint32_t index) {
    Collider& c = colliders[index];
    if (c.fixtures.empty()) return;
    b2Body* body = bodies[c.body].body;
    for (auto it = c.fixtures.rbegin(); it != c.fixtures.rend(); ++it) body->DestroyFixture(*it);
    c.fixtures.clear();
    ApplyMass(c.body);
  }

  void RebuildFixtures(std::uint32_t index) {
    DestroyFixtures(index);
    if (colliders[index].def.enabled) CreateFixtures(index);
  }

  // The body keeps the mass it was given whatever its colliders are; Box2D's
  // density-based mass only sets the shape of the inertia.
  void ApplyMass(std::uint32_t index) {
    Body& b = bodies[index];
    if (b.body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    b.body->GetMassData(&md);
    const float centerSq = b2Dot(md.center, md.center);
    if (md.mass > 0) {
      const float centralInertia = md.I - md.mass * centerSq;
      md.I = centralInertia * (b.mass / md.mass) + b.mass * centerSq;
    } else {
      md.center.SetZero();
      md.I = 0;
    }
    md.mass = b.mass;
    b.body->SetMassData(&md);
  }

  std::uint32_t AllocateCollider() {
    std::uint32_t index;
    if (!freeColliders.empty()) {
      index = freeColliders.back();
      freeColliders.pop_back();
    } else {
      index = static_cast<std::uint32_t>(colliders.size());
      colliders.emplace_back();
    }
    return index;
  }

  ColliderId AddCollider(BodyId body, std::vector<Shape> shapes, const ColliderDef2D& def) {
    CheckColliderDef(def);
    const std::uint32_t index = AllocateCollider();
    Collider& c = colliders[index];
    c.alive = true;
    c.body = body.index;
    c.def = def;
    c.shapes = std::move(shapes);
    bodies[body.index].colliders.push_back(index);
    ++colliderCount;
    if (def.enabled) CreateFixtures(index);
    return {index, c.generation};
  }

  void DestroyColliderAt(std::uint32_t index) {
    DestroyFixtures(index);
    ReleaseCollider(index);
  }

  // Forgets a collider whose fixtures are gone: its touching pairs, its slot.
  void ReleaseCollider(std::uint32_t index) {
    Collider& c = colliders[index];
    for (auto it = touching.begin(); it != touching.end();) {
      const auto lo = static_cast<std::uint32_t>(it->first >> 32);
      const auto hi = static_cast<std::uint32_t>(it->first & 0xffffffffu);
      it = (lo == index || hi == index) ? touching.erase(it) : std::next(it);
    }
    c.fixtures.clear();
    c.alive = false;
    ++c.generation;
    c.shapes.clear();
    c.def = {};
    freeColliders.push_back(index);
    --colliderCount;
  }
};

PhysicsWorld2D::PhysicsWorld2D(Vector2 gravity) {
  Require(Finite(gravity), "gravity must be finite");
  m_impl = std::make_unique<Impl>(gravity);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Box2D frees everything with the world and calls no listener then.
  m_impl->world.SetContactListener(nullptr);
}

Vector2 PhysicsWorld2D::Gravity() const {
  return FromB2(m_impl->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
  Require(Finite(gravity), "gravity must be finite");
  m_impl->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld2D::SetIterations(int velocityIterations, int positionIterations) {
  Require(velocityIterations > 0 && positionIterations > 0, "solver iterations must be at least 1");
  m_velocityIterations = velocityIterations;
  m_positionIterations = positionIterations;
}

const b2World& PhysicsWorld2D::NativeWorld() const {
  return m_impl->world;
}

void PhysicsWorld2D::Step(float deltaTime) {
  Simulate(deltaTime);
  DispatchContacts();
}

void PhysicsWorld2D::Simulate(float deltaTime) {
  Require(Finite(deltaTime) && deltaTime > 0, "physics step must be finite and greater than 0");
  if (m_impl->inDispatch)
    throw std::logic_error("the physics world cannot step inside a contact report");
  m_impl->world.Step(deltaTime, m_velocityIterations, m_positionIterations);
}

void PhysicsWorld2D::DispatchContacts() {
  Impl& w = *m_impl;
  if (w.inDispatch) return;  // the outer report goes on with what it has
  w.inDispatch = true;
  // Reports raised while reporting (a subscriber disabled a collider) wait for
  // the next round in `pending`.
  w.dispatching.swap(w.pending);
  for (const ContactEvent2D& e : w.dispatching) {
    if (!w.Valid(e.colliderA) || !w.Valid(e.colliderB)) continue;
    try {
      m_contactEvents.Invoke(e);
    } catch (const std::exception& ex) {
      Debug::LogException(ex);
    }
  }
  w.dispatching.clear();
  w.inDispatch = false;
}

void PhysicsWorld2D::Clear() {
  Impl& w = *m_impl;
  for (std::uint32_t i = 1; i < w.bodies.size(); ++i)
    if (w.bodies[i].body) DestroyBody(w.BodyHandle(i));
  w.touching.clear();
  w.pending.clear();
}

// --- bodies ---

BodyId PhysicsWorld2D::CreateBody(const BodyDef2D& def) {
  Require(Finite(def.position) && Finite(def.rotation) && Finite(def.velocity) &&
              Finite(def.angularVelocity) && Finite(def.gravityScale),
          "rigid body position, rotation, velocity and gravity scale must be finite");
  Require(Finite(def.mass) && def.mass > 0, "rigid body mass must be finite and greater than 0");
  Require(Finite(def.linearDrag) && def.linearDrag >= 0 && Finite(def.angularDrag) &&
              def.angularDrag >= 0,
          "rigid body drag must be finite and not negative");
  Impl& w = *m_impl;
  std::uint32_t index;
  if (!w.freeBodies.empty()) {
    index = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    index = static_cast<std::uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  b2BodyDef bd;
  bd.type = ToB2(def.type);
  bd.position = ToB2(def.position);
  bd.angle = def.rotation * Mathf::Deg2Rad;
  bd.linearVelocity = ToB2(def.velocity);
  bd.angularVelocity = def.angularVelocity * Mathf::Deg2Rad;
  bd.linearDamping = def.linearDrag;
  bd.angularDamping = def.angularDrag;
  bd.gravityScale = def.gravityScale;
  bd.fixedRotation = def.freezeRotation;
  bd.bullet = def.continuous;
  bd.enabled = def.enabled;
  bd.userData.pointer = index;
  Impl::Body& b = w.bodies[index];
  b.body = w.world.CreateBody(&bd);
  b.mass = def.mass;
  b.userData = def.userData;
  b.colliders.clear();
  w.ApplyMass(index);
  ++w.bodyCount;
  return {index, b.generation};
}

void PhysicsWorld2D::DestroyBody(BodyId id) {
  if (!IsValid(id)) return;
  Impl& w = *m_impl;
  Impl::Body& b = w.bodies[id.index];
  const std::vector<std::uint32_t> colliders = b.colliders;
  // In one step: Box2D frees the body's fixtures and contacts together (ending
  // contacts are queued as exits, and dropped at dispatch since their colliders
  // are gone), instead of one fixture at a time with the mass redone for each.
  w.world.DestroyBody(b.body);
  for (std::uint32_t c : colliders) w.ReleaseCollider(c);
  b.body = nullptr;
  b.colliders.clear();
  b.userData = nullptr;
  ++b.generation;
  w.freeBodies.push_back(id.index);
  --w.bodyCount;
}

bool PhysicsWorld2D::IsValid(BodyId id) const {
  const Impl& w = *m_impl;
  return id.index != 0 && id.index < w.bodies.size() && w.bodies[id.index].body &&
         w.bodies[id.index].generation == id.generation;
}

std::size_t PhysicsWorld2D::BodyCount() const {
  return m_impl->bodyCount;
}

RigidbodyType2D PhysicsWorld2D::BodyType(BodyId id) const {
  return FromB2(m_impl->GetBody(id).body->GetType());
}

void PhysicsWorld2D::SetBodyType(BodyId id, RigidbodyType2D type) {
  m_impl->GetBody(id).body->SetType(ToB2(type));
  m_impl->ApplyMass(id.index);
}

bool PhysicsWorld2D::IsBodyEnabled(BodyId id) const {
  return m_impl->GetBody(id).body->IsEnabled();
}

void PhysicsWorld2D::SetBodyEnabled(BodyId id, bool enabled) {
  m_impl->GetBody(id).body->SetEnabled(enabled);
}

void* PhysicsWorld2D::BodyUserData(BodyId id) const {
  return m_impl->GetBody(id).userData;
}

void PhysicsWorld2D::SetBodyUserData(BodyId id, void* userData) {
  m_impl->GetBody(id).userData = userData;
}

Vector2 PhysicsWorld2D::Position(BodyId id) const {
  return FromB2(m_impl->GetBody(id).body->GetPosition());
}

float PhysicsWorld2D::Rotation(BodyId id) const {
  return m_impl->GetBody(id).body->GetAngle() * Mathf::Rad2Deg;
}

void PhysicsWorld2D::SetPosition(BodyId id, Vector2 position) {
  Require(Finite(position), "rigid body position must be finite");
  b2Body* body = m_impl->GetBody(id).body;
  body->SetTransform(ToB2(position), body->GetAngle());
  body->SetAwake(true);
}

void PhysicsWorld2D::SetRotation(BodyId id, float degrees) {
  Require(Finite(degrees), "rigid body rotation must be finite");
  b2Body* body = m_impl->GetBody(id).body;
  body->SetTransform(body->GetPosition(), degrees * Mathf::Deg2Rad);
  body->SetAwake(true);
}

Vector2 PhysicsWorld2D::Velocity(BodyId id) const {
  return FromB2(m_impl->GetBody(id).body->GetLinearVelocity());
}

void PhysicsWorld2D::SetVelocity(BodyId id, Vector2 velocity) {
  Require(Finite(velocity), "rigid body velocity must be finite");
  m_impl->GetBody(id).body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld2D::AngularVelocity(BodyId id) const {
  return m_impl->GetBody(id).body->GetAngularVelocity() * Mathf::Rad2Deg;
}

void PhysicsWorld2D::SetAngularVelocity(BodyId id, float degreesPerSecond) {
  Require(Finite(degreesPerSecond), "rigid body angular velocity must be finite");
  m_impl->GetBody(id).body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void PhysicsWorld2D::AddForce(BodyId id, Vector2 force) {
  Require(Finite(force), "force must be finite");
  m_impl->GetBody(id).body->ApplyForceToCenter(ToB2(force), true);
}

void PhysicsWorld2D::AddImpulse(BodyId id, Vector2 impulse) {
  Require(Finite(impulse), "impulse must be finite");
  m_impl->GetBody(id).body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

float PhysicsWorld2D::Mass(BodyId id) const {
  return m_impl->GetBody(id).mass;
}

void PhysicsWorld2D::SetMass(BodyId id, float mass) {
  Require(Finite(mass) && mass > 0, "rigid body mass must be finite and greater than 0");
  m_impl->GetBody(id).mass = mass;
  m_impl->ApplyMass(id.index);
}

float PhysicsWorld2D::LinearDrag(BodyId id) const {
  return m_impl->GetBody(id).body->GetLinearDamping();
}

void PhysicsWorld2D::SetLinearDrag(BodyId id, float drag) {
  Require(Finite(drag) && drag >= 0, "rigid body drag must be finite and not negative");
  m_impl->GetBody(id).body->SetLinearDamping(drag);
}

float PhysicsWorld2D::AngularDrag(BodyId id) const {
  return m_impl->GetBody(id).body->GetAngularDamping();
}

void PhysicsWorld2D::SetAngularDrag(BodyId id, float drag) {
  Require(Finite(drag) && drag >= 0, "rigid body drag must be finite and not negative");
  m_impl->GetBody(id).body->SetAngularDamping(drag);
}

float PhysicsWorld2D::GravityScale(BodyId id) const {
  return m_impl->GetBody(id).body->GetGravityScale();
}

void PhysicsWorld2D::SetGravityScale(BodyId id, float scale) {
  Require(Finite(scale), "gravity scale must be finite");
  b2Body* body = m_impl->GetBody(id).body;
  body->SetGravityScale(scale);
  body->SetAwake(true);
}

bool PhysicsWorld2D::FreezeRotation(BodyId id) const {
  return m_impl->GetBody(id).body->IsFixedRotation();
}

void PhysicsWorld2D::SetFreezeRotation(BodyId id, bool freeze) {
  m_impl->GetBody(id).body->SetFixedRotation(freeze);
  m_impl->ApplyMass(id.index);  // Box2D recomputes the mass when this changes
}

bool PhysicsWorld2D::IsAwake(BodyId id) const {
  return m_impl->GetBody(id).body->IsAwake();
}

// --- colliders ---

ColliderId PhysicsWorld2D::CreateBoxCollider(BodyId body, const BoxShape2D& shape,
                                             const ColliderDef2D& def) {
  m_impl->GetBody(body);
  return m_impl->AddCollider(body, BoxShapes(shape), def);
}

ColliderId PhysicsWorld2D::CreateCircleCollider(BodyId body, const CircleShape2D& shape,
                                                const ColliderDef2D& def) {
  m_impl->GetBody(body);
  return m_impl->AddCollider(body, CircleShapes(shape), def);
}

ColliderId PhysicsWorld2D::CreateTilemapCollider(BodyId body, const TilemapShape2D& shape,
                                                 const ColliderDef2D& def) {
  m_impl->GetBody(body);
  return m_impl->AddCollider(body, TilemapShapes(shape), def);
}

void PhysicsWorld2D::DestroyCollider(ColliderId id) {
  if (!IsValid(id)) return;
  Impl& w = *m_impl;
  auto& list = w.bodies[w.colliders[id.index].body].colliders;
  list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
  w.DestroyColliderAt(id.index);
}

bool PhysicsWorld2D::IsValid(ColliderId id) const {
  return m_impl->Valid(id);
}

std::size_t PhysicsWorld2D::ColliderCount() const {
  return m_impl->colliderCount;
}

void PhysicsWorld2D::SetBoxShape(ColliderId id, const BoxShape2D& shape) {
  Impl::Collider& c = m_impl->GetCollider(id);
  c.shapes = BoxShapes(shape);
  m_impl->RebuildFixtures(id.index);
}

void PhysicsWorld2D::SetCircleShape(ColliderId id, const CircleShape2D& shape) {
  Impl::Collider& c = m_impl->GetCollider(id);
  c.shapes = CircleShapes(shape);
  m_impl->RebuildFixtures(id.index);
}

void PhysicsWorld2D::SetTilemapShape(ColliderId id, const TilemapShape2D& shape) {
  Impl::Collider& c = m_impl->GetCollider(id);
  c.shapes = TilemapShapes(shape);
  m_impl->RebuildFixtures(id.index);
}

BodyId PhysicsWorld2D::ColliderBody(ColliderId id) const {
  return m_impl->BodyHandle(m_impl->GetCollider(id).body);
}

bool PhysicsWorld2D::IsColliderEnabled(ColliderId id) const {
  return m_impl->GetCollider(id).def.enabled;
}

void PhysicsWorld2D::SetColliderEnabled(ColliderId id, bool enabled) {
  Impl::Collider& c = m_impl->GetCollider(id);
  if (c.def.enabled == enabled) return;
  c.def.enabled = enabled;
  m_impl->RebuildFixtures(id.index);
}

bool PhysicsWorld2D::IsTrigger(ColliderId id) const {
  return m_impl->GetCollider(id).def.isTrigger;
}

void PhysicsWorld2D::SetTrigger(ColliderId id, bool isTrigger) {
  Impl::Collider& c = m_impl->GetCollider(id);
  if (c.def.isTrigger == isTrigger) return;
  c.def.isTrigger = isTrigger;
  // Rebuilt rather than flipped, so running contacts end as what they began as.
  m_impl->RebuildFixtures(id.index);
}

void* PhysicsWorld2D::ColliderUserData(ColliderId id) const {
  return m_impl->GetCollider(id).def.userData;
}

void PhysicsWorld2D::SetColliderUserData(ColliderId id, void* userData) {
  m_impl->GetCollider(id).def.userData = userData;
}

std::size_t PhysicsWorld2D::ShapeCount(ColliderId id) const {
  return m_impl->GetCollider(id).shapes.size();
}

bool PhysicsWorld2D::ContainsPoint(ColliderId id, Vector2 point) const {
  Require(Finite(point), "query point must be finite");
  for (b2Fixture* f : m_impl->GetCollider(id).fixtures)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

std::size_t PhysicsWorld2D::OverlapPoint(Vector2 point, ColliderId* results,
                                         std::size_t capacity) const {
  Require(Finite(point), "query point must be finite");
  struct Query final : b2QueryCallback {
    const Impl* world;
    b2Vec2 point;
    ColliderId* results;
    std::size_t capacity;
    std::size_t count = 0;
    bool ReportFixture(b2Fixture* fixture) override {
      if (!fixture->TestPoint(point)) return true;
      const auto index = static_cast<std::uint32_t>(fixture->GetUserData().pointer);
      const ColliderId id = world->ColliderHandle(index);
      for (std::size_t i = 0; i < count; ++i)
        if (results[i] == id) return true;  // another shape of a collider already found
      results[count++] = id;
      return count < capacity;
    }
  };
  if (capacity == 0 || !results) return 0;
  Query query;
  query.world = m_impl.get();
  query.point = ToB2(point);
  query.results = results;
  query.capacity = capacity;
  b2AABB box;
  box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
  box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
  m_impl->world.QueryAABB(&query, box);
  return query.count;
}

}  // namespace Engine
