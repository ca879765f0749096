#pragma once
// One slot of a container grid: the item lying on it (an item covering several
// slots is on each of them), its column and row, its sprite, and the UI object
// "Slot (column,row)" that shows it: a child of the container's object with an
// image of the slot's sprite (a plain rectangle without one), kept in m_Image.
// The container colours the image (white, or green under the pointer).

#include <memory>
#include <string>
#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace RPG::ContainerSystem {

template <class T>
class ContainerSlot {
 public:
  ContainerSlot(int x, int y, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> slotSprite,
                std::shared_ptr<T> item)
      : m_slotItem(std::move(item)), m_coordinates(x, y), m_slotSprite(std::move(slotSprite)) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(SlotName(x, y), parent);
    m_slotObject = rect->gameObject();
    m_Image = rect->gameObject()->AddComponent<Engine::Image>(m_slotSprite);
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
  // Also shown by the slot's image from now on.
  void SetSlotSprite(std::shared_ptr<Engine::Sprite> sprite) {
    m_slotSprite = std::move(sprite);
    if (Engine::Image* image = m_Image.Get()) image->SetSprite(m_slotSprite);
  }

  // The slot's scene object and its image; null once they were destroyed.
  Engine::GameObject* SlotObject() const { return m_slotObject.Get(); }
  Engine::Image* Image() const { return m_Image.Get(); }

  // Takes the slot's scene object out of the layout and the picture now and
  // destroys it at the end of the frame.
  void DestroySlotObject() {
    if (Engine::GameObject* object = m_slotObject.Get()) {
      object->SetActive(false);
      Engine::Object::Destroy(object);
    }
  }

 private:
  std::shared_ptr<T> m_slotItem;
  Engine::Vector2Int m_coordinates;
  std::shared_ptr<Engine::Sprite> m_slotSprite;
  Engine::Ref<Engine::Image> m_Image;
  Engine::Ref<Engine::GameObject> m_slotObject;
};

}  // namespace RPG::ContainerSystem
