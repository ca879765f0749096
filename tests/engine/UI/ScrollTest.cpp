#include <gtest/gtest.h>

#include <vector>

#include "engine/UI/HorizontalScrollSnap.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "tests/engine/UI/UIFixture.h"

using namespace Engine;

class ScrollTest : public UITest {
 protected:
  // A 200 x 100 view at the screen's centre (x 300..500, y 250..350).
  ScrollRect* MakeView(RectTransform*& content) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas->transform(), {0, 0}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("Content", view->transform(), {0, 0}, {200, 100});
    scroll->SetContent(content);
    return scroll;
  }
};

TEST_F(ScrollTest, VerticalDragMovesContentAndStopsAtItsEnds) {
  RectTransform* content = nullptr;
  ScrollRect* scroll = MakeView(content);
  scroll->SetHorizontal(false);
  // 400 high, top edge at the view's top.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 400});
  content->SetAnchoredPosition({0, 0});
  m_driver.Run(1);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "showing the top";

  Drag({400, 260}, {430, 360});  // up by 100, sideways ignored
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 2.0f / 3, 1e-4);

  Drag({400, 260}, {400, 560});  // far past the bottom end: clamped
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

  Drag({400, 340}, {400, 0});  // past the top end
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);

  scroll->SetNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);

  Input::InjectScroll({400, 300}, {0, 1});  // wheel up: back towards the top
  m_driver.Run(1);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300 - scroll->ScrollSensitivity());
}

TEST_F(ScrollTest, DraggingAButtonInsideTheViewScrollsInsteadOfClicking) {
  RectTransform* content = nullptr;
  ScrollRect* scroll = MakeView(content);
  scroll->SetVertical(false);
  content->SetSizeDelta({600, 100});
  Button* button = MakeButton("Item", content, {0, 0});
  int clicks = 0;
  button->OnClick().Add(Callback<void()>::Lambda([&] { ++clicks; }));
  m_driver.Run(1);
  float start = content->AnchoredPosition().x;

  Drag({400, 300}, {350, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, start - 50);
  Click({380, 300});  // the button now spans x 300..400
  EXPECT_EQ(clicks, 1);
  Drag({400, 300}, {350, 300});
  Click({270, 300});  // on the button (250..350) but outside the view (300..500)
  EXPECT_EQ(clicks, 1) << "outside the mask nothing is hit";
  Click({330, 300});
  EXPECT_EQ(clicks, 2);
}

class PagingTest : public ScrollTest {
 protected:
  void SetUp() override {
    ScrollTest::SetUp();
    RectTransform* content = nullptr;
    scroll = MakeView(content);
    snap = scroll->gameObject()->AddComponent<HorizontalScrollSnap>();
    for (int i = 0; i < 3; ++i)
      snap->AddChild(
          MakeImage("Page" + std::to_string(i), nullptr, {0, 0}, {10, 10})->gameObject());
    snap->OnSelectionPageChanged().Add(
        Callback<void(int)>::Lambda([this](int p) { pages.push_back(p); }));
    this->content = content;
    m_driver.Run(1);
  }
  void Settle() { m_driver.Run(120); }

  ScrollRect* scroll = nullptr;
  HorizontalScrollSnap* snap = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> pages;
};

TEST_F(PagingTest, PagesAreLaidOutSideBySideAtTheViewsSize) {
  ASSERT_EQ(snap->PageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* page = dynamic_cast<RectTransform*>(content->GetChild(i));
    Rect r = page->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 300 + 200.0f * i);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);
  }
  EXPECT_EQ(snap->CurrentPage(), 0);
}

struct SwipeCase {
  float dx;         // pointer movement, screen pixels
  float threshold;  // fast-swipe threshold
  int expected;
};

class PagingSwipeTest : public PagingTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PagingSwipeTest, SnapsToTheNearestOrNextPage) {
  const SwipeCase& c = GetParam();
  snap->GoToScreen(1);
  Settle();
  ASSERT_FLOAT_EQ(content->AnchoredPosition().x, -200);
  pages.clear();
  snap->SetFastSwipeThreshold(c.threshold);
  Drag({400, 300}, {400 + c.dx, 300});
  Settle();
  EXPECT_EQ(snap->CurrentPage(), c.expected);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -200.0f * c.expected);
  EXPECT_FALSE(snap->Moving());
  if (c.expected != 1) {
    EXPECT_EQ(pages, (std::vector<int>{c.expected}));
  }
}

INSTANTIATE_TEST_SUITE_P(Swipes, PagingSwipeTest,
                         ::testing::Values(SwipeCase{-40, 100, 1},    // short: back
                                           SwipeCase{-120, 1000, 2},  // past half a page
                                           SwipeCase{120, 1000, 0},
                                           SwipeCase{-60, 50, 2},  // fast swipe
                                           SwipeCase{60, 50, 0},
                                           SwipeCase{-400, 50, 2}));  // clamped at the end

TEST_F(PagingTest, NextPreviousAndGoToGlideAndRefuseMissingPages) {
  snap->NextScreen();
  EXPECT_EQ(snap->CurrentPage(), 1);
  EXPECT_TRUE(snap->Moving());
  m_driver.Run(1);
  float x = content->AnchoredPosition().x;
  EXPECT_LT(x, 0);
  EXPECT_GT(x, -200) << "it glides, it does not jump";
  Settle();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -200);

  snap->NextScreen();
  snap->NextScreen();  // already at the last page
  Settle();
  EXPECT_EQ(snap->CurrentPage(), 2);
  snap->GoToScreen(7);
  EXPECT_EQ(snap->CurrentPage(), 2);
  snap->PreviousScreen();
  Settle();
  EXPECT_EQ(snap->CurrentPage(), 1);
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 1}));
}

TEST_F(PagingTest, PaginationTogglesShowTheCurrentPage) {
  Canvas* canvas = MakeCanvas(1, "Dots");
  RectTransform* dots = MakeRect("Dots", canvas->transform(), {0, -200}, {200, 40});
  auto* group = dots->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    auto* t = MakeImage(std::to_string(i), dots, {-50.0f + 50 * i, 0}, {20, 20})
                  ->gameObject()
                  ->AddComponent<Toggle>();
    t->SetGroup(group);
    toggles.push_back(t);
  }
  snap->SetPagination(dots);
  m_driver.Run(1);
  EXPECT_TRUE(toggles[0]->IsOn());
  snap->GoToScreen(2);
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_FALSE(toggles[0]->IsOn());
}
