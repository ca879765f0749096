// Every shipped level, built from the shipped content and run headless to its
// end (the time limit, with nobody tilting) without an error; a picture of its
// start is kept for a person to look at.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

std::vector<int> ShippedLevels() {
  std::ifstream in(std::filesystem::path(JUROS_CONTENT_DIR) / "Levels" / "levels.json");
  std::vector<int> out;
  try {
    auto json = nlohmann::json::parse(in);
    for (std::size_t i = 0; i < json.at("levels").size(); ++i) out.push_back(static_cast<int>(i));
  } catch (const std::exception&) {
    out.push_back(0);  // the test then reports the broken list
  }
  return out;
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {
 public:
  void OnLost() { ++m_lost; }

 protected:
  // Seed 3 draws both kinds of contract among the first ones.
  void SetUp() override {
    m_game = std::make_unique<HeadlessGame>(JUROS_CONTENT_DIR,
                                            "shipped-" + std::to_string(GetParam()), 3);
  }
  void TearDown() override { m_game.reset(); }
  ShippedLevelTest* Self() { return this; }

  std::unique_ptr<HeadlessGame> m_game;
  int m_lost = 0;
};

}  // namespace

TEST_P(ShippedLevelTest, BuildsAndRunsToItsEndWithoutAnError) {
  LogCapture log;
  ASSERT_TRUE(Boot::LoadContent());
  ASSERT_LT(GetParam(), Boot::LevelCount());
  const auto& assets = Scenes::GameAssets::Get();
  assets.gameOver->AddCallback(Bind(Self(), &ShippedLevelTest::OnLost));
  Boot::StartLevel(GetParam());
  FrameDriver frames(1.0f / 60);
  frames.Run(30);
  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->LevelController(), nullptr);
  ASSERT_NE(manager->PlayerObject(), nullptr);
  m_game->SaveScreenshot(fmt::format("level_{:02}_start.png", GetParam() + 1));
  // Nobody tilts: the level runs until its time is up. No drawing from here on.
  m_game->Draw(false);
  float limit = manager->LevelController()->LimitTime();
  frames.RunUntil([&] { return m_lost > 0; }, static_cast<int>(limit * 60) + 120);
  assets.gameOver->RemoveCallback(Bind(Self(), &ShippedLevelTest::OnLost));
  EXPECT_EQ(m_lost, 1);
  EXPECT_TRUE(log.Messages(LogType::Error).empty()) << log.Messages(LogType::Error).front();
  EXPECT_TRUE(log.Messages(LogType::Exception).empty()) << log.Messages(LogType::Exception).front();
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) {
                           return fmt::format("Level{:02}", info.param + 1);
                         });
