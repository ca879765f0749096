#pragma once
// A box of whole cells: from `min` (included) over `size` cells on each axis.

#include "engine/Math/Math.h"

namespace Engine {

struct BoundsInt {
  Vector3Int min{};
  Vector3Int size{};

  Vector3Int Max() const { return min + size; }  // excluded
  bool Contains(Vector3Int cell) const {
    return cell.x >= min.x && cell.y >= min.y && cell.z >= min.z && cell.x < min.x + size.x &&
           cell.y < min.y + size.y && cell.z < min.z + size.z;
  }
  bool operator==(const BoundsInt&) const = default;
};

}  // namespace Engine
