#pragma once
// One slot of a container grid: the item lying on it (an item covering several
// slots is on each of them), its column and row, its sprite, and the scene object
// "Slot (column,row)" that shows it, a child of the container's object.
//
// The slot's colour is what its image shows (white, or green under the pointer).

#include <memory>
#include <string>
#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Render/Sprite.h"

namespace RPG::ContainerSystem {

template <class T>
class ContainerSlot {
 public:
  ContainerSlot(int x, int y, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> slotSprite,
                std::shared_ptr<T> item)
      : m_slotItem(std::move(item)), m_coordinates(x, y), m_slotSprite(std::move(slotSprite)) {
    m_slotObject = Engine::GameObject::Create(SlotName(x, y), parent);
  }
  ContainerSlot(const ContainerSlot&) = delete;
  ContainerSlot& operator=(const ContainerSlot&) = delete;

  static std::string SlotName(int x, int y) {
    return "Slot (" + std::to_string(x) + "," + std::to_string(y) + ")";
  }

  const std::shared_ptr<T>& SlotItem() const { return m_slotItem; }
  void SetSlotItem(std::shared_ptr<T> item) { m_slotItem = std::move(item); }
  bool IsFree() const { return m_slotItem == nullptr; }
  Engine::Vector2Int Coordinates() const { return m_coordinates; }
  const std::shared_ptr<Engine::Sprite>& SlotSprite() const { return m_slotSprite; }
  void SetSlotSprite(std::shared_ptr<Engine::Sprite> sprite) { m_slotSprite = std::move(sprite); }

  // The slot's scene object; null once it was destroyed.
  Engine::GameObject* SlotObject() const { return m_slotObject.Get(); }
  Engine::Color Color() const { return m_color; }
  void SetColor(Engine::Color color) { m_color = color; }

  // Removes the slot's scene object (at the end of the frame).
  void DestroySlotObject() {
    if (Engine::GameObject* object = m_slotObject.Get()) Engine::Object::Destroy(object);
  }

 private:
  std::shared_ptr<T> m_slotItem;
  Engine::Vector2Int m_coordinates;
  std::shared_ptr<Engine::Sprite> m_slotSprite;
  Engine::Ref<Engine::GameObject> m_slotObject;
  Engine::Color m_color = Engine::Color::White();
};

}  // namespace RPG::ContainerSystem
