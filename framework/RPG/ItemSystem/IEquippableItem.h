#pragma once
// An item that can be worn or wielded: told when it is put on and taken off.

namespace RPG::ItemSystem {

class IEquippableItem {
 public:
  virtual ~IEquippableItem() = default;
  virtual void OnEquip() = 0;
  virtual void OnUnequip() = 0;
};

}  // namespace RPG::ItemSystem
