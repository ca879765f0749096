#pragma once
// Something that holds items on a grid of slots. Items are shared: the container
// keeps them alive while they are inside.

#include <memory>
#include <optional>
#include <vector>

#include "engine/Math/Math.h"
#include "framework/RPG/ContainerSystem/ContainerGrid.h"

namespace RPG::ContainerSystem {

template <class T>
class IContainer {
 public:
  virtual ~IContainer() = default;

  // In the order they were added.
  virtual const std::vector<std::shared_ptr<T>>& ItemsInside() const = 0;
  // Replaces the contents, each item at the first place it fits, in list order.
  // Throws, leaving the contents as they were, when they do not all fit.
  virtual void SetItemsInside(std::vector<std::shared_ptr<T>> items) = 0;
  virtual Engine::Vector2Int ContainerSize() const = 0;
  // Resizes an empty container; throws when items are inside.
  virtual void SetContainerSize(Engine::Vector2Int size) = 0;
  virtual RPG::ContainerSystem::ContainerGrid<T>* ContainerGrid() const = 0;

  // Puts the item at the first place it fits; false when it fits nowhere, is
  // already inside, or is null.
  virtual bool AddItem(std::shared_ptr<T> item) = 0;
  virtual bool CanAddItem(const std::shared_ptr<T>& item) const = 0;
  // Puts the item with its top-left slot at `at`; false when that block is not free.
  virtual bool AddItemAt(std::shared_ptr<T> item, Engine::Vector2Int at) = 0;
  virtual bool CanAddItemAt(const std::shared_ptr<T>& item, Engine::Vector2Int at) const = 0;
  // Takes the item out and frees its slots; false when it was not inside.
  virtual bool RemoveItem(const std::shared_ptr<T>& item) = 0;
};

}  // namespace RPG::ContainerSystem
