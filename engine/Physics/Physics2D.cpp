#include "engine/Physics/Physics2D.h"

#include <algorithm>
#include <exception>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"

namespace Engine {

Physics2D& Physics2D::Instance() {
  // Never destroyed: components of static objects may still reach it at exit.
  static Physics2D* s_instance = [] {
    auto* physics = new Physics2D();
    World::AddSystem(physics, kSystemOrder);
    return physics;
  }();
  return *s_instance;
}

Physics2D::Physics2D() {
  m_world.ContactEvents().Add(Callback<void(const ContactEvent2D&)>(this, &Physics2D::Deliver));
}

void Physics2D::Register(Rigidbody2D* body) {
  m_rigidbodies.push_back(body);
}

void Physics2D::Unregister(Rigidbody2D* body) {
  m_rigidbodies.erase(std::remove(m_rigidbodies.begin(), m_rigidbodies.end(), body),
                      m_rigidbodies.end());
}

void Physics2D::Register(Collider2D* collider) {
  m_colliders.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
  m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), collider),
                    m_colliders.end());
}

bool Physics2D::IsRegistered(const Collider2D* collider) const {
  return std::find(m_colliders.begin(), m_colliders.end(), collider) != m_colliders.end();
}

void Physics2D::PhysicsStep(float fixedDelta) {
  for (Rigidbody2D* rb : m_rigidbodies)
    if (rb->HasBody() && m_world.IsBodyEnabled(rb->m_body)) rb->PushTransform();
  for (Collider2D* c : m_colliders)
    if (m_world.IsValid(c->m_ownBody)) c->FollowTransform();
  m_world.Simulate(fixedDelta);
  for (Rigidbody2D* rb : m_rigidbodies)
    if (rb->HasBody() && m_world.IsBodyEnabled(rb->m_body) &&
        rb->m_def.type != RigidbodyType2D::Static)
      rb->PullTransform();
  m_world.DispatchContacts();
}

void Physics2D::Reset() {
  // Scene objects took their bodies with them; anything left belongs to nothing.
  m_world.Clear();
}

namespace {

// The objects told about a collider's contact: its own, and its body's when
// the body sits on another object.
int TargetsOf(Collider2D* collider, GameObject* (&out)[2]) {
  int n = 0;
  out[n++] = collider->gameObject();
  Rigidbody2D* rb = collider->AttachedRigidbody();
  if (rb && rb->gameObject() != collider->gameObject()) out[n++] = rb->gameObject();
  return n;
}

void Tell(GameObject* object, ContactKind2D kind, const Ref<Collider2D>& other) {
  if (!IsAlive(object) || !object->ActiveInHierarchy()) return;
  // A handler may add or destroy components: walk weak references to a copy.
  std::vector<Ref<Component>> components;
  components.reserve(object->Components().size());
  for (const auto& c : object->Components()) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    Collider2D* o = other.Get();
    if (!c || !o) continue;
    try {
      switch (kind) {
        case ContactKind2D::TriggerEnter:
          c->OnTriggerEnter2D(o);
          break;
        case ContactKind2D::TriggerExit:
          c->OnTriggerExit2D(o);
          break;
        case ContactKind2D::CollisionEnter:
          c->OnCollisionEnter2D(o);
          break;
        case ContactKind2D::CollisionExit:
          c->OnCollisionExit2D(o);
          break;
      }
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
}

}  // namespace

void Physics2D::Deliver(const ContactEvent2D& e) {
  auto* a = static_cast<Collider2D*>(e.userDataA);
  auto* b = static_cast<Collider2D*>(e.userDataB);
  // Only colliders of components: other code may keep other user data here.
  if (!IsRegistered(a) || !IsRegistered(b)) return;
  const Ref<Collider2D> refA(a), refB(b);
  GameObject* targetsA[2];
  GameObject* targetsB[2];
  const int countA = TargetsOf(a, targetsA);
  const int countB = TargetsOf(b, targetsB);
  for (int i = 0; i < countA; ++i) Tell(targetsA[i], e.kind, refB);
  for (int i = 0; i < countB; ++i) Tell(targetsB[i], e.kind, refA);
}

}  // namespace Engine
