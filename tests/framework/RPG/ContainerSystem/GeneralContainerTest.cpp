#include "framework/RPG/ContainerSystem/GeneralContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "framework/RPG/ItemSystem/Item.h"
#include "framework/Support/SceneFixture.h"

namespace {

using Engine::Vector2Int;
using Engine::Vector3;
using RPG::ContainerSystem::GeneralContainer;
using RPG::ItemSystem::IItem;
using RPG::ItemSystem::Item;

std::shared_ptr<IItem> MakeItem(std::string name, Vector2Int size) {
  return std::make_shared<Item>(name, size);
}

class GeneralContainerTest : public FrameworkTests::SceneFixture {
 protected:
  GeneralContainer* MakeContainer(Vector2Int size, float slot) {
    Engine::GameObject* object = Engine::GameObject::Create("Bag");
    object->SetActive(false);  // settings first, then wake
    auto* container = object->AddComponent<GeneralContainer>();
    container->containerSize = size;
    container->slotSize = slot;
    object->SetActive(true);
    return container;
  }
  // Which item lies on each slot, a row per line, '.' for free.
  static std::string Layout(const GeneralContainer& c) {
    std::string out;
    const Vector2Int size = c.ContainerSize();
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        auto item = c.ContainerGrid()->ItemAt({x, y});
        out += item ? static_cast<const Item&>(*item).Name()[0] : '.';
      }
      out += '\n';
    }
    return out;
  }
};

TEST_F(GeneralContainerTest, ThreeByTwoContainerLaysOutSixNamedSlots) {
  GeneralContainer* container = MakeContainer({3, 2}, 64);
  EXPECT_EQ(container->BackgroundSize(), (Engine::Vector2{192, 128}));
  EXPECT_EQ(container->GridLayoutColumns(), 3);
  EXPECT_EQ(container->GridLayoutCellSize(), (Engine::Vector2{64, 64}));
  Engine::Transform* t = container->transform();
  std::vector<std::string> names;
  for (Engine::Transform* child : t->Children()) names.push_back(child->gameObject()->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Slot (0,0)", "Slot (1,0)", "Slot (2,0)", "Slot (0,1)",
                                             "Slot (1,1)", "Slot (2,1)"}));
  // Each slot object sits on its cell.
  auto* grid = container->ContainerGrid();
  EXPECT_EQ(grid->CelAt(2, 1)->SlotObject()->transform()->Position(), (Vector3{64, -32, 0}));
  EXPECT_EQ(grid->CelAt(0, 0)->SlotObject()->transform()->Position(), (Vector3{-64, 32, 0}));
}

TEST_F(GeneralContainerTest, OnlyTheSlotUnderThePointerIsGreen) {
  GeneralContainer* container = MakeContainer({3, 2}, 64);
  std::optional<Vector3> pointer = Vector3{10, -10, 0};  // slot (1, 1)
  container->SetPointerSource([&pointer] { return pointer; });
  auto colours = [&] {
    std::string out;
    for (auto& slot : container->ContainerGrid()->GridItems())
      out += slot->Color() == GeneralContainer::kHighlightColor
                 ? 'G'
                 : (slot->Color() == Engine::Color::White() ? 'w' : '?');
    return out;
  };
  Engine::FrameDriver().Run(1);
  EXPECT_EQ(colours(), "wwwwGw");
  pointer = Vector3{-90, 60, 0};  // slot (0, 0)
  Engine::FrameDriver().Run(1);
  EXPECT_EQ(colours(), "Gwwwww");
  pointer = Vector3{500, 0, 0};  // outside
  Engine::FrameDriver().Run(1);
  EXPECT_EQ(colours(), "wwwwww");
  pointer.reset();
  Engine::FrameDriver().Run(1);
  EXPECT_EQ(colours(), "wwwwww");
}

TEST_F(GeneralContainerTest, ItemsFillTheFirstPlaceTheyFit) {
  GeneralContainer* bag = MakeContainer({4, 3}, 1);
  auto sword = MakeItem("sword", {1, 3});
  auto shield = MakeItem("Shield", {2, 2});
  auto apple = MakeItem("apple", {1, 1});
  auto bow = MakeItem("bow", {3, 1});
  auto pebble = MakeItem("pebble", {1, 1});
  EXPECT_TRUE(bag->AddItem(sword));
  EXPECT_TRUE(bag->AddItem(shield));
  EXPECT_TRUE(bag->AddItem(apple));
  EXPECT_EQ(Layout(*bag),
            "sSSa\n"
            "sSS.\n"
            "s...\n");
  // Three in a row fit only on the bottom row.
  EXPECT_TRUE(bag->CanAddItem(bow));
  EXPECT_TRUE(bag->AddItem(bow));
  EXPECT_EQ(Layout(*bag),
            "sSSa\n"
            "sSS.\n"
            "sbbb\n");
  EXPECT_TRUE(bag->AddItem(pebble));
  // Full now.
  auto more = MakeItem("more", {1, 1});
  EXPECT_FALSE(bag->CanAddItem(more));
  EXPECT_FALSE(bag->AddItem(more));
  EXPECT_EQ(bag->ItemsInside(),
            (std::vector<std::shared_ptr<IItem>>{sword, shield, apple, bow, pebble}));
  EXPECT_EQ(bag->ContainerGrid()->FreeSlotCount(), 0);
}

TEST_F(GeneralContainerTest, RemovingFreesTheSlotsForTheNextItem) {
  GeneralContainer* bag = MakeContainer({3, 2}, 1);
  auto shield = MakeItem("Shield", {2, 2});
  auto apple = MakeItem("apple", {1, 1});
  ASSERT_TRUE(bag->AddItem(apple));
  ASSERT_TRUE(bag->AddItem(shield));
  EXPECT_EQ(Layout(*bag), "aSS\n.SS\n");
  auto big = MakeItem("big", {3, 1});
  EXPECT_FALSE(bag->CanAddItem(big));
  EXPECT_TRUE(bag->RemoveItem(shield));
  EXPECT_FALSE(bag->RemoveItem(shield));  // not inside any more
  EXPECT_EQ(Layout(*bag), "a..\n...\n");
  EXPECT_TRUE(bag->AddItem(big));
  EXPECT_EQ(Layout(*bag), "a..\nbbb\n");
  EXPECT_EQ(bag->ItemsInside(), (std::vector<std::shared_ptr<IItem>>{apple, big}));
}

TEST_F(GeneralContainerTest, ItemsThatCanNeverBeAdded) {
  GeneralContainer* bag = MakeContainer({2, 2}, 1);
  auto apple = MakeItem("apple", {1, 1});
  ASSERT_TRUE(bag->AddItem(apple));
  const std::vector<std::shared_ptr<IItem>> rejected = {
      nullptr,                        // nothing
      apple,                          // already inside
      MakeItem("wide", {3, 1}),       // wider than the container
      MakeItem("flat", {0, 1}),       // no size
      MakeItem("negative", {-1, 2}),  // impossible size
  };
  for (const auto& item : rejected) {
    EXPECT_FALSE(bag->CanAddItem(item));
    EXPECT_FALSE(bag->AddItem(item));
  }
  EXPECT_EQ(bag->ItemsInside().size(), 1u);
  EXPECT_FALSE(bag->RemoveItem(nullptr));
  EXPECT_FALSE(bag->RemoveItem(MakeItem("stranger", {1, 1})));
}

TEST_F(GeneralContainerTest, AddingAtAPlace) {
  GeneralContainer* bag = MakeContainer({4, 2}, 1);
  auto shield = MakeItem("Shield", {2, 2});
  auto apple = MakeItem("apple", {1, 1});
  EXPECT_FALSE(bag->CanAddItemAt(shield, {3, 0}));  // sticks out on the right
  EXPECT_FALSE(bag->CanAddItemAt(shield, {-1, 0}));
  EXPECT_TRUE(bag->AddItemAt(shield, {2, 0}));
  EXPECT_FALSE(bag->AddItemAt(apple, {3, 1}));  // taken
  EXPECT_TRUE(bag->AddItemAt(apple, {1, 1}));
  EXPECT_EQ(Layout(*bag), "..SS\n.aSS\n");
  EXPECT_EQ(bag->ContainerGrid()->PlaceOf(shield.get()), (Vector2Int{2, 0}));
}

TEST_F(GeneralContainerTest, SettingTheContentsIsAllOrNothing) {
  GeneralContainer* bag = MakeContainer({3, 1}, 1);
  auto a = MakeItem("a", {1, 1});
  auto b = MakeItem("b", {2, 1});
  ASSERT_TRUE(bag->AddItemAt(a, {2, 0}));
  // b and a fit together; a moves to the first free place after b.
  bag->SetItemsInside({b, a});
  EXPECT_EQ(Layout(*bag), "bba\n");
  // Too much: rejected, and the contents stay exactly as they were.
  auto c = MakeItem("c", {1, 1});
  EXPECT_THROW(bag->SetItemsInside({a, b, c}), std::invalid_argument);
  EXPECT_EQ(Layout(*bag), "bba\n");
  EXPECT_EQ(bag->ItemsInside(), (std::vector<std::shared_ptr<IItem>>{b, a}));
  bag->SetItemsInside({});
  EXPECT_EQ(Layout(*bag), "...\n");
}

TEST_F(GeneralContainerTest, ResizingNeedsAnEmptyContainerAndKeepsTheGridOnBadSizes) {
  GeneralContainer* bag = MakeContainer({2, 2}, 10);
  auto apple = MakeItem("apple", {1, 1});
  ASSERT_TRUE(bag->AddItem(apple));
  EXPECT_THROW(bag->SetContainerSize({3, 3}), std::logic_error);
  ASSERT_TRUE(bag->RemoveItem(apple));
  EXPECT_THROW(bag->SetContainerSize({-1, 3}), std::invalid_argument);
  EXPECT_EQ(bag->ContainerSize(), (Vector2Int{2, 2}));
  bag->SetContainerSize({3, 1});
  EXPECT_EQ(bag->ContainerGrid()->CelCount(), 3);
  EXPECT_EQ(bag->BackgroundSize(), (Engine::Vector2{30, 10}));
  Engine::FrameDriver().Run(1);  // the old slot objects go at the end of the frame
  std::vector<std::string> names;
  for (Engine::Transform* child : bag->transform()->Children())
    names.push_back(child->gameObject()->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Slot (0,0)", "Slot (1,0)", "Slot (2,0)"}));
}

}  // namespace
