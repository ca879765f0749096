#pragma once
// An inventory-like container on a UI object: a grid of slot images sized
// `slotSize`, `containerSize` columns by rows. When it wakes it sizes its
// background image to the grid and sets its grid layout group to one column per
// grid column and cells of the slot size, so the layout places the slot objects
// on the grid's rows and columns (the image and the layout group are added when
// the object lacks them). Every frame the slot under the mouse pointer turns
// green and the others white.
//
// Items cover a block of slots as large as their size; each goes to the first
// place it fits (rows top to bottom, columns left to right) or to a place the
// caller names. Each item inside is shown by an image over its block, slightly
// inset so the slots' colours show around it: the item's sprite, or a plain
// rectangle in kItemColor when it has none. The item images are drawn over the
// slots and left out of the layout.
//
// The object must have a RectTransform (a UI object under a canvas). Without one
// the container logs an error; items still go in and out, but nothing is laid
// out and the pointer is read as a world position.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/RPG/ContainerSystem/ContainerGrid.h"
#include "framework/RPG/ContainerSystem/IContainer.h"
#include "framework/RPG/ItemSystem/IItem.h"

namespace RPG::ContainerSystem {

class GeneralContainer : public Engine::Component, public IContainer<RPG::ItemSystem::IItem> {
 public:
  using ItemPtr = std::shared_ptr<RPG::ItemSystem::IItem>;

  static constexpr Engine::Color kSlotColor = Engine::Color::White();
  static constexpr Engine::Color kHighlightColor{0, 1, 0};
  // An item image without a sprite.
  static constexpr Engine::Color kItemColor{0.25f, 0.45f, 0.85f};
  // The item images' margin inside their block, as a share of the slot size.
  static constexpr float kItemInset = 0.1f;

  GeneralContainer() = default;
  // A copy has the settings and starts empty; it builds its own grid when it
  // wakes (the copied slot and item objects of the original are dropped).
  GeneralContainer(const GeneralContainer& other);
  ~GeneralContainer() override = default;
  std::unique_ptr<Engine::Component> Clone() const override;
  void RemapReferences(const Engine::CloneMap& map) override;

  void Awake() override;
  void Update() override;

  // Settings, used when the container wakes.
  std::shared_ptr<Engine::Sprite> containerSlotSprite;
  Engine::Vector2Int containerSize{1, 1};
  float slotSize = 1;
  // Item kinds meant for this container; informative, nothing checks them.
  std::vector<std::string> types;

  // The background image and the grid layout group; null until the container
  // woke, and without a RectTransform.
  Engine::Image* BackgroundImage() const { return m_backgroundImage.Get(); }
  Engine::GridLayoutGroup* GridLayout() const { return m_gridLayout.Get(); }

  // The slot under a screen point (pixels from the bottom-left, y up), or null.
  ContainerSlot<RPG::ItemSystem::IItem>* SlotAtScreenPoint(Engine::Vector2 screen) const;
  // Colours every slot white, then the slot under `screen` green.
  void UpdateHighlight(std::optional<Engine::Vector2> screen);
  // The image that shows an item inside, or null.
  Engine::Image* ItemImage(const RPG::ItemSystem::IItem* item) const;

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
  void FindUI();
  void BuildGrid();
  void ApplyLayout();
  // The grid, built on first need (before the container woke).
  RPG::ContainerSystem::ContainerGrid<RPG::ItemSystem::IItem>& Grid();
  bool IsPlaceable(const ItemPtr& item) const;
  // Lays the item on the grid at `at`, keeps it and shows it.
  void Insert(ItemPtr item, Engine::Vector2Int at);
  Engine::GameObject* CreateItemView(const RPG::ItemSystem::IItem& item, Engine::Vector2Int at);
  void SyncItemView(Engine::GameObject* view, const RPG::ItemSystem::IItem& item) const;
  static void DestroyView(Engine::GameObject* view);

  Engine::Ref<Engine::Image> m_backgroundImage;
  Engine::Ref<Engine::GridLayoutGroup> m_gridLayout;
  std::unique_ptr<RPG::ContainerSystem::ContainerGrid<RPG::ItemSystem::IItem>> m_squareGrid;
  std::vector<ItemPtr> m_itemsInside;
  // The image object of each item, in the order of m_itemsInside.
  std::vector<Engine::Ref<Engine::GameObject>> m_itemViews;
  // While instantiated: the original's slot and item objects, whose copies go.
  std::vector<Engine::Ref<Engine::GameObject>> m_originalViews;
};

}  // namespace RPG::ContainerSystem
