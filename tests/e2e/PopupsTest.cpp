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
#include "engine/UI/Label.h"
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
#include "support/LinkedContent.h"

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
    // With the outside addresses set, as a school's copy has them.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_game = std::make_unique<HeadlessGame>(LinkedContent(name), name, 3);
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

TEST_F(PopupsTest, TheCacheKeepsTheMostRecentPopupsAndFindsAnEvictedOneAgain) {
  m_manager->ShowPopup<SettingsWindow>();
  ASSERT_NE(m_manager->Cache(), nullptr);
  ASSERT_EQ(m_manager->Cache()->MaxSize(), 8);
  m_manager->ClosePopup<SettingsWindow>();
  m_manager->ShowPopup<MoreGamesPopup>()->RequestHide();
  m_manager->ShowPopup<MarlunePopup>()->RequestHide();
  m_manager->ShowPopup<OruPopup>()->RequestHide();
  m_manager->ShowPopup<SharePopUp>()->RequestHide();
  m_manager->ShowPopup<StudentPopup>()->RequestHide();
  m_manager->ShowPopup<TeacherPopup>()->RequestHide();
  auto* about = m_manager->ShowPopup<AboutTheRedPopup>();
  about->RequestHide();
  // A hit moves the entry to the front without evicting anything.
  EXPECT_EQ(m_manager->GetPopup<AboutTheRedPopup>(), about);
  EXPECT_EQ(m_manager->Cache()->Entries().size(), 8u);
  EXPECT_NE(m_manager->Cache()->FindEntryOfType<SettingsWindow>(), nullptr);
  // A ninth kind evicts the least recently used: the settings.
  m_manager->ShowPopup<BnccPopup>()->RequestHide();
  EXPECT_EQ(m_manager->Cache()->Entries().size(), 8u);
  EXPECT_EQ(m_manager->Cache()->FindEntryOfType<SettingsWindow>(), nullptr);
  EXPECT_EQ(m_manager->Cache()->Entries().front(), m_manager->GetPopup<BnccPopup>());
  // Found again by the search, it comes back to the front.
  auto* settings = m_manager->ShowPopup<SettingsWindow>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(m_manager->Cache()->Entries().front(), settings);
  EXPECT_EQ(m_manager->Cache()->FindEntryOfType<MoreGamesPopup>(), nullptr);
  // Closing a popup that is not on top is refused and leaves the stack alone.
  EXPECT_THROW(m_manager->ClosePopup<BnccPopup>(), std::logic_error);
  EXPECT_EQ(m_manager->TopPopup(), settings);
}

TEST_F(PopupsTest, ALinkLeavesTheGameOnlyAfterThePupilSaysYes) {
  auto* maker = m_manager->ShowPopup<MarlunePopup>();
  Run(2);
  Click(maker, "Window/Link 0");
  auto* question = dynamic_cast<ConfirmationPopup*>(m_manager->TopPopup());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Text(), "Isso irá te redirecionar para um link externo. Deseja continuar?");
  Shot("link-confirmation");
  Click(question, "Window/No");
  EXPECT_TRUE(m_platform->openedUrls.empty());
  EXPECT_EQ(m_manager->TopPopup(), maker);
  Click(maker, "Window/Link 0");
  Click(m_manager->TopPopup(), "Window/Yes");
  ASSERT_EQ(m_platform->openedUrls.size(), 1u);
  EXPECT_EQ(m_platform->openedUrls[0].rfind("https://", 0), 0u) << m_platform->openedUrls[0];
  EXPECT_EQ(m_manager->TopPopup(), maker);
}

TEST_F(PopupsTest, SharingCopiesTheMessageTheInvitationAndOnRequestTheGuide) {
  auto* share = m_manager->ShowPopup<SharePopUp>();
  Run(2);
  const std::string invitation = "Baixe agora o RED: " + share->appUrl;
  EXPECT_EQ(share->ComposeText(SharePopUp::kPlaceholder, false), invitation);
  Click(share, "Window/Message");
  Engine::Input::InjectText("Oi, turma!");
  Run(2);
  Click(share, "Window/Share");
  Run(2);
  EXPECT_EQ(m_platform->clipboard, "Oi, turma! - " + invitation);
  auto* said = dynamic_cast<MessagePopup*>(m_manager->TopPopup());
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->Message().rfind("Convite copiado!", 0), 0u) << said->Message();
  Shot("share-copied");
  Click(said, "Window/Ok");
  Click(share, "Window/Guide Box");
  Click(share, "Window/Share");
  Run(2);
  EXPECT_EQ(m_platform->clipboard,
            "Oi, turma! - " + invitation + " - Acesse o Guia do Professor em: " + share->guiaUrl);
  m_manager->TopPopup()->RequestHide();
  Run(1);
  Shot("share-with-guide");
}

TEST_F(PopupsTest, TheCurriculumPagerStopsItsArrowsAtTheEndsAndKeepsEachListsPlace) {
  auto* teacher = m_manager->ShowPopup<TeacherPopup>();
  Run(2);
  Click(teacher, "Window/Menu 3");
  auto* bncc = dynamic_cast<BnccPopup*>(m_manager->TopPopup());
  ASSERT_NE(bncc, nullptr);
  Run(2);
  auto* pager = bncc->gameObject()->GetComponentInChildren<BnccItemPopup>();
  ASSERT_NE(pager, nullptr);
  ASSERT_GE(pager->competences.size(), 3u);
  EXPECT_FALSE(pager->prevBtn->ActiveSelf());
  EXPECT_TRUE(pager->nextBtn->ActiveSelf());
  for (std::size_t k = 1; k < pager->competences.size(); ++k) Click(pager->nextBtn.Get());
  EXPECT_EQ(pager->CurrentIndex(), static_cast<int>(pager->competences.size()) - 1);
  EXPECT_FALSE(pager->nextBtn->ActiveSelf());
  EXPECT_TRUE(pager->prevBtn->ActiveSelf());
  pager->GetNext();  // called anyway: wraps to the first
  EXPECT_EQ(pager->CurrentIndex(), 0);
  Click(bncc, "Window/Next");
  Click(bncc, "Window/Skills");
  EXPECT_EQ(pager->titleText->Text(), "Habilidades BNCC");
  std::vector<std::string> codes;
  for (const auto& skill : pager->skills) codes.push_back(skill.skill);
  EXPECT_EQ(codes, (std::vector<std::string>{"EF07MA02", "EF09MA05", "EM13MAT203", "EM13MAT303"}));
  EXPECT_EQ(
      pager->descriptionText->Text().rfind("<b>EF07MA02</b>\n“Resolver e elaborar problemas", 0),
      0u);
  EXPECT_NE(pager->descriptionText->Text().find("<b>No jogo</b>"), std::string::npos);
  for (int k = 0; k < 3; ++k) Click(pager->nextBtn.Get());
  EXPECT_FALSE(pager->nextBtn->ActiveSelf());
  Shot("bncc-last-skill");
  Click(bncc, "Window/Competences");
  EXPECT_EQ(pager->CurrentIndex(), 1) << "the competences keep their own place";
  Click(pager->prevBtn.Get());
  EXPECT_EQ(pager->CurrentIndex(), 0);
}

TEST_F(PopupsTest, TheStudentAreaGreetsThePupilAndPagesThroughItsLessons) {
  Core::SaveSystem::SaveSystemManager::GetInstance()->GetPlayerData().playerName = "Ana";
  auto* student = m_manager->ShowPopup<StudentPopup>();
  Run(3);
  EXPECT_EQ(student->greeting->Text(), "Olá, Ana!\nÁrea do estudante");
  EXPECT_FALSE(student->subjectPanel->ActiveSelf());
  auto* carousel = student->gameObject()->GetComponentInChildren<VideoAulaPopup>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->Pages().size(), 3u);
  ASSERT_EQ(carousel->Dots().size(), 3u);
  auto* snap = carousel->m_videoContainer.Get();
  EXPECT_EQ(snap->CurrentPage(), 0);
  Click(student, "Window/Lessons/Next");
  Run(90);
  EXPECT_EQ(snap->CurrentPage(), 1);
  EXPECT_TRUE(carousel->Dots()[1]->IsOn());
  Run(300);
  Shot("student-plot");
  Click(carousel->Dots()[2]->gameObject());
  Run(90);
  EXPECT_EQ(snap->CurrentPage(), 2);
  Run(500);
  Shot("student-example");
  // The worked example says its numbers: 100 at 10% for 6 months.
  auto* view = carousel->Pages()[2]->view.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsPlaying());
  bool sawCompound = false;
  for (auto* label : view->gameObject()->GetComponentsInChildren<Engine::Label>())
    sawCompound = sawCompound || label->Text().find("R$ 177,16") != std::string::npos;
  EXPECT_TRUE(sawCompound);
  Click(student, "Window/Subject");
  EXPECT_TRUE(student->subjectPanel->ActiveSelf());
  Shot("student-subject");
  Click(student, "Window/Courses");
  EXPECT_TRUE(student->coursesPanel->ActiveSelf());
  EXPECT_FALSE(student->subjectPanel->ActiveSelf());
}

TEST_F(PopupsTest, SettingsSwitchTheMusicAndTheBrightnessWithAFloor) {
  auto* settings = m_manager->ShowPopup<SettingsWindow>();
  Run(2);
  auto* audio = Core::Audio::AudioManager::GetInstance();
  ASSERT_TRUE(audio->IsMusicPlaying());
  Click(settings, "Window/Music/Button");
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_FALSE(Core::SaveSystem::SaveSystemManager::GetInstance()->GetPlayerData()._BGMOn);
  Shot("settings-music-off");
  Click(settings, "Window/More Games");
  ASSERT_NE(dynamic_cast<MoreGamesPopup*>(m_manager->TopPopup()), nullptr);
  Click(m_manager->TopPopup(), "Window/Back");
  EXPECT_EQ(m_manager->TopPopup(), settings);
  Click(settings, "Window/Brightness/Button");
  auto* brightness = dynamic_cast<BrightnessPopup*>(m_manager->TopPopup());
  ASSERT_NE(brightness, nullptr);
  // Pressed at the slider's left end: the darkest the device allows.
  GameObject* track = Find(brightness->gameObject(), "Window/Slider");
  Engine::Rect r = track->GetComponent<Engine::Graphic>()->DrawRect();
  Engine::Input::InjectPointerDown({r.x + 1, r.y + r.height / 2});
  Engine::Input::InjectPointerUp({r.x + 1, r.y + r.height / 2});
  Run(2);
  EXPECT_LT(m_platform->brightness, 0.05f);
  brightness->ChangeBrightness(1.5f);
  EXPECT_EQ(m_platform->brightness, 1.0f);
  brightness->ChangeBrightness(-0.2f);
  EXPECT_EQ(m_platform->brightness, 0.0f);
}

}  // namespace
