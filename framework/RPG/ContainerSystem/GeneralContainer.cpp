/*
 * Keeps shared items on a slot grid and shows each one through its own image object. An item is
 * added by checking it with IsPlaceable, choosing or testing a block on the grid, and calling
 * Insert, which updates the grid, m_itemViews and m_itemsInside; the two lists run parallel, so
 * one index serves both. The grid is built in Awake, or earlier when a call that changes the
 * contents needs it. Update then recolours the slots and refreshes the item images each frame.
 * Cloning takes two steps: the copy constructor notes the original's objects and RemapReferences
 * destroys their copies.
 */
#include "framework/RPG/ContainerSystem/GeneralContainer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/UI/LayoutElement.h"

namespace RPG::ContainerSystem {

using RPG::ItemSystem::IItem;

GeneralContainer::GeneralContainer(const GeneralContainer& other)
    : Component(other),
      containerSlotSprite(other.containerSlotSprite),
      containerSize(other.containerSize),
      slotSize(other.slotSize),
      types(other.types) {
  // The copied tree holds copies of these; RemapReferences finds and drops them.
  if (other.m_squareGrid) {
    for (const auto& slot : other.m_squareGrid->GridItems())
      if (slot && slot->SlotObject()) m_originalViews.emplace_back(slot->SlotObject());
  }
  for (const auto& view : other.m_itemViews)
    if (view) m_originalViews.push_back(view);
}

std::unique_ptr<Engine::Component> GeneralContainer::Clone() const {
  return std::make_unique<GeneralContainer>(*this);
}

// Runs on the clone. Only an object that differs from the original is destroyed, so the source
// container keeps its own slots and images.
void GeneralContainer::RemapReferences(const Engine::CloneMap& map) {
  for (const auto& original : m_originalViews) {
    Engine::GameObject* object = original.Get();
    Engine::GameObject* copy = map.Remap(object);
    if (copy != nullptr && copy != object) DestroyView(copy);
  }
  m_originalViews.clear();
}

// FindUI goes first because ApplyLayout uses the layout group it stores. A grid that already
// exists may hold items added before waking, so it is only laid out; rebuilding would lose their
// places.
void GeneralContainer::Awake() {
  FindUI();
  if (!m_squareGrid) {
    BuildGrid();
  } else {
    ApplyLayout();
  }
}

void GeneralContainer::FindUI() {
  if (dynamic_cast<Engine::RectTransform*>(transform()) == nullptr) {
    Engine::Debug::LogError("GeneralContainer on '" + gameObject()->Name() +
                            "' needs a RectTransform (a UI object under a canvas); its slots are "
                            "not laid out");
    return;
  }
  Engine::GameObject* object = gameObject();
  Engine::Image* background = object->GetComponent<Engine::Image>();
  if (background == nullptr) background = object->AddComponent<Engine::Image>();
  m_backgroundImage = background;
  Engine::GridLayoutGroup* layout = object->GetComponent<Engine::GridLayoutGroup>();
  if (layout == nullptr) layout = object->AddComponent<Engine::GridLayoutGroup>();
  m_gridLayout = layout;
}

// The new grid holds no items, so this may run only while m_itemsInside is empty: Awake and Grid()
// call it when there is no grid yet, and SetContainerSize refuses to resize a filled container.
void GeneralContainer::BuildGrid() {
  // The new grid first: when the settings are rejected the old one stays.
  auto grid = std::make_unique<RPG::ContainerSystem::ContainerGrid<IItem>>(containerSize, slotSize,
                                                                           transform());
  if (m_squareGrid) m_squareGrid->DestroySlotObjects();
  m_squareGrid = std::move(grid);
  // The grid creates its slots without a sprite, so the configured one is handed out here.
  for (auto& slot : m_squareGrid->GridItems())
    if (slot && containerSlotSprite) slot->SetSlotSprite(containerSlotSprite);
  ApplyLayout();
}

void GeneralContainer::ApplyLayout() {
  if (!m_squareGrid) return;
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (rect == nullptr) return;
  const Engine::Vector2 bounds = m_squareGrid->GridBounds();
  // Axis 0 is the width and axis 1 the height.
  rect->SetSizeWithCurrentAnchors(0, bounds.x);
  rect->SetSizeWithCurrentAnchors(1, bounds.y);
  // Null when the grid was built before Awake; Awake applies the layout again once FindUI has
  // stored the group.
  if (Engine::GridLayoutGroup* layout = m_gridLayout.Get()) {
    // Slots fill the rectangle from its top-left corner, edge to edge, as the
    // grid counts its columns and rows.
    layout->SetPadding({});
    layout->SetSpacing({});
    layout->SetChildAlignment(Engine::TextAnchor::UpperLeft);
    layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(containerSize.x);
    layout->SetCellSize({slotSize, slotSize});
  }
}

RPG::ContainerSystem::ContainerGrid<IItem>& GeneralContainer::Grid() {
  if (!m_squareGrid) BuildGrid();
  return *m_squareGrid;
}

ContainerSlot<IItem>* GeneralContainer::SlotAtScreenPoint(Engine::Vector2 screen) const {
  if (!m_squareGrid) return nullptr;
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (rect == nullptr) return m_squareGrid->WorldPosToGrid({screen.x, screen.y, 0});
  // Through the rectangle, so the canvas's scale and the pivot are taken into
  // account; the slots are laid out from its top-left corner.
  const Engine::Vector2 local = rect->ScreenToLocalPoint(screen);
  // Turns the pivot-relative point into distances right and down from the top-left corner. With a
  // 200 x 100 rectangle and a centred pivot, r.x is -100 and YMax is 50, so local (-70, 20)
  // becomes (30, 30).
  const Engine::Rect r = rect->GetRect();
  return m_squareGrid->LocalPosToGrid({local.x - r.x, r.YMax() - local.y, 0});
}

void GeneralContainer::Update() {
  UpdateHighlight(Engine::Input::MousePosition());
  for (std::size_t i = 0; i < m_itemViews.size() && i < m_itemsInside.size(); ++i)
    SyncItemView(m_itemViews[i].Get(), *m_itemsInside[i]);
}

void GeneralContainer::UpdateHighlight(std::optional<Engine::Vector2> screen) {
  if (!m_squareGrid) return;
  // Resetting every slot first means the previously highlighted one need not be remembered;
  // without a screen point all of them stay white.
  for (auto& slot : m_squareGrid->GridItems())
    if (slot && slot->Image()) slot->Image()->SetColor(kSlotColor);
  if (!screen) return;
  if (ContainerSlot<IItem>* under = SlotAtScreenPoint(*screen))
    if (Engine::Image* image = under->Image()) image->SetColor(kHighlightColor);
}

// Sizes and places the image from the item's block. With slotSize 50 the inset is 5, so a 2 x 1
// item at (1, 2) gets a 90 x 40 image at (55, -105); y is negative because rows run down from the
// top anchor while UI y points up.
Engine::GameObject* GeneralContainer::CreateItemView(const IItem& item, Engine::Vector2Int at) {
  const Engine::Vector2Int size = item.ItemSize();
  const float inset = slotSize * kItemInset;
  Engine::RectTransform* rect = Engine::RectTransform::Create(
      "Item (" + std::to_string(at.x) + "," + std::to_string(at.y) + ")", transform());
  // Anchored at the container's top-left corner, like the laid-out slots.
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({static_cast<float>(size.x) * slotSize - 2 * inset,
                      static_cast<float>(size.y) * slotSize - 2 * inset});
  rect->SetAnchoredPosition({static_cast<float>(at.x) * slotSize + inset,
                             -(static_cast<float>(at.y) * slotSize + inset)});
  Engine::GameObject* view = rect->gameObject();
  // The view is a child of the same object as the slots, so without this the layout group would
  // give it a cell of its own and shift them.
  view->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
  view->AddComponent<Engine::Image>()->SetRaycastTarget(false);
  SyncItemView(view, item);
  return view;
}

// Runs for each item every frame, so a sprite that changes while the item is inside shows up by
// itself. White leaves the sprite's own colours untinted.
void GeneralContainer::SyncItemView(Engine::GameObject* view, const IItem& item) const {
  if (view == nullptr) return;
  Engine::Image* image = view->GetComponent<Engine::Image>();
  if (image == nullptr) return;
  if (image->GetSprite() != item.Sprite()) image->SetSprite(item.Sprite());
  image->SetColor(item.Sprite() ? Engine::Color::White() : kItemColor);
}

void GeneralContainer::DestroyView(Engine::GameObject* view) {
  if (view == nullptr) return;
  // Gone from the picture now, destroyed at the end of the frame.
  view->SetActive(false);
  Engine::Object::Destroy(view);
}

Engine::Image* GeneralContainer::ItemImage(const IItem* item) const {
  for (std::size_t i = 0; i < m_itemsInside.size() && i < m_itemViews.size(); ++i) {
    if (m_itemsInside[i].get() != item) continue;
    Engine::GameObject* view = m_itemViews[i].Get();
    return view ? view->GetComponent<Engine::Image>() : nullptr;
  }
  return nullptr;
}

bool GeneralContainer::Contains(const IItem* item) const {
  return item != nullptr &&
         std::any_of(m_itemsInside.begin(), m_itemsInside.end(),
                     [item](const ItemPtr& inside) { return inside.get() == item; });
}

// Refuses duplicates because views and grid slots are found by item pointer, which must match one
// entry only. The size check matters most before the grid exists, when CanAddItem and CanAddItemAt
// compare only against the container's upper bounds.
bool GeneralContainer::IsPlaceable(const ItemPtr& item) const {
  if (!item || Contains(item.get())) return false;
  const Engine::Vector2Int size = item->ItemSize();
  return size.x >= 1 && size.y >= 1;
}

// Place throws before either list changes when the block is taken. Both lists grow at the end
// together, which keeps their indices matched; the item is moved last because the view is still
// made from it.
void GeneralContainer::Insert(ItemPtr item, Engine::Vector2Int at) {
  Grid().Place(item, at, item->ItemSize());
  m_itemViews.emplace_back(CreateItemView(*item, at));
  m_itemsInside.push_back(std::move(item));
}

// Being const, this cannot build the grid, so before that it judges by size alone.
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
  const std::optional<Engine::Vector2Int> place = Grid().FindPlace(item->ItemSize());
  if (!place) return false;
  Insert(std::move(item), *place);
  return true;
}

bool GeneralContainer::CanAddItemAt(const ItemPtr& item, Engine::Vector2Int at) const {
  if (!IsPlaceable(item)) return false;
  if (!m_squareGrid) {
    const Engine::Vector2Int size = item->ItemSize();
    // Subtracting the position, already known not to be negative, avoids overflow in at + size. In
    // a container 4 wide, a 2-wide item at column 3 fails because 2 > 4 - 3.
    return at.x >= 0 && at.y >= 0 && size.x <= containerSize.x - at.x &&
           size.y <= containerSize.y - at.y;
  }
  return m_squareGrid->CanPlace(at, item->ItemSize());
}

bool GeneralContainer::AddItemAt(ItemPtr item, Engine::Vector2Int at) {
  if (!IsPlaceable(item)) return false;
  if (!Grid().CanPlace(at, item->ItemSize())) return false;
  Insert(std::move(item), at);
  return true;
}

// `item` may refer to an element of m_itemsInside itself, so it must not be used after the erase
// at the end.
bool GeneralContainer::RemoveItem(const ItemPtr& item) {
  if (!item) return false;
  auto it = std::find_if(m_itemsInside.begin(), m_itemsInside.end(),
                         [&item](const ItemPtr& inside) { return inside.get() == item.get(); });
  if (it == m_itemsInside.end()) return false;
  const auto index = static_cast<std::size_t>(it - m_itemsInside.begin());
  if (m_squareGrid) m_squareGrid->Clear(item.get());
  if (index < m_itemViews.size()) {
    DestroyView(m_itemViews[index].Get());
    m_itemViews.erase(m_itemViews.begin() + static_cast<std::ptrdiff_t>(index));
  }
  m_itemsInside.erase(it);
  return true;
}

// The list is taken by value, so passing ItemsInside() back in works although the contents are
// cleared first. On failure the old items return to their old places in their old order, but with
// newly created images.
void GeneralContainer::SetItemsInside(std::vector<ItemPtr> items) {
  auto& grid = Grid();
  // Remember where everything lay, to put it back if the new contents do not fit.
  std::vector<std::pair<ItemPtr, Engine::Vector2Int>> previous;
  for (const ItemPtr& item : m_itemsInside) {
    if (auto place = grid.PlaceOf(item.get())) previous.emplace_back(item, *place);
  }
  // The grid and views are cleared before the lists, which are what tell it which items and images
  // to remove. `previous` shares ownership, so the old items outlive this.
  auto takeEverythingOut = [this, &grid] {
    for (const ItemPtr& item : m_itemsInside) grid.Clear(item.get());
    for (const auto& view : m_itemViews) DestroyView(view.Get());
    m_itemsInside.clear();
    m_itemViews.clear();
  };
  takeEverythingOut();

  for (std::size_t i = 0; i < items.size(); ++i) {
    // For a list holding the same item twice, the second AddItem finds it inside and fails, so the
    // message names index 1.
    if (!AddItem(items[i])) {
      takeEverythingOut();
      for (auto& [item, place] : previous) Insert(item, place);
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
  // BuildGrid reads containerSize, so the new size is stored first and put back if the grid
  // rejects it. Without a grid the size is just kept for the later build.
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
