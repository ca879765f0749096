#pragma once
// Marks an item kind whose pieces may share a slot. Nothing stacks yet: the mark
// is there so that item kinds can declare it.

namespace RPG::ItemSystem {

class IStackableItem {
 public:
  virtual ~IStackableItem() = default;
};

}  // namespace RPG::ItemSystem
