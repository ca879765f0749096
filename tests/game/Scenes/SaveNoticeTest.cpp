// The save notice over a profile that cannot be written: the pupil is told why,
// the profile is tried again on its own, and the notice says when it was saved.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Core/Application.h"
#include "game/Scenes/SaveNotice.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/Scenes/ScreenflowTemplates.h"
#include "support/FileSizeLimit.h"
#include "support/WorldFixture.h"

using Core::SaveSystem::SaveSystemManager;
using Scenes::SaveNotice;

namespace {

class SaveNoticeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    m_data = std::filesystem::path(JUROS_TEST_OUTPUT) / "save-notice";
    std::filesystem::remove_all(m_data);
    std::filesystem::create_directories(m_data);
    Engine::Application::SetPersistentDataPath(m_data);
    Core::Scenes::RegisterScreenflowTemplates();
  }
  std::filesystem::path m_data;
};

}  // namespace

TEST_F(SaveNoticeTest, AProfileThatCannotBeSavedIsToldAndSavedOnceTheDiskHasRoom) {
  SaveSystemManager* profile = SaveSystemManager::GetInstance();
  ASSERT_NE(profile, nullptr);
  SaveNotice* notice = Scenes::BuildSaveNotice();
  m_driver.Run(1);
  EXPECT_EQ(notice->Shown(), "");
  {
    FileSizeLimit diskFull(8);
    profile->GetPlayerData().tutorialPartsDone[3] = true;
    EXPECT_FALSE(profile->Save());
    m_driver.Run(2);
  }
  EXPECT_EQ(notice->Shown(), SaveNotice::FailureText(EFBIG));
  EXPECT_EQ(SaveNotice::FailureText(EFBIG),
            "Não foi possível salvar seu progresso: o arquivo ficou grande demais.\n"
            "O que você conquistou vale enquanto o jogo estiver aberto.");
  m_driver.Run(static_cast<int>(SaveSystemManager::kRetrySeconds / 0.02f) + 2);
  EXPECT_EQ(notice->Shown(), SaveNotice::kSavedAgainText);
  EXPECT_TRUE(std::filesystem::exists(m_data / "player.data"));
}
