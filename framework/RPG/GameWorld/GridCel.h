/*
 * Holds one cell's state and position together with the costs, parent link and heap index that a
 * path search reads and writes through IPath. The setters only store values, so changing a cost
 * does not move the cell within a heap; whoever changes it must restore the order.
 */
#pragma once
// The path cell of the world grid. Ordering for the open set: the lower F cost
// compares greater, then the lower H cost; equal costs compare equal.

#include "engine/Math/Math.h"
#include "framework/Lib/Grids/IPath.h"
#include "framework/RPG/GameWorld/GridCelState.h"

namespace RPG::GameWorld {

class GridCel final : public Lib::Grids::IPath {
 public:
  GridCel(GridCelState state, Engine::Vector3 wPos, int x, int y)
      : celState(state), m_worldPos(wPos), m_gridX(x), m_gridY(y) {}

  int HeapIndex() const override { return m_heapIndex; }
  void SetHeapIndex(int index) override { m_heapIndex = index; }
  // For F costs 10 and 14, Compare gives -1 and the negation returns 1, so the cheaper cell ranks
  // higher.
  int CompareTo(const Lib::Grids::IPath& other) const override {
    int compare = Compare(FCost(), other.FCost());
    if (compare == 0) compare = Compare(HCost(), other.HCost());
    return -compare;
  }

  int GridX() const override { return m_gridX; }
  int GridY() const override { return m_gridY; }
  int FCost() const override { return m_gCost + m_hCost; }
  int GCost() const override { return m_gCost; }
  void SetGCost(int cost) override { m_gCost = cost; }
  int HCost() const override { return m_hCost; }
  void SetHCost(int cost) override { m_hCost = cost; }
  Lib::Grids::IPath* Parent() const override { return m_parent; }
  void SetParent(Lib::Grids::IPath* parent) override { m_parent = parent; }
  Engine::Vector3 WorldPos() const override { return m_worldPos; }

  GridCelState celState;

 private:
  // Yields -1, 0 or 1 without a subtraction that could overflow.
  static int Compare(int a, int b) { return (a > b) - (a < b); }

  int m_heapIndex = 0;
  Engine::Vector3 m_worldPos;
  int m_gridX;
  int m_gridY;
  int m_gCost = 0;
  int m_hCost = 0;
  // Not owned; the parent cell must outlive its use here.
  Lib::Grids::IPath* m_parent = nullptr;
};

}  // namespace RPG::GameWorld
