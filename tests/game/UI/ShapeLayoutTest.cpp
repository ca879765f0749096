// A screen's places for each shape of the screen: a phone turned sideways,
// upright, and back to a regular screen restores the layout as it was built.

#include <gtest/gtest.h>

#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/ShapeLayout.h"
#include "support/WorldFixture.h"

using namespace Engine;
using UI::Placement;
using UI::ScreenShape;

namespace {

class ShapeLayoutTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UISystem::Install();
  }
  void TearDown() override {
    WorldTest::TearDown();
    Screen::SetSimulatedSize(0, 0);
    Screen::SetSimulatedPixelRatio(0);
    Screen::SetTouchScreen(false);
  }
  // A screen of `width` x `height` points at 3 pixels to the point.
  void Phone(int width, int height, bool touch = true) {
    Screen::SetSimulatedSize(width * 3, height * 3);
    Screen::SetSimulatedPixelRatio(3);
    Screen::SetTouchScreen(touch);
    m_driver.Run(1);
  }
};

struct Built {
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Vector3 scale, angles;
  bool operator==(const Built&) const = default;
};

Built Of(RectTransform* r) {
  return {r->AnchorMin(), r->AnchorMax(),  r->Pivot(),           r->AnchoredPosition(),
          r->SizeDelta(), r->LocalScale(), r->LocalEulerAngles()};
}

}  // namespace

TEST_F(ShapeLayoutTest, EachShapeHasItsPlacesAndTheRegularScreenGetsTheBuiltOnesBack) {
  RectTransform* canvas = Scenes::UIBuilder::Canvas("Screen", 0);
  UI::ShapeLayout* shapes = Scenes::UIBuilder::CompactLayout(canvas);
  EXPECT_EQ(Scenes::UIBuilder::CompactLayout(canvas), shapes) << "one layout a canvas";
  RectTransform* panel = Scenes::UIBuilder::Rect("Panel", canvas, {0.5f, 1}, {0, -20}, {900, 80});
  panel->SetLocalEulerAngles({0, 0, 10});
  Label* caption = Scenes::UIBuilder::AddLabel(Scenes::UIBuilder::Fill("Caption", panel), "Oi", 30);
  RectTransform* hint = Scenes::UIBuilder::Rect("Hint", canvas, {0, 0}, {0, 0}, {100, 20});
  RectTransform* row = Scenes::UIBuilder::Rect("Row", canvas, {0.5f, 0.5f}, {0, 0}, {400, 80});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  const Built built = Of(panel);

  Placement tall({0.5f, 1}, {0, -120}, {440, 160});
  tall.rotation = 0;
  shapes->Place(panel, ScreenShape::CompactLandscape, {{0, 1}, {12, -10}, {600, 80}, 0.5f});
  shapes->Place(panel, ScreenShape::CompactPortrait, tall);
  shapes->SetFontSize(caption, ScreenShape::CompactPortrait, 20);
  shapes->ShowOnly(hint->gameObject(), true);
  shapes->EnableOnlyRegular(group);

  Phone(844, 390);
  EXPECT_EQ(shapes->Shape(), ScreenShape::CompactLandscape);
  EXPECT_EQ(UI::CurrentShape(panel), ScreenShape::CompactLandscape);
  EXPECT_EQ(panel->AnchorMin(), Vector2(0, 1));
  EXPECT_EQ(panel->Pivot(), Vector2(0, 1));
  EXPECT_EQ(panel->AnchoredPosition(), Vector2(12, -10));
  EXPECT_EQ(panel->SizeDelta(), Vector2(600, 80));
  EXPECT_EQ(panel->LocalScale(), Vector3(0.5f, 0.5f, 1));
  EXPECT_EQ(caption->FontSize(), 30) << "no font of its own sideways";
  EXPECT_FALSE(hint->gameObject()->ActiveSelf());
  EXPECT_FALSE(group->Enabled());

  Phone(390, 844);  // turned upright
  EXPECT_EQ(shapes->Shape(), ScreenShape::CompactPortrait);
  EXPECT_EQ(panel->AnchoredPosition(), Vector2(0, -120));
  EXPECT_EQ(panel->SizeDelta(), Vector2(440, 160));
  EXPECT_EQ(panel->LocalScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(panel->LocalEulerAngles().z, 0, 1e-3);
  EXPECT_EQ(caption->FontSize(), 20);

  Phone(844, 390, false);  // the same pixels with a mouse: the regular screen
  EXPECT_EQ(shapes->Shape(), ScreenShape::Regular);
  const Built back = Of(panel);
  EXPECT_EQ(back.anchorMin, built.anchorMin);
  EXPECT_EQ(back.anchorMax, built.anchorMax);
  EXPECT_EQ(back.pivot, built.pivot);
  EXPECT_EQ(back.position, built.position);
  EXPECT_EQ(back.size, built.size);
  EXPECT_EQ(back.scale, built.scale);
  EXPECT_NEAR(back.angles.z, built.angles.z, 1e-3);
  EXPECT_EQ(caption->FontSize(), 30);
  EXPECT_TRUE(hint->gameObject()->ActiveSelf());
  EXPECT_TRUE(group->Enabled());

  // A tablet is laid out as a touch screen too, a wall-sized one is not.
  Phone(1024, 768);
  EXPECT_EQ(shapes->Shape(), ScreenShape::CompactLandscape);
  Phone(1600, 1440);
  EXPECT_EQ(shapes->Shape(), ScreenShape::Regular);
}

TEST_F(ShapeLayoutTest, ARegularScreenNeverMovesAnything) {
  RectTransform* canvas = Scenes::UIBuilder::Canvas("Screen", 0);
  UI::ShapeLayout* shapes = Scenes::UIBuilder::CompactLayout(canvas);
  RectTransform* panel = Scenes::UIBuilder::Rect("Panel", canvas, {0.5f, 1}, {0, -20}, {900, 80});
  shapes->PlaceCompact(panel, {{0, 0}, {1, 2}, {3, 4}});
  const Built built = Of(panel);
  Screen::SetSimulatedSize(1280, 720);
  m_driver.Run(3);
  EXPECT_EQ(shapes->Shape(), ScreenShape::Regular);
  EXPECT_TRUE(Of(panel) == built) << "nothing moved";
  // A canvas without the compact layout stays regular on a phone.
  RectTransform* other = Scenes::UIBuilder::Canvas("Other", 0);
  Phone(390, 844);
  EXPECT_EQ(UI::CurrentShape(other), ScreenShape::Regular);
  EXPECT_EQ(UI::CurrentShape(panel), ScreenShape::CompactPortrait);
}
