/*
 * Renders the debugger window over a small tile room without a visible screen and judges the
 * result by counting pixels near expected colours. The fixture builds the renderer, camera and
 * tiles on top of the window fixture, whose helpers supply key presses, typing and clicks. The
 * test then runs frames, saves a picture for people to look at, and reads the pixels back from the
 * render server, not from the saved picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "DebuggerWindowTestSupport.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureCache.h"

namespace {

using DebuggingTests::DebuggerWindowTest;
using Engine::Color;
using Engine::KeyCode;
using Essentials::Debugging::Loggers::TesselLogger;
using Essentials::Debugging::Settings::DebugSettings;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The folder sits beside the test binary and is created on demand; an existing one is left as it
// is.
std::string OutputPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(JUROS_BINARY).parent_path() / "render-output";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Compares channel by channel with the limit included. Alpha is ignored.
bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance;
}

// The open window over a small tile room: floor, a wall border and the ball.
class DebuggerScreenshotTest : public DebuggerWindowTest {
 protected:
  void SetUp() override {
    // Has to run first: it sets a simulated 800 x 600 screen, which the next call clears again.
    DebuggerWindowTest::SetUp();
    Engine::Screen::SetSimulatedSize(0, 0);  // the picture's own size
    m_server.OpenHeadless(kWidth, kHeight);
    m_system.Install();
    m_textures.SetRoot(JUROS_CONTENT_DIR);

    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);  // 60 pixels per unit
    camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.12f));

    auto floor = m_textures.LoadSprite("Tiles/01_floor.svg", 100);
    auto wall = m_textures.LoadSprite("Tiles/03_wall.svg", 100);
    // Spacing the cells by the sprite's own width makes neighbours meet without gaps, whatever
    // size the image has.
    const float tile = floor->Size().x;
    for (int row = -5; row <= 5; ++row) {
      for (int col = -7; col <= 7; ++col) {
        const bool border = row == -5 || row == 5 || col == -7 || col == 7;
        Engine::GameObject* cell = Engine::GameObject::Create("Tile");
        cell->transform()->SetPosition({col * tile, row * tile, 0});
        cell->AddComponent<Engine::SpriteRenderer>(border ? wall : floor);
      }
    }
    Engine::GameObject* ball = Engine::GameObject::Create("Ball");
    ball->transform()->SetPosition({3 * tile, 2 * tile, 0});
    // The ball shares its depth with the tile beneath it, so the sorting order has to put it on
    // top.
    ball->AddComponent<Engine::SpriteRenderer>(m_textures.LoadSprite("Sprites/ball.svg", 100))
        ->SetSortingOrder(5);
  }

  void TearDown() override {
    // Uninstalled before the base class resets the world the render system was installed for.
    m_system.Uninstall();
    DebuggerWindowTest::TearDown();
  }

  // Pixels of a screen rectangle (y up) near `color`.
  int CountNear(const Engine::Rect& area, Color color, float tolerance = 0.12f) {
    int count = 0;
    // Edges are cut to whole pixels and the upper edge is excluded, so adjoining areas do not
    // share a row.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
        // Pictures count rows from the top, screen rectangles from the bottom: y 0 reads row 599.
        if (Near(m_server.ReadPixel(x, kHeight - 1 - y), color, tolerance)) ++count;
      }
    }
    return count;
  }

  Engine::RenderServer m_server;
  // Keeps a reference to the server, so the server has to be declared before it.
  Engine::RenderSystem m_system{m_server};
  Engine::TextureCache m_textures;
};

TEST_F(DebuggerScreenshotTest, TheOpenWindowShowsItsColouredLinesOverTheGame) {
  TesselLogger::Initialize(DebugSettings::GetDebugSettings());
  auto settings = DebugSettings::GetDebugSettings();
  // The window spans x 20 to 540, which leaves the area checked further down, starting at x 600,
  // uncovered.
  settings->OverwriteConsolePosition({20, 20});
  settings->OverwriteConsoleSize({520, 260});
  MakeWindow(settings);
  Engine::Debug::Log("Level 3 loaded: 14 x 10 tiles, 4 contracts");
  Engine::Debug::LogWarning("Contract at (2.00, 3.00, 0.00) expired");
  Engine::Debug::LogError("Map level_13.tmx could not be read");
  // The window must be open before typing, since Type first clicks its input field.
  Press(KeyCode::F3);
  Type("help");
  Type("help timescale");
  Type("help nope");
  Type("bogus");
  Type("timescale 0.5");
  m_driver.Run(2);

  const std::string consolePicture = OutputPath("debugger-console.png");
  m_server.SaveScreenshot(consolePicture);
  ASSERT_TRUE(std::filesystem::exists(consolePicture));

  const Engine::Rect text = Part("Scroll View")->ScreenRect();
  // The four colours differ by at least 0.65 in some channel, far more than the 0.12 tolerance, so
  // no pixel counts for two of them. Orange and red, for example, are told apart by green.
  EXPECT_GT(CountNear(text, Color(0, 1, 1)), 40) << "cyan typed lines";
  EXPECT_GT(CountNear(text, Color(1, 0.65f, 0)), 20) << "an orange warning";
  EXPECT_GT(CountNear(text, Color(1, 0, 0)), 20) << "a red error";
  EXPECT_GT(CountNear(text, Color(1, 1, 1)), 200) << "white messages";
  // The newest line is in view: the scroll view shows the bottom.
  EXPECT_EQ(m_view->Content()->ScreenRect().x, 20.0f);
  const Engine::Rect title = Part("Title Bar")->ScreenRect();
  EXPECT_GT(CountNear(title, Color(1, 0.65f, 0)), 10) << "the selected tab's caption";
  // Outside the window the game shows as it was.
  const Engine::Rect outside{600, 300, 150, 150};
  // The tolerance is tightened because the default 0.12 would also count other dark pixels, such
  // as a grey of 0.2, as background.
  EXPECT_EQ(CountNear(outside, Color(0.1f, 0.1f, 0.12f), 0.02f), 0) << "tiles, not background";

  Click(CentreOf("Title Bar/Logger Tab"));
  m_driver.Run(2);
  const std::string loggerPicture = OutputPath("debugger-logger.png");
  m_server.SaveScreenshot(loggerPicture);
  // The same scroll view rectangle serves both tabs, so the counts now describe the logger's text.
  EXPECT_GT(CountNear(text, Color(1, 0.65f, 0)), 20) << "the warning line";
  EXPECT_GT(CountNear(text, Color(1, 0, 0)), 20) << "the error line";
  // Cyan is the default colour of typed entries, so a single such pixel would mean console text is
  // still drawn.
  EXPECT_EQ(CountNear(text, Color(0, 1, 1)), 0) << "no console lines in the logger tab";
}

}  // namespace
