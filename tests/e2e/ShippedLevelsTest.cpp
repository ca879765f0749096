// Every shipped level, built from the shipped content and run headless to its
// end (the time limit, with nobody tilting) without an error; a picture of its
// start is kept for a person to look at.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// One pixel of a picture read back from its file, top-left origin.
Color PixelAt(SDL_Surface* picture, int x, int y) {
  x = std::clamp(x, 0, picture->w - 1);
  y = std::clamp(y, 0, picture->h - 1);
  Uint8 r, g, b, a;
  const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
  Uint32 value = 0;
  std::memcpy(&value, row + x * picture->format->BytesPerPixel, picture->format->BytesPerPixel);
  SDL_GetRGBA(value, picture->format, &r, &g, &b, &a);
  return Color::FromRGBA8(r, g, b, a);
}
// The ball's coral body (#E9573F, shaded lighter and darker).
bool IsCoral(Color c) {
  return c.r > 0.55f && c.g < 0.55f && c.b < 0.45f && c.r > c.g + 0.25f;
}
// The display's dark translucent panel over the dark backdrop.
bool IsDarkPanel(Color c) {
  return c.r < 0.25f && c.g < 0.3f && c.b < 0.35f;
}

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
  const std::string name = fmt::format("level_{:02}_start.png", GetParam() + 1);
  m_game->SaveScreenshot(name);
  {
    // What the picture must show: the ball where the ball is, and the display's
    // money panel in the top left corner.
    SDL_Surface* loaded = IMG_Load((std::filesystem::path(JUROS_TEST_OUTPUT) / name).c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Vector3 at = camera->WorldToScreenPoint(manager->PlayerObject()->transform()->Position());
    Vector3 edge = camera->WorldToScreenPoint(manager->PlayerObject()->transform()->Position() +
                                              Vector3(0.3f, 0, 0));
    const int cx = static_cast<int>(at.x), cy = picture->h - static_cast<int>(at.y);
    const int radius = std::max(2, static_cast<int>(edge.x - at.x));
    int coral = 0, samples = 0;
    for (int dy = -radius; dy <= radius; dy += std::max(1, radius / 4))
      for (int dx = -radius; dx <= radius; dx += std::max(1, radius / 4)) {
        ++samples;
        coral += IsCoral(PixelAt(picture, cx + dx, cy + dy));
      }
    EXPECT_GE(coral * 4, samples) << "the ball's colour at (" << cx << ", " << cy << ")";
    const int corner = picture->h / 20;  // inside the money panel, clear of its rounded edge
    EXPECT_TRUE(IsDarkPanel(PixelAt(picture, corner * 2, corner)));
    // And the floor of the map at the ball's start is no dark panel: the picture is no blank.
    EXPECT_FALSE(IsDarkPanel(PixelAt(picture, cx + 2 * radius, cy)));
    SDL_FreeSurface(picture);
  }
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
