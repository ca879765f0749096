// The menu's popups as a pupil and a teacher meet them: opened through the
// popup manager, pressed through the real pointer queue and frame loop, and
// pictured.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/PlatformServices.h"
#include "engine/UI/Button.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/HorizontalScrollSnap.h"
#include "engine/UI/Toggle.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/UI/Popups/BrightnessPopup.h"
#include "screenflow/UI/Popups/ConfirmationPopup.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/Menu/MarlunePopup.h"
#include "screenflow/UI/Popups/Menu/OruPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/MoreGamesPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/SettingsWindow.h"
#include "screenflow/UI/Popups/Menu/SharePopUp.h"
#include "screenflow/UI/Popups/Menu/StudentArea/LessonPage.h"
#include "screenflow/UI/Popups/Menu/StudentArea/StudentPopup.h"
#include "screenflow/UI/Popups/Menu/StudentArea/VideoAulaPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/AboutTheRedPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccItemPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/TeacherPopup.h"
#include "screenflow/UI/Popups/MessagePopup.h"
#include "screenflow/UI/Popups/PausePopup.h"
#include "support/HeadlessGame.h"

using namespace Core::UI::Popups;
using Engine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60;

class PopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto platform = std::make_unique<Engine::RecordingPlatform>();
    m_platform = platform.get();
    Engine::Platform::Set(std::move(platform));
    m_game = std::make_unique<HeadlessGame>(
        JUROS_CONTENT_DIR, ::testing::UnitTest::GetInstance()->current_test_info()->name(), 3);
    m_manager = PopupManager::GetInstance();
    ASSERT_NE(m_manager, nullptr);
    Run(2);
  }
  void TearDown() override {
    m_game.reset();
    Engine::Platform::Set(nullptr);
  }

  void Run(int frames) { Engine::FrameDriver(kFrame).Run(frames); }

  // The object named `path` ("Window/Yes") under `root`.
  static GameObject* Find(GameObject* root, const std::string& path) {
    Engine::Transform* t = root->transform();
    std::size_t start = 0;
    while (t && start <= path.size()) {
      std::size_t end = path.find('/', start);
      std::string name = path.substr(start, end == std::string::npos ? end : end - start);
      Engine::Transform* next = nullptr;
      for (std::size_t i = 0; i < t->ChildCount() && !next; ++i)
        if (t->GetChild(i)->gameObject()->Name() == name) next = t->GetChild(i);
      t = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return t ? t->gameObject() : nullptr;
  }

  // Presses and releases the pointer on the middle of the object's picture.
  void Click(GameObject* object) {
    ASSERT_NE(object, nullptr);
    auto* graphic = object->GetComponent<Engine::Graphic>();
    ASSERT_NE(graphic, nullptr) << object->Name();
    Engine::Rect r = graphic->DrawRect();
    Engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Engine::Input::InjectPointerDown(at);
    Engine::Input::InjectPointerUp(at);
    Run(2);
  }
  void Click(GenericPopup* popup, const std::string& path) {
    GameObject* object = Find(popup->gameObject(), path);
    ASSERT_NE(object, nullptr) << path;
    Click(object);
  }

  void Shot(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(JUROS_TEST_OUTPUT) / "popups");
    m_game->SaveScreenshot("popups/" + name + ".png");
  }

  std::unique_ptr<HeadlessGame> m_game;
  Engine::RecordingPlatform* m_platform = nullptr;
  PopupManager* m_manager = nullptr;
};

TEST_F(PopupsTest, EveryPopupOpensAndClosesAndIsPictured) {
  struct Case {
    const char* name;
    GenericPopup* (*show)(PopupManager*);
    bool (*isTop)(PopupManager*);
  };
#define POPUP_CASE(Type, file)                                                        \
  Case {                                                                              \
    file, [](PopupManager* m) -> GenericPopup* { return m->ShowPopup<Type>(); },      \
        [](PopupManager* m) { return dynamic_cast<Type*>(m->TopPopup()) != nullptr; } \
  }
  const Case cases[] = {
      POPUP_CASE(SettingsWindow, "settings"),
      POPUP_CASE(MoreGamesPopup, "more-games"),
      POPUP_CASE(MarlunePopup, "maker"),
      POPUP_CASE(OruPopup, "partner"),
      POPUP_CASE(SharePopUp, "share"),
      POPUP_CASE(StudentPopup, "student"),
      POPUP_CASE(TeacherPopup, "teacher"),
      POPUP_CASE(AboutTheRedPopup, "about"),
      POPUP_CASE(BnccPopup, "bncc"),
      POPUP_CASE(BrightnessPopup, "brightness"),
      POPUP_CASE(PausePopup, "pause"),
      POPUP_CASE(MessagePopup, "message"),
      POPUP_CASE(ConfirmationPopup, "confirmation"),
  };
#undef POPUP_CASE
  for (const Case& c : cases) {
    GenericPopup* popup = c.show(m_manager);
    ASSERT_NE(popup, nullptr) << c.name;
    EXPECT_TRUE(popup->gameObject()->ActiveInHierarchy()) << c.name;
    EXPECT_TRUE(c.isTop(m_manager)) << c.name;
    Run(150);
    Shot(c.name);
    popup->RequestHide();
    Run(1);
    EXPECT_FALSE(popup->gameObject()->ActiveSelf()) << c.name;
    EXPECT_TRUE(m_manager->OpenPopups().empty()) << c.name;
  }
}

}  // namespace
