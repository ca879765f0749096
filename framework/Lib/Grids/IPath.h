#pragma once
// A path cell of a square grid: its place, the A* search state kept in the cell
// itself (costs, parent, heap slot) and its centre in the world. Because the state
// lives in the cells, one grid serves one search at a time.

#include "engine/Math/Math.h"
#include "framework/Lib/DataStructures/IHeapItem.h"

namespace Lib::Grids {

class IPath : public Lib::DataStructures::IHeapItem<IPath> {
 public:
  ~IPath() override = default;

  virtual int GridX() const = 0;
  virtual int GridY() const = 0;
  virtual int FCost() const = 0;
  virtual int GCost() const = 0;
  virtual void SetGCost(int cost) = 0;
  virtual int HCost() const = 0;
  virtual void SetHCost(int cost) = 0;
  virtual IPath* Parent() const = 0;
  virtual void SetParent(IPath* parent) = 0;
  virtual Engine::Vector3 WorldPos() const = 0;
};

}  // namespace Lib::Grids
