#pragma once
// A square grid of container slots, created row by row, left to right, as child
// UI objects of the grid's transform, one cell in size and placed at their cells'
// centres (a grid layout on the container keeps them there). It also
// keeps where items lie: an item of size (w, h) placed at (x, y) covers the slots
// x..x+w-1 of rows y..y+h-1, and a slot holds at most one item.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/Lib/Grids/SquareGrid.h"
#include "framework/RPG/ContainerSystem/ContainerSlot.h"

namespace RPG::ContainerSystem {

template <class T>
class ContainerGrid final : public Lib::Grids::SquareGrid<ContainerSlot<T>> {
  using Base = Lib::Grids::SquareGrid<ContainerSlot<T>>;

 public:
  ContainerGrid(Engine::Vector2Int gridSize, float celSize, Engine::Transform* transform)
      : Base(gridSize, celSize, transform) {
    Base::StartGrid();
  }

  // True when a block of `size` slots with its top-left slot at `at` lies inside
  // the grid and every slot of it is free (or already holds `ignore`).
  bool CanPlace(Engine::Vector2Int at, Engine::Vector2Int size, const T* ignore = nullptr) const {
    const Engine::Vector2Int grid = Base::GridSize();
    if (size.x < 1 || size.y < 1 || at.x < 0 || at.y < 0) return false;
    if (size.x > grid.x - at.x || size.y > grid.y - at.y) return false;
    for (int y = at.y; y < at.y + size.y; ++y) {
      for (int x = at.x; x < at.x + size.x; ++x) {
        const ContainerSlot<T>* slot = Base::CelAt(x, y);
        if (slot == nullptr) return false;
        if (!slot->IsFree() && slot->SlotItem().get() != ignore) return false;
      }
    }
    return true;
  }

  // The first place for a block of `size` slots, rows top to bottom and columns
  // left to right, or none when it fits nowhere.
  std::optional<Engine::Vector2Int> FindPlace(Engine::Vector2Int size) const {
    const Engine::Vector2Int grid = Base::GridSize();
    for (int y = 0; y + size.y <= grid.y; ++y) {
      for (int x = 0; x + size.x <= grid.x; ++x) {
        if (CanPlace({x, y}, size)) return Engine::Vector2Int{x, y};
      }
    }
    return std::nullopt;
  }

  // Lays `item` on the block at `at`; throws when the block is not free.
  void Place(const std::shared_ptr<T>& item, Engine::Vector2Int at, Engine::Vector2Int size) {
    if (!item) throw std::invalid_argument("ContainerGrid::Place: null item");
    if (!CanPlace(at, size)) {
      throw std::invalid_argument("ContainerGrid::Place: no free block of " +
                                  std::to_string(size.x) + " x " + std::to_string(size.y) +
                                  " slots at (" + std::to_string(at.x) + ", " +
                                  std::to_string(at.y) + ")");
    }
    for (int y = at.y; y < at.y + size.y; ++y)
      for (int x = at.x; x < at.x + size.x; ++x) Base::CelAt(x, y)->SetSlotItem(item);
  }

  // Frees every slot that holds `item`; returns how many did.
  int Clear(const T* item) {
    int freed = 0;
    for (auto& slot : Base::GridItems()) {
      if (slot && item != nullptr && slot->SlotItem().get() == item) {
        slot->SetSlotItem(nullptr);
        freed++;
      }
    }
    return freed;
  }

  // The item on the slot at (x, y), or null.
  std::shared_ptr<T> ItemAt(Engine::Vector2Int at) const {
    const ContainerSlot<T>* slot = Base::CelAt(at.x, at.y);
    return slot ? slot->SlotItem() : nullptr;
  }

  // The top-left slot that `item` covers, or none.
  std::optional<Engine::Vector2Int> PlaceOf(const T* item) const {
    if (item == nullptr) return std::nullopt;
    for (const auto& slot : Base::GridItems())
      if (slot && slot->SlotItem().get() == item) return slot->Coordinates();
    return std::nullopt;
  }

  int FreeSlotCount() const {
    int free = 0;
    for (const auto& slot : Base::GridItems())
      if (slot && slot->IsFree()) free++;
    return free;
  }

  void DestroySlotObjects() {
    for (auto& slot : Base::GridItems())
      if (slot) slot->DestroySlotObject();
  }

 protected:
  std::unique_ptr<ContainerSlot<T>> InitGridCel(int x, int y) override {
    auto slot = std::make_unique<ContainerSlot<T>>(x, y, Base::GetTransform(), nullptr, nullptr);
    if (Engine::GameObject* object = slot->SlotObject()) {
      if (auto* rect = dynamic_cast<Engine::RectTransform*>(object->transform()))
        rect->SetSizeDelta({Base::CelSize(), Base::CelSize()});
      object->transform()->SetPosition(Base::CelCenter(x, y));
    }
    return slot;
  }
};

}  // namespace RPG::ContainerSystem
