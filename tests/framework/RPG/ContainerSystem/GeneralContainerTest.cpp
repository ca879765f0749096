#include "framework/RPG/ContainerSystem/GeneralContainer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "framework/RPG/ItemSystem/Item.h"
#include "framework/Support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using RPG::ContainerSystem::GeneralContainer;
using RPG::ItemSystem::IItem;
using RPG::ItemSystem::Item;

std::shared_ptr<IItem> MakeItem(std::string name, Vector2Int size) {
  return std::make_shared<Item>(name, size);
}

std::shared_ptr<Engine::Sprite> SolidSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto texture =
      std::shared_ptr<Engine::Texture>(Engine::Texture::Solid(10, 10, r, g, b, 255, "solid"));
  return std::make_shared<Engine::Sprite>(texture, Engine::Rect(0, 0, 10, 10));
}

// A white square of 20 x 20 pixels with a grey frame one pixel wide, drawn
// without smoothing: a slot's frame.
std::shared_ptr<Engine::Sprite> FramedSprite() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 128, 128, 128, 255));
  SDL_Rect inside{1, 1, 18, 18};
  SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  auto texture = std::make_shared<Engine::Texture>(s, "slot frame");
  texture->SetSmooth(false);
  return std::make_shared<Engine::Sprite>(texture, Engine::Rect(0, 0, 20, 20));
}

// A canvas over a screen of `width` x `height` pixels (0, 0: the render output's
// own size) with the UI and input systems; the pointer goes through the real
// input queue.
class ContainerFixture : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Engine::Screen::SetSimulatedSize(800, 600);
    Engine::UISystem::Install();
    Engine::Input::ResetState();
    m_canvas =
        Engine::RectTransform::Create("Canvas")->gameObject()->AddComponent<Engine::Canvas>();
  }
  void TearDown() override {
    WorldTest::TearDown();
    Engine::Screen::SetSimulatedSize(0, 0);
  }

  // A container centred on the canvas plus `position`, woken with its settings.
  GeneralContainer* MakeContainer(Vector2Int size, float slot, Vector2 position = {},
                                  std::shared_ptr<Engine::Sprite> slotSprite = {}) {
    Engine::RectTransform* rect = Engine::RectTransform::Create("Bag", m_canvas->transform());
    rect->SetAnchoredPosition(position);
    rect->gameObject()->SetActive(false);  // settings first, then wake
    auto* container = rect->gameObject()->AddComponent<GeneralContainer>();
    container->containerSize = size;
    container->slotSize = slot;
    container->containerSlotSprite = std::move(slotSprite);
    rect->gameObject()->SetActive(true);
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
  // Each slot's image colour in slot order: G green, w white, ? other.
  static std::string Colours(const GeneralContainer& c) {
    std::string out;
    for (auto& slot : c.ContainerGrid()->GridItems()) {
      const Color color = slot->Image()->GetColor();
      out += color == GeneralContainer::kHighlightColor ? 'G' : color == Color::White() ? 'w' : '?';
    }
    return out;
  }
  static std::vector<std::string> ChildNames(Engine::Transform* t) {
    std::vector<std::string> names;
    for (Engine::Transform* child : t->Children()) names.push_back(child->gameObject()->Name());
    return names;
  }
  void PointAt(Vector2 screen) {
    Engine::Input::InjectMouseMove(screen);
    m_driver.Run(1);
  }

  Engine::Canvas* m_canvas = nullptr;
};

class GeneralContainerTest : public ContainerFixture {
 protected:
  // A point relative to the centre of the 800 x 600 screen.
  static Vector2 At(Vector2 fromCentre) { return {400 + fromCentre.x, 300 + fromCentre.y}; }
};

TEST_F(GeneralContainerTest, ThreeByTwoContainerLaysOutSixSlotImagesOnItsGrid) {
  GeneralContainer* container = MakeContainer({3, 2}, 64);
  Engine::Image* background = container->BackgroundImage();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->gameObject(), container->gameObject());
  auto* rect = static_cast<Engine::RectTransform*>(container->transform());
  EXPECT_EQ(rect->Size(), (Vector2{192, 128}));
  Engine::GridLayoutGroup* layout = container->GridLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetConstraint(), Engine::GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(layout->ConstraintCount(), 3);
  EXPECT_EQ(layout->CellSize(), (Vector2{64, 64}));
  EXPECT_EQ(ChildNames(rect), (std::vector<std::string>{"Slot (0,0)", "Slot (1,0)", "Slot (2,0)",
                                                        "Slot (0,1)", "Slot (1,1)", "Slot (2,1)"}));

  // After a frame's layout every slot image sits on its grid cell, one slot in
  // size: the layout and the grid agree. The container is at the screen's centre.
  m_driver.Run(1);
  auto* grid = container->ContainerGrid();
  EXPECT_EQ(grid->Center(), (Vector3{400, 300, 0}));
  for (auto& slot : grid->GridItems()) {
    const Vector2Int at = slot->Coordinates();
    ASSERT_NE(slot->Image(), nullptr);
    EXPECT_EQ(slot->Image()->gameObject(), slot->SlotObject());
    auto* slotRect = static_cast<Engine::RectTransform*>(slot->SlotObject()->transform());
    EXPECT_EQ(slotRect->Position(), grid->CelCenter(at.x, at.y)) << at.x << "," << at.y;
    EXPECT_EQ(slotRect->Size(), (Vector2{64, 64}));
    EXPECT_EQ(slot->Image()->DrawRect().Center(), grid->CelCenter(at.x, at.y).XY());
  }
  EXPECT_EQ(grid->CelAt(2, 1)->SlotObject()->transform()->Position(), (Vector3{464, 268, 0}));
}

TEST_F(GeneralContainerTest, KeepsTheImageAndLayoutItsObjectHasAndShowsTheSlotSprite) {
  Engine::RectTransform* rect = Engine::RectTransform::Create("Bag", m_canvas->transform());
  rect->gameObject()->SetActive(false);
  auto* image = rect->gameObject()->AddComponent<Engine::Image>();
  image->SetColor({0.2f, 0.2f, 0.2f});
  auto* layout = rect->gameObject()->AddComponent<Engine::GridLayoutGroup>();
  layout->SetSpacing({5, 5});
  auto* container = rect->gameObject()->AddComponent<GeneralContainer>();
  container->containerSize = {2, 2};
  container->slotSize = 30;
  container->containerSlotSprite = SolidSprite(200, 200, 200);
  rect->gameObject()->SetActive(true);
  EXPECT_EQ(container->BackgroundImage(), image);
  EXPECT_EQ(container->GridLayout(), layout);
  EXPECT_EQ(rect->gameObject()->GetComponents<Engine::Image>().size(), 1u);
  EXPECT_EQ(image->GetColor(), (Color{0.2f, 0.2f, 0.2f})) << "its own look stays";
  EXPECT_EQ(layout->Spacing(), (Vector2{0, 0})) << "slots edge to edge, as on the grid";
  for (auto& slot : container->ContainerGrid()->GridItems()) {
    EXPECT_EQ(slot->SlotSprite(), container->containerSlotSprite);
    EXPECT_EQ(slot->Image()->GetSprite(), container->containerSlotSprite);
  }
}

TEST_F(GeneralContainerTest, OnlyTheSlotUnderTheInjectedPointerIsGreen) {
  GeneralContainer* container = MakeContainer({3, 2}, 64);
  struct Case {
    Vector2 pointer;
    const char* colours;
  };
  const std::vector<Case> cases = {
      {At({10, -10}), "wwwwGw"},   // slot (1, 1)
      {At({-90, 60}), "Gwwwww"},   // slot (0, 0)
      {At({95, -63}), "wwwwwG"},   // slot (2, 1), near its bottom-right corner
      {At({500, 0}), "wwwwww"},    // right of the container
      {At({-96, 0}), "wwwwww"},    // on the left edge
      {At({0, 64}), "wwwwww"},     // on the top edge
      {At({-32, -20}), "wwwwGw"},  // between columns 0 and 1: the right one
  };
  for (const Case& c : cases) {
    PointAt(c.pointer);
    EXPECT_EQ(Colours(*container), c.colours) << c.pointer.x << ", " << c.pointer.y;
  }
}

TEST_F(GeneralContainerTest, ThePointerIsMappedThroughTheCanvasScaleAndTheMovedContainer) {
  m_canvas->SetScaleFactor(2);
  // 192 x 128 canvas units are 384 x 256 pixels; centred 50 units to the right.
  GeneralContainer* container = MakeContainer({3, 2}, 64, {50, 0});
  PointAt(At({100 + 150, 20}));  // 75, 10 units from the centre: column 2, row 0
  EXPECT_EQ(Colours(*container), "wwGwww");
  PointAt(At({100 - 150, -100}));  // -75, -50 units: column 0, row 1
  EXPECT_EQ(Colours(*container), "wwwGww");
  PointAt(At({100 + 200, 0}));  // 100 units: past the right edge
  EXPECT_EQ(Colours(*container), "wwwwww");
  EXPECT_EQ(container->SlotAtScreenPoint(At({100 + 1, 1})),
            container->ContainerGrid()->CelAt(1, 0));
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

TEST_F(GeneralContainerTest, EachItemIsShownOverItsBlockAndLeftOutOfTheLayout) {
  GeneralContainer* bag = MakeContainer({4, 2}, 50);
  auto shield = MakeItem("Shield", {2, 2});
  auto apple = MakeItem("apple", {1, 1});
  ASSERT_TRUE(bag->AddItemAt(shield, {1, 0}));
  ASSERT_TRUE(bag->AddItemAt(apple, {3, 1}));
  m_driver.Run(1);
  EXPECT_EQ(ChildNames(bag->transform()),
            (std::vector<std::string>{"Slot (0,0)", "Slot (1,0)", "Slot (2,0)", "Slot (3,0)",
                                      "Slot (0,1)", "Slot (1,1)", "Slot (2,1)", "Slot (3,1)",
                                      "Item (1,0)", "Item (3,1)"}));
  // The container spans 200 x 100 around (400, 300): left 300, top 350. The
  // shield covers slots (1..2, 0..1) less the inset of 5 on every side.
  Engine::Image* shieldImage = bag->ItemImage(shield.get());
  ASSERT_NE(shieldImage, nullptr);
  EXPECT_EQ(shieldImage->DrawRect(), (Engine::Rect{355, 255, 90, 90}));
  EXPECT_FALSE(shieldImage->RaycastTarget());
  EXPECT_EQ(shieldImage->GetColor(), GeneralContainer::kItemColor);
  EXPECT_EQ(bag->ItemImage(apple.get())->DrawRect(), (Engine::Rect{455, 255, 40, 40}));
  // The slots stay where the grid has them.
  auto* grid = bag->ContainerGrid();
  EXPECT_EQ(grid->CelAt(3, 1)->SlotObject()->transform()->Position(), grid->CelCenter(3, 1));
  EXPECT_EQ(bag->ItemImage(MakeItem("stranger", {1, 1}).get()), nullptr);

  // Taken out: its image goes at once.
  ASSERT_TRUE(bag->RemoveItem(shield));
  EXPECT_EQ(bag->ItemImage(shield.get()), nullptr);
  m_driver.Run(1);
  EXPECT_EQ(ChildNames(bag->transform()).back(), "Item (3,1)");
  EXPECT_EQ(ChildNames(bag->transform()).size(), 9u);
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
  EXPECT_NE(bag->ItemImage(apple.get()), nullptr);
  EXPECT_NE(bag->ItemImage(big.get()), nullptr);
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
  EXPECT_EQ(ChildNames(bag->transform()).size(), 4u + 1);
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
  GeneralContainer* bag = MakeContainer({3, 1}, 10);
  auto a = MakeItem("a", {1, 1});
  auto b = MakeItem("b", {2, 1});
  ASSERT_TRUE(bag->AddItemAt(a, {2, 0}));
  // b and a fit together; a moves to the first free place after b.
  bag->SetItemsInside({b, a});
  EXPECT_EQ(Layout(*bag), "bba\n");
  // Too much: rejected, and the contents stay exactly as they were, shown
  // where they lie.
  auto c = MakeItem("c", {1, 1});
  EXPECT_THROW(bag->SetItemsInside({a, b, c}), std::invalid_argument);
  EXPECT_EQ(Layout(*bag), "bba\n");
  EXPECT_EQ(bag->ItemsInside(), (std::vector<std::shared_ptr<IItem>>{b, a}));
  m_driver.Run(1);
  EXPECT_EQ(ChildNames(bag->transform()),
            (std::vector<std::string>{"Slot (0,0)", "Slot (1,0)", "Slot (2,0)", "Item (0,0)",
                                      "Item (2,0)"}));
  EXPECT_EQ(bag->ItemImage(a.get())->DrawRect().x, 385 + 20 + 1);  // the third slot, inset 1
  bag->SetItemsInside({});
  EXPECT_EQ(Layout(*bag), "...\n");
  m_driver.Run(1);
  EXPECT_EQ(ChildNames(bag->transform()).size(), 3u);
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
  auto* rect = static_cast<Engine::RectTransform*>(bag->transform());
  EXPECT_EQ(rect->Size(), (Vector2{30, 10}));
  EXPECT_EQ(bag->GridLayout()->ConstraintCount(), 3);
  // The old slot objects leave the layout at once and go at the end of the frame;
  // the new ones are laid out on the new grid.
  m_driver.Run(1);
  EXPECT_EQ(ChildNames(rect), (std::vector<std::string>{"Slot (0,0)", "Slot (1,0)", "Slot (2,0)"}));
  auto* grid = bag->ContainerGrid();
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(grid->CelAt(x, 0)->SlotObject()->transform()->Position(), grid->CelCenter(x, 0));
}

TEST_F(GeneralContainerTest, ACopyBuildsItsOwnEmptySlotsAndLeavesTheOriginalAlone) {
  GeneralContainer* bag = MakeContainer({3, 2}, 20);
  ASSERT_TRUE(bag->AddItem(MakeItem("apple", {1, 1})));
  Engine::GameObject* copy = Engine::Instantiate(bag->gameObject(), m_canvas->transform());
  m_driver.Run(1);
  auto* copied = copy->GetComponent<GeneralContainer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->ContainerGrid(), bag->ContainerGrid());
  EXPECT_TRUE(copied->ItemsInside().empty());
  const std::vector<std::string> slots = {"Slot (0,0)", "Slot (1,0)", "Slot (2,0)",
                                          "Slot (0,1)", "Slot (1,1)", "Slot (2,1)"};
  EXPECT_EQ(ChildNames(copy->transform()), slots);
  for (auto& slot : copied->ContainerGrid()->GridItems())
    EXPECT_EQ(slot->SlotObject()->transform()->Parent(), copy->transform());
  std::vector<std::string> original = slots;
  original.push_back("Item (0,0)");
  EXPECT_EQ(ChildNames(bag->transform()), original);
  EXPECT_EQ(bag->ItemsInside().size(), 1u);
}

TEST_F(GeneralContainerTest, WithoutARectTransformItSaysSoAndStillHoldsItems) {
  FrameworkTests::LogCapture log;
  Engine::GameObject* object = Engine::GameObject::Create("Chest");
  auto* chest = object->AddComponent<GeneralContainer>();
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"GeneralContainer on 'Chest' needs a RectTransform (a UI "
                                      "object under a canvas); its slots are not laid out"}));
  EXPECT_EQ(chest->BackgroundImage(), nullptr);
  EXPECT_EQ(chest->GridLayout(), nullptr);
  auto apple = MakeItem("apple", {1, 1});
  EXPECT_TRUE(chest->AddItem(apple));
  EXPECT_FALSE(chest->CanAddItem(MakeItem("pear", {1, 1})));
  // The pointer is read as a world position on the grid around the object.
  EXPECT_EQ(chest->SlotAtScreenPoint({0.2f, 0.2f}), chest->ContainerGrid()->CelAt(0, 0));
  m_driver.Run(1);
}

// What the pupil would see: slot images, item images over their blocks, the
// slot under the pointer green. Saved as test-output/framework/container.png.
class GeneralContainerDrawTest : public ContainerFixture {
 protected:
  void SetUp() override {
    ContainerFixture::SetUp();
    Engine::Screen::SetSimulatedSize(0, 0);  // the output's own size
    m_server.OpenHeadless(320, 240);
    m_system.Install();
    Engine::GameObject* camera = Engine::GameObject::Create("Camera");
    camera->AddComponent<Engine::Camera>()->SetBackgroundColor(Color(0, 0, 0));
  }
  void TearDown() override {
    m_system.Uninstall();
    ContainerFixture::TearDown();
  }
  // Screen points have y up; the picture's rows go down.
  Color PixelAt(Vector2 screen) {
    return m_server.ReadPixel(static_cast<int>(screen.x), 239 - static_cast<int>(screen.y));
  }
  static bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f &&
           std::fabs(a.b - b.b) < 0.03f;
  }
  static std::string Describe(Color c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buffer;
  }
  // Centre of slot (x, y) of the 4 x 2 container of 40-unit slots centred on the
  // 320 x 240 screen: its top-left corner is at (80, 160).
  static Vector2 Slot(int x, int y) { return {100.0f + 40 * x, 140.0f - 40 * y}; }

  Engine::RenderServer m_server;
  Engine::RenderSystem m_system{m_server};
};

TEST_F(GeneralContainerDrawTest, ItemsCoverTheirSlotsAndThePointedSlotTurnsGreen) {
  // Slots of 40 units show the frame 2 units wide; items are inset by 4.
  GeneralContainer* bag = MakeContainer({4, 2}, 40, {}, FramedSprite());
  auto wide = MakeItem("wide", {2, 1});  // no sprite: a plain item-coloured block
  auto tall = MakeItem("tall", {1, 2});
  tall->SetSprite(SolidSprite(255, 0, 0));
  ASSERT_TRUE(bag->AddItem(wide));
  ASSERT_TRUE(bag->AddItemAt(tall, {3, 0}));
  Engine::Input::InjectMouseMove(Slot(2, 1));
  m_driver.Run(1);
  const std::filesystem::path dir = std::filesystem::path(JUROS_TEST_OUTPUT) / "framework";
  std::filesystem::create_directories(dir);
  m_server.SaveScreenshot((dir / "container.png").string());

  const Color item = GeneralContainer::kItemColor;
  const Color red(1, 0, 0);
  const Color grey(0.5f, 0.5f, 0.5f);
  struct Probe {
    Vector2 at;
    Color expected;
    const char* what;
  };
  const std::vector<Probe> probes = {
      {Slot(0, 0), item, "wide on its first slot"},
      {Slot(1, 0), item, "wide on its second slot"},
      {{120, 140}, item, "one block across the slots' seam"},
      {{83, 157}, Color::White(), "the slot shows in the item's inset"},
      {{80, 159}, grey, "the slot's frame in the item's inset"},
      {Slot(2, 0), Color::White(), "a free slot"},
      {{160, 159}, grey, "a free slot's frame"},
      {{159, 130}, grey, "the frame of the slot before"},
      {Slot(0, 1), Color::White(), "a free slot below"},
      {Slot(2, 1), GeneralContainer::kHighlightColor, "the slot under the pointer"},
      {Slot(3, 0), red, "tall's sprite on its first slot"},
      {Slot(3, 1), red, "tall's sprite on its second slot"},
      {{40, 120}, Color(0, 0, 0), "outside the container"},
  };
  for (const Probe& p : probes) {
    const Color seen = PixelAt(p.at);
    EXPECT_TRUE(Near(seen, p.expected)) << p.what << ": " << Describe(seen);
  }

  // Pointing at an item's slot: the item stays on top, its slot shows green
  // around it.
  Engine::Input::InjectMouseMove(Slot(0, 0));
  m_driver.Run(1);
  EXPECT_TRUE(Near(PixelAt(Slot(0, 0)), item));
  EXPECT_TRUE(Near(PixelAt({83, 157}), GeneralContainer::kHighlightColor));
  EXPECT_TRUE(Near(PixelAt({80, 159}), Color(0, 0.5f, 0))) << "the frame is tinted too";
  EXPECT_TRUE(Near(PixelAt(Slot(2, 1)), Color::White()));

  // An item's new sprite shows from the next frame; a removed item is gone.
  wide->SetSprite(SolidSprite(0, 0, 255));
  ASSERT_TRUE(bag->RemoveItem(tall));
  m_driver.Run(1);
  EXPECT_TRUE(Near(PixelAt(Slot(1, 0)), Color(0, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(Slot(3, 0)), Color::White()));
  EXPECT_TRUE(Near(PixelAt(Slot(3, 1)), Color::White()));
}

}  // namespace
