// The small device services and popup parts on their own: the mail link, the
// placeholder that clears while typing, the panel slide, the curriculum pager
// with one entry, and the brightness clamps through the device.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/PlatformServices.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccItemPopup.h"
#include "screenflow/UI/VisualFX/SwipeAnimation.h"
#include "screenflow/Utility/BrightnessUtility.h"
#include "screenflow/Utility/ClearPlaceholder.h"
#include "screenflow/Utility/MailSenders/MailSender.h"
#include "support/WorldFixture.h"

using namespace Engine;

class DeviceServicesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto platform = std::make_unique<RecordingPlatform>();
    m_platform = platform.get();
    Platform::Set(std::move(platform));
  }
  void TearDown() override {
    Platform::Set(nullptr);
    WorldTest::TearDown();
  }
  RecordingPlatform* m_platform = nullptr;
};

TEST_F(DeviceServicesTest, TheMailLinkEncodesBlanksAndLineBreaksAndRefusesOddAddresses) {
  auto* mail = GameObject::Create("Mail")->AddComponent<Core::Utility::MailSenders::MailSender>();
  mail->SetMailReceiver("professora@escola.example.org");
  mail->SetMailSubject("Dúvida & juros");
  mail->SendEmail("Olá professora\\nTudo bem?");
  ASSERT_EQ(m_platform->openedUrls.size(), 1u);
  EXPECT_EQ(m_platform->openedUrls[0],
            "mailto:professora@escola.example.org?subject=D%C3%BAvida%20%26%20juros"
            "&body=Ol%C3%A1%20professora%0ATudo%20bem%3F");
  mail->SetMailReceiver("a@b.org?cc=c@d.org");
  mail->SendEmail("x");
  EXPECT_EQ(m_platform->openedUrls.size(), 1u);
}

TEST_F(DeviceServicesTest, SelectingAFieldClearsItsPlaceholderAndEndingTheEditRestoresIt) {
  auto* box = RectTransform::Create("Box");
  auto* field = box->gameObject()->AddComponent<InputField>();
  auto* placeholder = RectTransform::Create("Placeholder", box)
                          ->gameObject()
                          ->AddComponent<Label>("Digite uma mensagem...");
  field->SetTextComponent(RectTransform::Create("Text", box)->gameObject()->AddComponent<Label>());
  field->SetPlaceholder(placeholder);
  box->gameObject()->AddComponent<Core::Utility::ClearPlaceholder>()->_placeholder = placeholder;
  m_driver.Run(1);
  field->ActivateInputField();
  EXPECT_EQ(placeholder->Text(), "");
  field->DeactivateInputField();
  EXPECT_EQ(placeholder->Text(), "Digite uma mensagem...");
}

TEST_F(DeviceServicesTest, APanelSlidesToItsPlaceOnRealTimeAlsoWhilePaused) {
  TweenSystem::Install();
  auto* panel = RectTransform::Create("Panel");
  auto* swipe = panel->gameObject()->AddComponent<Core::UI::VisualFX::SwipeAnimation>();
  swipe->targetPosition = {120, -40};
  Time::SetTimeScale(0);
  m_driver.Run(5);
  EXPECT_NE(panel->LocalPosition().x, 0.0f);
  EXPECT_LT(panel->LocalPosition().x, 120.0f);
  m_driver.Run(20);  // 0.25 s and more
  EXPECT_FLOAT_EQ(panel->LocalPosition().x, 120.0f);
  EXPECT_FLOAT_EQ(panel->LocalPosition().y, -40.0f);
  Time::SetTimeScale(1);
}

TEST_F(DeviceServicesTest, APagerOfOneEntryHidesBothArrowsAndAnEmptyOneSaysSo) {
  auto* root = GameObject::Create("Pager");
  auto* pager = root->AddComponent<Core::UI::Popups::BnccItemPopup>();
  pager->titleText = GameObject::Create("Title", root->transform())->AddComponent<Label>();
  pager->descriptionText = GameObject::Create("Text", root->transform())->AddComponent<Label>();
  pager->nextBtn = GameObject::Create("Next", root->transform());
  pager->prevBtn = GameObject::Create("Prev", root->transform());
  pager->competences = {{"Competência geral 2", "Investigar", "No labirinto."}};
  pager->skills = {{"EF07MA02", "Resolver", ""}};
  m_driver.Run(1);
  EXPECT_EQ(pager->titleText->Text(), "Competências BNCC");
  // The curriculum's words between quotes, in the body's weight; the game's
  // note apart under its heading, and no heading without a note.
  EXPECT_EQ(pager->descriptionText->Text(),
            "<b>Competência geral 2</b>\n“Investigar”\n\n<b>No jogo</b>\nNo labirinto.");
  pager->SetSkills();
  EXPECT_EQ(pager->descriptionText->Text(), "<b>EF07MA02</b>\n“Resolver”");
  pager->skills.clear();
  pager->SetCompetences();
  EXPECT_FALSE(pager->nextBtn->ActiveSelf());
  EXPECT_FALSE(pager->prevBtn->ActiveSelf());
  pager->GetNext();
  EXPECT_EQ(pager->CurrentIndex(), 0);
  pager->SetSkills();
  EXPECT_EQ(pager->descriptionText->Text(), "(nenhum item nesta lista)");
  pager->GetPrevious();  // nothing to page through: no crash, nothing shown
  EXPECT_FALSE(pager->nextBtn->ActiveSelf());
}

TEST_F(DeviceServicesTest, BrightnessIsClampedToTheDevicesRange) {
  using Core::Utility::BrightnessUtility;
  const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}};
  for (auto [asked, got] : cases) {
    BrightnessUtility::SetScreenBrightness(asked);
    EXPECT_FLOAT_EQ(BrightnessUtility::GetScreenBrightness(), got) << asked;
  }
  BrightnessUtility::SetScreenBrightness(std::nanf(""));
  EXPECT_FLOAT_EQ(BrightnessUtility::GetScreenBrightness(), 0.5f);
}
