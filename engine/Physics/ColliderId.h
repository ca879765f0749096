#pragma once
// Handle of a collider in a PhysicsWorld2D; see BodyId for the generation. The
// default handle is null.

#include <cstdint>

namespace Engine {

struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  bool operator==(const ColliderId&) const = default;
};

}  // namespace Engine
