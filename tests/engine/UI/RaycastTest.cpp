#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CutoutOverlay.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Unmask.h"
#include "tests/engine/UI/UIFixture.h"

using namespace Engine;

class RaycastTest : public UITest {
 protected:
  Button* Counted(Button* b, std::vector<std::string>& log) {
    std::string name = b->gameObject()->Name();
    b->OnClick().Add(Callback<void()>::Lambda([&log, name] { log.push_back(name); }));
    return b;
  }
  std::vector<std::string> log;
};

TEST_F(RaycastTest, LastSiblingDrawsOnTopAndTakesThePointerFirst) {
  Canvas* canvas = MakeCanvas();
  Button* first = Counted(MakeButton("First", canvas->transform(), {0, 0}), log);
  Button* second = Counted(MakeButton("Second", canvas->transform(), {20, 0}), log);
  m_driver.Run(1);

  Click(At({10, 0}));   // where both overlap
  Click(At({-40, 0}));  // only the first
  EXPECT_EQ(log, (std::vector<std::string>{"Second", "First"}));

  first->transform()->SetAsLastSibling();
  log.clear();
  Click(At({10, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"First"}));

  std::vector<GameObject*> hits;
  EventSystem::RaycastAll(At({10, 0}), hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], first->gameObject());
  EXPECT_EQ(hits[1], second->gameObject());
}

TEST_F(RaycastTest, HigherSortingCanvasWinsAndOverridingNestedCanvasRisesAboveItsParent) {
  Canvas* top = MakeCanvas(5, "Top");
  Canvas* bottom = MakeCanvas(0, "Bottom");
  Counted(MakeButton("Low", bottom->transform(), {0, 0}), log);
  Counted(MakeButton("High", top->transform(), {0, 0}), log);
  m_driver.Run(1);
  Click(At({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"High"}));

  // A panel of the bottom canvas lifted above the top one.
  RectTransform* lifted = MakeRect("Lifted", bottom->transform(), {0, 0}, {200, 200});
  auto* nested = lifted->gameObject()->AddComponent<Canvas>();
  Counted(MakeButton("Raised", lifted, {0, 0}), log);
  m_driver.Run(1);
  log.clear();
  Click(At({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"High"})) << "without override it sorts with its parent";
  nested->SetSortingOrder(10);
  nested->SetOverrideSorting(true);
  Click(At({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"High", "Raised"}));
}

TEST_F(RaycastTest, CanvasGroupThatStopsBlockingLetsTouchesThrough) {
  Canvas* canvas = MakeCanvas();
  Counted(MakeButton("Under", canvas->transform(), {0, 0}), log);
  Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {400, 400});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Button* inside = Counted(MakeButton("Inside", panel->transform(), {0, 150}), log);
  m_driver.Run(1);

  Click(At({0, 0}));
  EXPECT_TRUE(log.empty()) << "the panel is over the button and catches the touch";

  group->SetBlocksRaycasts(false);
  Click(At({0, 0}));
  Click(At({0, 150}));
  EXPECT_EQ(log, (std::vector<std::string>{"Under"})) << "nothing in the group catches touches";

  // A nested group that ignores its parents blocks again.
  auto* own = inside->gameObject()->AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  Click(At({0, 150}));
  EXPECT_EQ(log, (std::vector<std::string>{"Under", "Inside"}));

  // Alpha 0 hides but still blocks.
  group->SetBlocksRaycasts(true);
  group->SetAlpha(0);
  Click(At({0, 0}));
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

TEST_F(RaycastTest, CutoutOverlayPassesThePointerOnlyThroughItsHoles) {
  Canvas* canvas = MakeCanvas();
  Button* target = Counted(MakeButton("Target", canvas->transform(), {-200, 0}), log);
  Counted(MakeButton("Other", canvas->transform(), {200, 0}), log);
  RectTransform* overlayRect = MakeRect("Overlay", canvas->transform(), {0, 0}, {0, 0});
  overlayRect->StretchToParent();
  overlayRect->gameObject()->AddComponent<CutoutOverlay>();
  RectTransform* holeRect = MakeRect("Hole", overlayRect, {0, 0}, {10, 10});
  auto* hole = holeRect->gameObject()->AddComponent<Unmask>();
  hole->SetFitTarget(target->transform());
  hole->SetFitOnLateUpdate(true);
  m_driver.Run(1);

  Click(At({-200, 0}));
  Click(At({200, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"Target"}));

  // The hole follows its target.
  dynamic_cast<RectTransform*>(target->transform())->SetAnchoredPosition({-200, 150});
  m_driver.Run(1);
  log.clear();
  Click(At({-200, 150}));
  Click(At({-200, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"Target"}));

  hole->SetEnabled(false);
  Click(At({-200, 150}));
  EXPECT_EQ(log.size(), 1u) << "no hole, no way through";
}
