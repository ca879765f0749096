#pragma once
// An item that can lie in a container. Its size is the block of slots it covers,
// columns by rows, at least one of each; it must not change while the item lies in
// a container, which placed it by the size it had then.

#include <memory>

#include "engine/Math/Math.h"
#include "engine/Render/Sprite.h"

namespace RPG::ItemSystem {

class IItem {
 public:
  virtual ~IItem() = default;

  virtual Engine::Vector2Int ItemSize() const = 0;
  virtual void SetItemSize(Engine::Vector2Int size) = 0;
  virtual const std::shared_ptr<Engine::Sprite>& Sprite() const = 0;
  virtual void SetSprite(std::shared_ptr<Engine::Sprite> sprite) = 0;
};

}  // namespace RPG::ItemSystem
