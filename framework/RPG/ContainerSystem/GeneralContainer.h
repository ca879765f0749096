#pragma once
// An inventory-like container on a UI object: a grid of slot objects sized
// `slotSize`, `containerSize` columns by rows, centred on the object. Every frame
// the slot under the pointer turns green and the others white.
//
// Items cover a block of slots as large as their size; each goes to the first
// place it fits (rows top to bottom, columns left to right) or to a place the
// caller names.
//
// The background's size and the grid layout's column count and cell size are kept
// here for the UI to apply. The pointer is read through a pointer source, a
// function that gives the pointer's position in the container's space, or none.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Render/Sprite.h"
#include "framework/RPG/ContainerSystem/ContainerGrid.h"
#include "framework/RPG/ContainerSystem/IContainer.h"
#include "framework/RPG/ItemSystem/IItem.h"

namespace RPG::ContainerSystem {

class GeneralContainer : public Engine::Component, public IContainer<RPG::ItemSystem::IItem> {
 public:
  using ItemPtr = std::shared_ptr<RPG::ItemSystem::IItem>;
  using PointerSource = std::function<std::optional<Engine::Vector3>()>;

  static constexpr Engine::Color kSlotColor = Engine::Color::White();
  static constexpr Engine::Color kHighlightColor{0, 1, 0};

  GeneralContainer() = default;
  // A copy has the settings and starts empty; it builds its own grid when it wakes.
  GeneralContainer(const GeneralContainer& other);
  ~GeneralContainer() override = default;
  std::unique_ptr<Engine::Component> Clone() const override;

  void Awake() override;
  void Update() override;

  // Settings, used when the container wakes.
  std::shared_ptr<Engine::Sprite> containerSlotSprite;
  Engine::Vector2Int containerSize{1, 1};
  float slotSize = 1;
  // Item kinds meant for this container; informative, nothing checks them.
  std::vector<std::string> types;

  void SetPointerSource(PointerSource source) { m_pointerSource = std::move(source); }
  // Colours every slot white, then the slot under `pointer` green.
  void UpdateHighlight(std::optional<Engine::Vector3> pointer);

  // What the background and grid layout are set to.
  Engine::Vector2 BackgroundSize() const { return m_backgroundSize; }
  int GridLayoutColumns() const { return m_gridLayoutColumns; }
  Engine::Vector2 GridLayoutCellSize() const { return m_gridLayoutCellSize; }

  // IContainer
  const std::vector<ItemPtr>& ItemsInside() const override { return m_itemsInside; }
  void SetItemsInside(std::vector<ItemPtr> items) override;
  Engine::Vector2Int ContainerSize() const override { return containerSize; }
  void SetContainerSize(Engine::Vector2Int size) override;
  RPG::ContainerSystem::ContainerGrid<RPG::ItemSystem::IItem>* ContainerGrid() const override {
    return m_squareGrid.get();
  }
  bool AddItem(ItemPtr item) override;
  bool CanAddItem(const ItemPtr& item) const override;
  bool AddItemAt(ItemPtr item, Engine::Vector2Int at) override;
  bool CanAddItemAt(const ItemPtr& item, Engine::Vector2Int at) const override;
  bool RemoveItem(const ItemPtr& item) override;

  bool Contains(const RPG::ItemSystem::IItem* item) const;

 private:
  void BuildGrid();
  // The grid, built on first need (before the container woke).
  RPG::ContainerSystem::ContainerGrid<RPG::ItemSystem::IItem>& Grid();
  bool IsPlaceable(const ItemPtr& item) const;

  Engine::Vector2 m_backgroundSize;
  int m_gridLayoutColumns = 0;
  Engine::Vector2 m_gridLayoutCellSize;
  std::unique_ptr<RPG::ContainerSystem::ContainerGrid<RPG::ItemSystem::IItem>> m_squareGrid;
  std::vector<ItemPtr> m_itemsInside;
  PointerSource m_pointerSource;
};

}  // namespace RPG::ContainerSystem
