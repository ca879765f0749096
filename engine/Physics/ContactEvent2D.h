#pragma once
// One change of contact between two colliders, reported after a physics step.
// A pair of colliders enters once, however many of their shapes touch (a ball
// over two cells of one tile map), and exits when the last shape pair parts.

#include "engine/Physics/BodyId.h"
#include "engine/Physics/ColliderId.h"

namespace Engine {

enum class ContactKind2D { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

struct ContactEvent2D {
  ContactKind2D kind = ContactKind2D::TriggerEnter;
  ColliderId colliderA, colliderB;
  BodyId bodyA, bodyB;
  void* userDataA = nullptr;  // the colliders' user data
  void* userDataB = nullptr;

  bool IsTrigger() const {
    return kind == ContactKind2D::TriggerEnter || kind == ContactKind2D::TriggerExit;
  }
  bool IsEnter() const {
    return kind == ContactKind2D::TriggerEnter || kind == ContactKind2D::CollisionEnter;
  }
};

}  // namespace Engine
