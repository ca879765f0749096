#pragma once
// A plain item: a size in slots and a sprite, for containers that need nothing
// more and for tools.

#include <memory>
#include <string>
#include <utility>

#include "framework/RPG/ItemSystem/IItem.h"

namespace RPG::ItemSystem {

class Item : public IItem {
 public:
  explicit Item(std::string name = {}, Engine::Vector2Int size = {1, 1},
                std::shared_ptr<Engine::Sprite> sprite = {})
      : m_name(std::move(name)), m_itemSize(size), m_sprite(std::move(sprite)) {}

  const std::string& Name() const { return m_name; }
  Engine::Vector2Int ItemSize() const override { return m_itemSize; }
  void SetItemSize(Engine::Vector2Int size) override { m_itemSize = size; }
  const std::shared_ptr<Engine::Sprite>& Sprite() const override { return m_sprite; }
  void SetSprite(std::shared_ptr<Engine::Sprite> sprite) override { m_sprite = std::move(sprite); }

 private:
  std::string m_name;
  Engine::Vector2Int m_itemSize;
  std::shared_ptr<Engine::Sprite> m_sprite;
};

}  // namespace RPG::ItemSystem
