#pragma once
// Something that stands on a grid and covers some of its cells.

#include <vector>

#include "engine/Math/Math.h"
#include "framework/Lib/Grids/IPath.h"

namespace Lib::Grids {

class IGridEntity {
 public:
  virtual ~IGridEntity() = default;

  // Width and height in cells.
  virtual Engine::Vector2Int EntitySize() const = 0;
  virtual void SetEntitySize(Engine::Vector2Int size) = 0;
  virtual Engine::Vector3 WorldPos() const = 0;
  virtual void SetWorldPos(Engine::Vector3 position) = 0;
  virtual const std::vector<IPath*>& OccupyingCels() const = 0;
  virtual void SetOccupyingCels(std::vector<IPath*> cels) = 0;
};

}  // namespace Lib::Grids
