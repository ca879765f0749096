#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/UI/CanvasScaler.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/Label.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "tests/engine/UI/UIFixture.h"

using namespace Engine;

class LayoutTest : public UITest {};

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {0, 0});
  // Right half of the screen, 20 units in from every edge.
  panel->SetAnchors({0.5f, 0}, {1, 1});
  panel->SetOffsetMin({20, 20});
  panel->SetOffsetMax({-20, -20});
  m_driver.Run(1);
  EXPECT_EQ(panel->ScreenRect(), Rect(420, 20, 360, 560));

  // A child pinned to the panel's top-left corner by its own top-left pivot.
  RectTransform* badge = MakeRect("Badge", panel, {10, -10}, {50, 30});
  badge->SetAnchors({0, 1}, {0, 1});
  badge->SetPivot({0, 1});
  EXPECT_EQ(badge->ScreenRect(), Rect(430, 540, 50, 30));

  // Resizing the parent carries the child along; a move of the plain
  // transform (what a position tween does) is a move of the anchored position.
  panel->SetOffsetMax({-120, -120});
  EXPECT_EQ(badge->ScreenRect(), Rect(430, 440, 50, 30));
  badge->SetLocalPosition(badge->LocalPosition() + Vector3{5, 0, 0});
  EXPECT_EQ(badge->AnchoredPosition(), Vector2(15, -10));
  panel->SetOffsetMax({-20, -20});
  EXPECT_EQ(badge->ScreenRect(), Rect(435, 540, 50, 30));

  // Its own scale grows it about its pivot.
  badge->SetLocalScale({2, 2, 1});
  EXPECT_EQ(badge->ScreenRect(), Rect(435, 510, 100, 60));
  EXPECT_TRUE(badge->ContainsScreenPoint({530, 545}));
  EXPECT_FALSE(badge->ContainsScreenPoint({540, 545}));
}

struct ScaleCase {
  Vector2 screen;
  Vector2 reference;
  float match;
  float expected;
};

class CanvasScaleTest : public LayoutTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesFromTheReferenceResolution) {
  const ScaleCase& c = GetParam();
  Screen::SetSimulatedSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(c.reference);
  scaler->SetMatchWidthOrHeight(c.match);
  m_driver.Run(1);
  EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5);
  // The canvas covers the screen in reference units.
  Vector2 size = canvas->rectTransform()->Size();
  EXPECT_NEAR(size.x * c.expected, c.screen.x, 1e-3);
  EXPECT_NEAR(size.y * c.expected, c.screen.y, 1e-3);
  Rect r = canvas->rectTransform()->ScreenRect();
  EXPECT_NEAR(r.x, 0, 1e-3);
  EXPECT_NEAR(r.y, 0, 1e-3);
  EXPECT_NEAR(r.width, c.screen.x, 1e-3);
  EXPECT_NEAR(r.height, c.screen.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{{540, 960}, {1080, 1920}, 0.5f, 0.5f},
                      ScaleCase{{1080, 1920}, {1080, 1920}, 1, 1},
                      ScaleCase{{2160, 1920}, {1080, 1920}, 0, 2},  // match width
                      ScaleCase{{2160, 1920}, {1080, 1920}, 1, 1},  // match height
                      ScaleCase{{2160, 1920}, {1080, 1920}, 0.5f, std::sqrt(2.0f)}));

// A touch screen lays the screen out for a shorter side of 500 units (more on
// a squarer one, for a longer side of 860); a mouse's screen, or a touch screen
// of 1400 points or more, keeps the reference (1280 x 720 matched by height).
struct CompactCase {
  const char* what;
  Vector2 screen;
  float pixelRatio;
  bool touch;
  bool compact;
  float expected;
};

void PrintTo(const CompactCase& c, std::ostream* out) {
  *out << c.what;
}

class CompactScaleTest : public LayoutTest, public ::testing::WithParamInterface<CompactCase> {};

TEST_P(CompactScaleTest, APhoneGetsTheCompactLayout) {
  const CompactCase& c = GetParam();
  Screen::SetSimulatedSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  Screen::SetSimulatedPixelRatio(c.pixelRatio);
  Screen::SetTouchScreen(c.touch);
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(1);
  scaler->SetCompactLayout(500, 1400, 0.75f, 860);
  m_driver.Run(1);
  EXPECT_EQ(scaler->IsCompact(c.screen, c.pixelRatio, c.touch), c.compact) << c.what;
  EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5) << c.what;
  Vector2 size = canvas->rectTransform()->Size();
  if (c.compact) {
    EXPECT_GE(std::max(size.x, size.y), 853.0f) << c.what;
    EXPECT_GE(std::min(size.x, size.y), 480.0f - 0.01f) << c.what;
    // A 64-unit control is at least 48 points on every compact screen.
    EXPECT_GE(64 * c.expected / c.pixelRatio, 48.0f - 1e-4f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CompactScaleTest,
    ::testing::Values(
        CompactCase{"phone sideways, 844 x 390 points", {2532, 1170}, 3, true, true, 1170 / 500.0f},
        CompactCase{"phone upright, 390 x 844 points", {1170, 2532}, 3, true, true, 1170 / 500.0f},
        CompactCase{"small phone, 360 x 640 points: 480 units", {720, 1280}, 2, true, true, 1.5f},
        CompactCase{"the same pixels with a mouse", {2532, 1170}, 3, false, false, 1170 / 720.0f},
        CompactCase{"tablet, 1024 x 768 points: 645 units",
                    {2048, 1536},
                    2,
                    true,
                    true,
                    1536 / (860 * 0.75f)},
        CompactCase{"a wall screen, 1920 x 1440 points", {1920, 1440}, 1, true, false, 2},
        CompactCase{"small desktop window", {640, 360}, 1, false, false, 0.5f}));

TEST_F(LayoutTest, CompactLayoutIsOffUntilAskedForAndRefusesBadSizes) {
  Screen::SetSimulatedSize(1170, 2532);
  Screen::SetSimulatedPixelRatio(3);
  Screen::SetTouchScreen(true);
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(1);
  m_driver.Run(1);
  EXPECT_FALSE(scaler->IsCompact({1170, 2532}, 3, true));
  EXPECT_NEAR(canvas->ScaleFactor(), 2532 / 720.0f, 1e-5);
  EXPECT_THROW(scaler->SetCompactLayout(500, 0), std::invalid_argument);
  EXPECT_THROW(scaler->SetCompactLayout(-1, 600), std::invalid_argument);
  EXPECT_THROW(scaler->SetCompactLayout(500, 600, -1), std::invalid_argument);
  EXPECT_THROW(Screen::SetSimulatedPixelRatio(-2), std::invalid_argument);
  scaler->SetCompactLayout(500, 600);
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  EXPECT_FALSE(scaler->IsCompact({1170, 2532}, 3, true)) << "a constant factor stays constant";
}

TEST_F(LayoutTest, ConstantScaleFactorAndBadSettingsAreRefused) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetScaleFactor(2);
  m_driver.Run(1);
  EXPECT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_EQ(canvas->rectTransform()->Size(), Vector2(400, 300));
  EXPECT_THROW(scaler->SetScaleFactor(0), std::invalid_argument);
  EXPECT_THROW(scaler->SetReferenceResolution({0, 10}), std::invalid_argument);
  EXPECT_THROW(Screen::SetSimulatedSize(10, 0), std::invalid_argument);
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
  Canvas* canvas = MakeCanvas();
  RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {200, 300});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 20, 5, 0});
  group->SetSpacing(4);
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildAlignment(TextAnchor::UpperCenter);
  RectTransform* a = MakeRect("A", list, {0, 0}, {100, 30});
  RectTransform* b = MakeRect("B", list, {0, 0}, {50, 40});
  RectTransform* hidden = MakeRect("Hidden", list, {0, 0}, {50, 40});
  hidden->gameObject()->SetActive(false);
  RectTransform* ignored = MakeRect("Ignored", list, {0, 0}, {50, 40});
  ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  m_driver.Run(1);
  // The list spans x 300..500, y 150..450; the inner width is 170 from x 310.
  EXPECT_EQ(a->ScreenRect(), Rect(345, 415, 100, 30));
  EXPECT_EQ(b->ScreenRect(), Rect(370, 371, 50, 40));
  EXPECT_EQ(ignored->ScreenRect(), Rect(375, 280, 50, 40)) << "left where it was";

  // Preferred size of the group, and a fitter that wraps it.
  EXPECT_FLOAT_EQ(group->PreferredSize(1), 5 + 30 + 4 + 40);
  EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 100 + 20);
  auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_FLOAT_EQ(list->Size().y, 79);
  EXPECT_FLOAT_EQ(list->Size().x, 200);
}

TEST_F(LayoutTest, HorizontalGroupControllingSizeSharesTheRoomByFlexibleSize) {
  Canvas* canvas = MakeCanvas();
  RectTransform* row = MakeRect("Row", canvas->transform(), {0, 0}, {310, 50});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildForceExpandWidth(false);
  RectTransform* fixed = MakeRect("Fixed", row, {0, 0}, {1, 1});
  auto* fixedElement = fixed->gameObject()->AddComponent<LayoutElement>();
  fixedElement->SetPreferredWidth(100);
  RectTransform* one = MakeRect("One", row, {0, 0}, {1, 1});
  one->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
  RectTransform* two = MakeRect("Two", row, {0, 0}, {1, 1});
  two->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(2);
  m_driver.Run(1);
  // 310 - 100 - 2 * 10 = 190 left over, split 1 : 2.
  EXPECT_NEAR(fixed->Size().x, 100, 1e-4);
  EXPECT_NEAR(one->Size().x, 190.0f / 3, 1e-3);
  EXPECT_NEAR(two->Size().x, 380.0f / 3, 1e-3);
  EXPECT_NEAR(one->ScreenRect().x, 245 + 110, 1e-3);
  EXPECT_NEAR(two->ScreenRect().XMax(), 555, 1e-3);
  EXPECT_FLOAT_EQ(fixed->Size().y, 50) << "force-expanded height fills the row";
}

TEST_F(LayoutTest, GridFillsRowsOfEqualCells) {
  Canvas* canvas = MakeCanvas();
  RectTransform* grid = MakeRect("Grid", canvas->transform(), {0, 0}, {230, 300});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->SetCellSize({50, 40});
  layout->SetSpacing({10, 5});
  layout->SetPadding({5, 5, 5, 5});
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = MakeRect("C" + std::to_string(i), grid, {0, 0}, {1, 1});
  m_driver.Run(1);
  // (230 - 10 + 10) / 60 = 3 columns; the grid's top-left is (285, 450).
  EXPECT_EQ(cells[0]->ScreenRect(), Rect(290, 405, 50, 40));
  EXPECT_EQ(cells[2]->ScreenRect(), Rect(410, 405, 50, 40));
  EXPECT_EQ(cells[3]->ScreenRect(), Rect(290, 360, 50, 40));
  EXPECT_FLOAT_EQ(layout->PreferredSize(1), 5 + 40 + 5 + 40 + 5);

  layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  layout->SetConstraintCount(2);
  m_driver.Run(1);
  EXPECT_EQ(cells[4]->ScreenRect(), Rect(290, 315, 50, 40));
}

namespace {

// A layout group that counts its passes and stacks its children's preferred
// heights, so a test sees both whether the layout ran and what it gave.
class CountingGroup : public Component, public ILayoutGroupController {
 public:
  int passes = 0;
  void SetLayoutChildren() override {
    ++passes;
    float y = 0;
    for (Transform* t : transform()->Children()) {
      auto* child = dynamic_cast<RectTransform*>(t);
      if (!child || !child->gameObject()->ActiveSelf()) continue;
      const float h = LayoutUtility::GetPreferredSize(child, 1);
      child->SetAnchoredPosition({0, -y});
      y += h;
    }
  }
};

struct LayoutChange {
  const char* what;
  std::function<void(RectTransform* list, RectTransform* first, Label* label)> change;
};

}  // namespace

class LayoutRerunTest : public LayoutTest, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(LayoutRerunTest, LaysOutAgainOnlyAfterAChangeAndUntilItSettles) {
  Canvas* canvas = MakeCanvas();
  RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {200, 300});
  auto* group = list->gameObject()->AddComponent<CountingGroup>();
  RectTransform* first = MakeRect("First", list, {0, 0}, {200, 10});
  first->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
  RectTransform* text = MakeRect("Text", list, {0, 0}, {200, 10});
  auto* label = text->gameObject()->AddComponent<Label>("one line");
  label->SetFontSize(20);
  m_driver.Run(3);
  const int settled = group->passes;
  m_driver.Run(5);
  EXPECT_EQ(group->passes, settled) << "nothing changed";

  GetParam().change(list, first, label);
  m_driver.Run(1);
  EXPECT_GT(group->passes, settled) << GetParam().what;
  m_driver.Run(3);
  const int after = group->passes;
  m_driver.Run(5);
  EXPECT_EQ(group->passes, after) << GetParam().what << ": the layout settles";
  // What an unconditional pass gives now is what the skipped passes left.
  const Vector2 textAt = text->AnchoredPosition();
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_EQ(text->AnchoredPosition(), textAt) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    EachInput, LayoutRerunTest,
    ::testing::Values(
        LayoutChange{"preferred size",
                     [](RectTransform*, RectTransform* first, Label*) {
                       first->GetComponent<LayoutElement>()->SetPreferredHeight(70);
                     }},
        LayoutChange{"text", [](RectTransform*, RectTransform*,
                                Label* label) { label->SetText("two\nlines"); }},
        LayoutChange{"font size",
                     [](RectTransform*, RectTransform*, Label* label) { label->SetFontSize(30); }},
        LayoutChange{"child switched off", [](RectTransform*, RectTransform* first,
                                              Label*) { first->gameObject()->SetActive(false); }},
        LayoutChange{"sibling order", [](RectTransform*, RectTransform* first,
                                         Label*) { first->SetAsLastSibling(); }},
        LayoutChange{"child added",
                     [](RectTransform* list, RectTransform*, Label*) {
                       RectTransform::Create("Added", list)
                           ->gameObject()
                           ->AddComponent<LayoutElement>()
                           ->SetPreferredHeight(5);
                     }},
        LayoutChange{"transform moved from outside",
                     [](RectTransform*, RectTransform* first, Label*) {
                       first->SetLocalPosition(first->LocalPosition() + Vector3{0, 7, 0});
                     }},
        LayoutChange{"screen resized", [](RectTransform*, RectTransform*,
                                          Label*) { Screen::SetSimulatedSize(1024, 768); }},
        LayoutChange{"layout element disabled", [](RectTransform*, RectTransform* first, Label*) {
                       first->GetComponent<LayoutElement>()->SetEnabled(false);
                     }}));

TEST_F(LayoutTest, AGroupMovedByATweenOfItsPositionKeepsItsChildrenInPlace) {
  Canvas* canvas = MakeCanvas();
  RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {200, 300});
  list->gameObject()->AddComponent<CountingGroup>();
  RectTransform* first = MakeRect("First", list, {0, 0}, {200, 10});
  first->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
  m_driver.Run(2);
  const Rect before = first->ScreenRect();
  for (int i = 1; i <= 5; ++i) {
    list->SetLocalPosition(list->LocalPosition() + Vector3{10, 0, 0});
    m_driver.Run(1);
    EXPECT_EQ(first->ScreenRect(), Rect(before.x + 10.0f * static_cast<float>(i), before.y,
                                        before.width, before.height));
  }
}

TEST_F(LayoutTest, ACanvasIsPlacedAgainWhenItsScalerChangesAfterItSettled) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({800, 600});
  m_driver.Run(3);
  EXPECT_EQ(canvas->rectTransform()->Size(), Vector2(800, 600));
  scaler->SetReferenceResolution({400, 300});
  m_driver.Run(1);
  EXPECT_EQ(canvas->rectTransform()->Size(), Vector2(400, 300));
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(4);
  m_driver.Run(1);
  EXPECT_EQ(canvas->rectTransform()->Size(), Vector2(200, 150));
  Screen::SetSimulatedSize(1000, 600);
  m_driver.Run(1);
  EXPECT_EQ(canvas->rectTransform()->Size(), Vector2(250, 150));
}

// A UI rectangle that only moves (an amount flying across the screen) has its
// own canvas laid out again, not every canvas; one that turns or is scaled has
// none (no layout reads it); a change of another kind still reaches them all.
TEST_F(LayoutTest, ARectangleThatOnlyMovesHasOnlyItsOwnCanvasLaidOutAgain) {
  struct Canvased {
    CountingGroup* group;
    RectTransform* flying;  // not under the group's hand: a sibling of its list
  };
  auto build = [&](const char* name) {
    Canvas* canvas = MakeCanvas(0, name);
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {200, 300});
    auto* group = list->gameObject()->AddComponent<CountingGroup>();
    MakeRect("Item", list, {0, 0}, {200, 10});
    return Canvased{group, MakeRect("Flying", canvas->transform(), {0, 0}, {20, 20})};
  };
  Canvased a = build("A"), b = build("B");
  struct Move {
    const char* what;
    std::function<void(RectTransform*)> move;
    bool ownCanvasAgain;
  };
  const Move moves[] = {
      {"anchored position",
       [](RectTransform* r) {
         r->SetAnchoredPosition({30, 40});
       },
       true},
      {"position",
       [](RectTransform* r) {
         r->SetLocalPosition({5, 6, 0});
       },
       true},
      {"scale",
       [](RectTransform* r) {
         r->SetLocalScale({1.5f, 1.5f, 1});
       },
       false},
      {"rotation",
       [](RectTransform* r) {
         r->SetLocalRotation(Quaternion::Euler({0, 0, 30}));
       },
       false},
  };
  m_driver.Run(3);
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    const int passesA = a.group->passes, passesB = b.group->passes;
    const Rect before = a.flying->ScreenRect();
    m.move(a.flying);
    m_driver.Run(1);
    EXPECT_EQ(a.group->passes > passesA, m.ownCanvasAgain);
    EXPECT_EQ(b.group->passes, passesB);
    if (std::string(m.what) != "rotation") {
      EXPECT_NE(a.flying->ScreenRect(), before);  // drawn where it went
    }
    m_driver.Run(3);  // settled again
  }
  // A size is read beyond the rectangle's placement: every canvas again.
  const int passesA = a.group->passes, passesB = b.group->passes;
  a.flying->SetSizeDelta({25, 25});
  m_driver.Run(1);
  EXPECT_GT(a.group->passes, passesA);
  EXPECT_GT(b.group->passes, passesB);
}

// A one-line text wider than its box is drawn smaller to fit it, never below
// its least size; a text that fits, or wraps, keeps its size.
TEST_F(LayoutTest, AOneLineTextShrinksToFitItsBox) {
  Canvas* canvas = MakeCanvas();
  struct Case {
    const char* text;
    bool wrap;
    float least;
    float expected;  // the drawn size; 0 for "smaller than 30, and fits"
  };
  const Case cases[] = {
      {"Ana", false, 12, 30},
      {"Maria Eduarda da Silva Santos", false, 12, 0},
      {"Maria Eduarda 😀🎉", false, 12, 0},
      {"Maria Eduarda da Silva Santos de Oliveira Albuquerque Mendes", false, 25, 25},
      {"Maria Eduarda da Silva Santos", true, 12, 30},
      {"Maria Eduarda da Silva Santos", false, 0, 30},
  };
  for (const Case& c : cases) {
    RectTransform* rect = MakeRect("Field", canvas->transform(), {0, 0}, {200, 40});
    auto* label = rect->gameObject()->AddComponent<Label>(c.text);
    label->SetFontSize(30);
    label->SetWrap(c.wrap);
    label->SetShrinkToFit(c.least);
    m_driver.Run(1);
    if (c.expected > 0) {
      EXPECT_EQ(label->DrawnFontSize(), c.expected) << c.text;
    } else {
      EXPECT_LT(label->DrawnFontSize(), 30) << c.text;
      EXPECT_LE(label->PreferredSize(0), 200.5f) << c.text;
      EXPECT_GE(label->PreferredSize(0), 185) << c.text << ": as large as fits";
    }
    EXPECT_EQ(label->FontSize(), 30) << c.text;
    GameObject::Destroy(rect->gameObject());
    m_driver.Run(1);
  }
}
