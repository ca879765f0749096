#pragma once
// What a rigid body starts with. Defaults follow the usual 2D engine defaults:
// a dynamic body of mass 1 with no linear drag, a little angular drag and full
// gravity. Angles are in degrees.

#include "engine/Math/Math.h"

namespace Engine {

enum class RigidbodyType2D {
  Dynamic,    // moved by forces, gravity and contacts
  Kinematic,  // moved only by its velocity; pushes dynamic bodies, is not pushed
  Static,     // never moves
};

struct BodyDef2D {
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  Vector2 position{};
  float rotation = 0;  // degrees, anticlockwise
  Vector2 velocity{};
  float angularVelocity = 0;  // degrees per second
  float mass = 1;             // dynamic bodies only; colliders do not change it
  float linearDrag = 0;       // velocity lost per second, as a fraction: v' = v / (1 + dt * drag)
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool freezeRotation = false;
  bool continuous = false;  // sweep against other moving bodies too (fast small bodies)
  bool enabled = true;
  void* userData = nullptr;
};

}  // namespace Engine
