#pragma once
// Handle of a rigid body in a PhysicsWorld2D. The generation tells a body apart
// from a later one that reuses its slot, so a kept handle of a destroyed body is
// recognised as stale instead of reaching the wrong body. The default handle is
// null.

#include <cstdint>

namespace Engine {

struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  bool operator==(const BodyId&) const = default;
};

}  // namespace Engine
