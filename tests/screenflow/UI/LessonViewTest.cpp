// The month-by-month lesson's numbers over its bars: one number over month 0
// (both rules hold the capital), and at the last month the two numbers apart,
// however narrow the drawing (a phone held upright).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "screenflow/UI/Popups/Menu/StudentArea/LessonView.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Core::UI::Popups::LessonView;

namespace {

class LessonViewTest : public WorldTest, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UISystem::Install();
    Screen::SetSimulatedSize(1280, 720);
  }
  void TearDown() override {
    WorldTest::TearDown();
    Screen::SetSimulatedSize(0, 0);
  }
  std::vector<Label*> ShownNumbers(GameObject* stage) {
    std::vector<Label*> shown;
    for (Label* label : stage->GetComponentsInChildren<Label>())
      if (label->gameObject()->ActiveInHierarchy() &&
          (label->gameObject()->Name() == "Simple Value" ||
           label->gameObject()->Name() == "Compound Value"))
        shown.push_back(label);
    return shown;
  }
};

}  // namespace

TEST_P(LessonViewTest, TheBarsNumbersNeverOverlap) {
  RectTransform* canvas = RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<Canvas>();
  RectTransform* stage = RectTransform::Create("Stage", canvas);
  stage->SetSizeDelta({GetParam(), 200});
  auto* view = stage->gameObject()->AddComponent<LessonView>();
  Core::UI::Popups::LessonEntry lesson;
  lesson.lesson = Core::UI::Popups::PopupsContent::kStepsLesson;
  view->Configure(lesson);
  view->SetEnabled(false);  // shown at the moments asked for, not played on
  view->ShowAt(0);
  m_driver.Run(1);
  std::vector<Label*> first = ShownNumbers(stage->gameObject());
  ASSERT_EQ(first.size(), 1u) << "month 0: one number for both rules";
  EXPECT_EQ(first[0]->Text(), "100,00");

  view->ShowAt(view->Duration());
  m_driver.Run(1);
  std::vector<Label*> last = ShownNumbers(stage->gameObject());
  ASSERT_EQ(last.size(), 2u);
  Rect a = last[0]->rectTransform()->ScreenRect(), b = last[1]->rectTransform()->ScreenRect();
  const bool apart = a.XMax() <= b.x + 0.5f || b.XMax() <= a.x + 0.5f || a.YMax() <= b.y + 0.5f ||
                     b.YMax() <= a.y + 0.5f;
  EXPECT_TRUE(apart) << "the last month's numbers overlap on a stage " << GetParam() << " wide";
  // Each number fits its own box.
  for (Label* label : last) {
    EXPECT_LE(label->PreferredSize(0), label->rectTransform()->ScreenRect().width + 0.5f)
        << label->Text();
  }
}

// The desktop's drawing, a phone's sideways and upright.
INSTANTIATE_TEST_SUITE_P(Widths, LessonViewTest, ::testing::Values(640.0f, 500.0f, 390.0f));
