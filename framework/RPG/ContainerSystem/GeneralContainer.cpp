#include "framework/RPG/ContainerSystem/GeneralContainer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace RPG::ContainerSystem {

using RPG::ItemSystem::IItem;

GeneralContainer::GeneralContainer(const GeneralContainer& other)
    : Component(other),
      containerSlotSprite(other.containerSlotSprite),
      containerSize(other.containerSize),
      slotSize(other.slotSize),
      types(other.types),
      m_pointerSource(other.m_pointerSource) {}

std::unique_ptr<Engine::Component> GeneralContainer::Clone() const {
  return std::make_unique<GeneralContainer>(*this);
}

void GeneralContainer::Awake() {
  if (!m_squareGrid) BuildGrid();
}

void GeneralContainer::BuildGrid() {
  // The new grid first: when the settings are rejected the old one stays.
  auto grid = std::make_unique<RPG::ContainerSystem::ContainerGrid<IItem>>(containerSize, slotSize,
                                                                           transform());
  if (m_squareGrid) m_squareGrid->DestroySlotObjects();
  m_squareGrid = std::move(grid);
  m_backgroundSize = m_squareGrid->GridBounds();
  m_gridLayoutColumns = containerSize.x;
  m_gridLayoutCellSize = {slotSize, slotSize};
}

RPG::ContainerSystem::ContainerGrid<IItem>& GeneralContainer::Grid() {
  if (!m_squareGrid) BuildGrid();
  return *m_squareGrid;
}

void GeneralContainer::Update() {
  UpdateHighlight(m_pointerSource ? m_pointerSource() : std::nullopt);
}

void GeneralContainer::UpdateHighlight(std::optional<Engine::Vector3> pointer) {
  if (!m_squareGrid) return;
  for (auto& slot : m_squareGrid->GridItems())
    if (slot) slot->SetColor(kSlotColor);
  if (!pointer) return;
  if (ContainerSlot<IItem>* under = m_squareGrid->WorldPosToGrid(*pointer))
    under->SetColor(kHighlightColor);
}

bool GeneralContainer::Contains(const IItem* item) const {
  return item != nullptr &&
         std::any_of(m_itemsInside.begin(), m_itemsInside.end(),
                     [item](const ItemPtr& inside) { return inside.get() == item; });
}

bool GeneralContainer::IsPlaceable(const ItemPtr& item) const {
  if (!item || Contains(item.get())) return false;
  const Engine::Vector2Int size = item->ItemSize();
  return size.x >= 1 && size.y >= 1;
}

bool GeneralContainer::CanAddItem(const ItemPtr& item) const {
  if (!IsPlaceable(item)) return false;
  if (!m_squareGrid) {
    // Not woken yet: an empty grid of the configured size.
    const Engine::Vector2Int size = item->ItemSize();
    return size.x <= containerSize.x && size.y <= containerSize.y;
  }
  return m_squareGrid->FindPlace(item->ItemSize()).has_value();
}

bool GeneralContainer::AddItem(ItemPtr item) {
  if (!IsPlaceable(item)) return false;
  auto& grid = Grid();
  const std::optional<Engine::Vector2Int> place = grid.FindPlace(item->ItemSize());
  if (!place) return false;
  grid.Place(item, *place, item->ItemSize());
  m_itemsInside.push_back(std::move(item));
  return true;
}

bool GeneralContainer::CanAddItemAt(const ItemPtr& item, Engine::Vector2Int at) const {
  if (!IsPlaceable(item)) return false;
  if (!m_squareGrid) {
    const Engine::Vector2Int size = item->ItemSize();
    return at.x >= 0 && at.y >= 0 && size.x <= containerSize.x - at.x &&
           size.y <= containerSize.y - at.y;
  }
  return m_squareGrid->CanPlace(at, item->ItemSize());
}

bool GeneralContainer::AddItemAt(ItemPtr item, Engine::Vector2Int at) {
  if (!IsPlaceable(item)) return false;
  auto& grid = Grid();
  if (!grid.CanPlace(at, item->ItemSize())) return false;
  grid.Place(item, at, item->ItemSize());
  m_itemsInside.push_back(std::move(item));
  return true;
}

bool GeneralContainer::RemoveItem(const ItemPtr& item) {
  if (!item) return false;
  auto it = std::find_if(m_itemsInside.begin(), m_itemsInside.end(),
                         [&item](const ItemPtr& inside) { return inside.get() == item.get(); });
  if (it == m_itemsInside.end()) return false;
  if (m_squareGrid) m_squareGrid->Clear(item.get());
  m_itemsInside.erase(it);
  return true;
}

void GeneralContainer::SetItemsInside(std::vector<ItemPtr> items) {
  auto& grid = Grid();
  // Remember where everything lay, to put it back if the new contents do not fit.
  std::vector<std::pair<ItemPtr, Engine::Vector2Int>> previous;
  for (const ItemPtr& item : m_itemsInside) {
    if (auto place = grid.PlaceOf(item.get())) previous.emplace_back(item, *place);
  }
  for (const ItemPtr& item : m_itemsInside) grid.Clear(item.get());
  m_itemsInside.clear();

  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!AddItem(items[i])) {
      for (const ItemPtr& added : m_itemsInside) grid.Clear(added.get());
      m_itemsInside.clear();
      for (auto& [item, place] : previous) {
        grid.Place(item, place, item->ItemSize());
        m_itemsInside.push_back(item);
      }
      throw std::invalid_argument("GeneralContainer::SetItemsInside: item " + std::to_string(i) +
                                  " is null, listed twice or does not fit");
    }
  }
}

void GeneralContainer::SetContainerSize(Engine::Vector2Int size) {
  if (!m_itemsInside.empty()) {
    throw std::logic_error(
        "GeneralContainer::SetContainerSize: take the items out before resizing");
  }
  const Engine::Vector2Int old = containerSize;
  containerSize = size;
  if (!m_squareGrid) return;
  try {
    BuildGrid();
  } catch (...) {
    containerSize = old;
    throw;
  }
}

}  // namespace RPG::ContainerSystem
