// The window and the game's picture in it: the picture keeps its shape in any
// window (bars, never cropping), taps land where the picture shows them, the
// window opens within a small screen, and the full-screen choice is kept.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Input/Input.h"
#include "engine/Input/InputSystem.h"
#include "engine/Platform/WindowFit.h"
#include "engine/Render/RenderServer.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct AspectGuard {
  explicit AspectGuard(float aspect) { WindowFit::SetAspect(aspect); }
  ~AspectGuard() { WindowFit::SetAspect(0); }
};

}  // namespace

TEST(WindowFit, ThePictureKeepsItsShapeBetweenBars) {
  struct Case {
    int w, h;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},      // the game's own shape
      {640, 720, {0, 180, 640, 360}},      // narrow: bars above and below
      {800, 600, {0, 75, 800, 450}},       // 4:3
      {2560, 1080, {320, 0, 1920, 1080}},  // wide: bars left and right
      {800, 480, {0, 15, 800, 450}},      {1, 1000, {0, 499, 1, 1}},  // never nothing
  };
  for (const Case& c : cases) {
    SDL_Rect r = WindowFit::Content(c.w, c.h, WindowFit::kGameAspect);
    EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
  }
  // No shape set (the browser, a phone): the whole output.
  SDL_Rect whole = WindowFit::Content(640, 720, 0);
  EXPECT_EQ(whole.w, 640);
  EXPECT_EQ(whole.h, 720);
}

TEST(WindowFit, TheWindowOpensWithinTheUsableArea) {
  const WindowFit::Size wanted{1280, 720};
  WindowFit::Size big = WindowFit::OpeningSize(1920, 1050, wanted, WindowFit::kGameAspect);
  EXPECT_EQ(big.width, 1280);
  EXPECT_EQ(big.height, 720);
  // An 800 x 480 netbook with a panel: the whole window with its frame fits.
  for (auto [uw, uh] :
       {std::pair{800, 480}, std::pair{800, 452}, std::pair{1024, 600}, std::pair{1366, 728}}) {
    WindowFit::Size s = WindowFit::OpeningSize(uw, uh, wanted, WindowFit::kGameAspect);
    EXPECT_LE(s.width + WindowFit::kFrameWidth, uw) << uw << "x" << uh;
    EXPECT_LE(s.height + WindowFit::kFrameHeight, uh) << uw << "x" << uh;
    EXPECT_NEAR(static_cast<float>(s.width) / static_cast<float>(s.height), 16.0f / 9.0f, 0.01f);
    // As large as fits: one side uses all the room.
    EXPECT_TRUE(s.width + WindowFit::kFrameWidth >= uw - 1 ||
                s.height + WindowFit::kFrameHeight >= uh - 1)
        << uw << "x" << uh;
  }
  // No usable area known: the wanted size.
  WindowFit::Size unknown = WindowFit::OpeningSize(0, 0, wanted, WindowFit::kGameAspect);
  EXPECT_EQ(unknown.width, 1280);
}

TEST(WindowFit, TheFullScreenChoiceIsKeptAndABrokenFileMeansAWindow) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "window-fit";
  fs::remove_all(dir);
  fs::path file = dir / "window.json";
  EXPECT_FALSE(WindowFit::LoadFullScreen(file));  // no file yet
  WindowFit::SaveFullScreen(file, true);
  EXPECT_TRUE(WindowFit::LoadFullScreen(file));
  WindowFit::SaveFullScreen(file, false);
  EXPECT_FALSE(WindowFit::LoadFullScreen(file));
  for (const char* broken : {"{", "[]", "{\"fullScreen\": \"yes\"}", ""}) {
    std::ofstream(file, std::ios::trunc) << broken;
    EXPECT_FALSE(WindowFit::LoadFullScreen(file)) << broken;
    // Read, never rewritten.
    std::ifstream in(file);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, broken);
  }
}

TEST(WindowFit, OnlyF11AndAltEnterSwitchFullScreen) {
  EXPECT_TRUE(WindowFit::IsFullScreenKey(KeyCode::F11, false));
  EXPECT_TRUE(WindowFit::IsFullScreenKey(KeyCode::Return, true));
  EXPECT_TRUE(WindowFit::IsFullScreenKey(KeyCode::KeypadEnter, true));
  EXPECT_FALSE(WindowFit::IsFullScreenKey(KeyCode::Return, false));
  EXPECT_FALSE(WindowFit::IsFullScreenKey(KeyCode::F3, false));
}

// Tests run with SDL's dummy video driver, which makes windows without a display.
TEST(WindowFit, ANarrowWindowDrawsTheWholePictureAndTapsLandOnIt) {
  AspectGuard aspect(WindowFit::kGameAspect);
  RenderServer server;
  try {
    server.OpenWindow("Juros", 320, 360, false);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "no video driver for windows here: " << e.what();
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(server.Renderer(), &ow, &oh);
  ASSERT_EQ(ow, 320);
  ASSERT_EQ(oh, 360);
  // The picture: 320 x 180 in the middle of the window.
  EXPECT_EQ(server.Width(), 320);
  EXPECT_EQ(server.Height(), 180);
  SDL_Rect content = server.ContentRect();
  EXPECT_EQ(content.y, 90);

  // A frame whose top-left quarter is red: the screenshot is the picture alone.
  fs::path shot = fs::path(JUROS_TEST_OUTPUT) / "window-fit" / "narrow.png";
  fs::create_directories(shot.parent_path());
  fs::remove(shot);
  server.SaveScreenshot(shot.string());
  server.Submit(UIDrawItem::Image(Rect(0, 0, 160, 90), nullptr, Color(1, 0, 0)));
  server.Render();
  SDL_Surface* png = IMG_Load(shot.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 180);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(rgba, nullptr);
  auto* px = static_cast<Uint8*>(rgba->pixels);
  EXPECT_EQ(px[0], 255);  // the picture's own top-left is red
  Uint8* below = px + 120 * rgba->pitch + 200 * 4;
  EXPECT_LT(below[0], 200);  // the rest is not
  SDL_FreeSurface(rgba);

  // A click at the window's point (80, 135) is the picture's (80, 45) from
  // the top, that is (80, 135) from its bottom; one in a bar is outside it.
  Input::ResetState();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(server.Window());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 80;
  e.button.y = 135;
  InputSystem::Install().HandleEvent(e);
  InputSystem::Install().FrameStart();
  ASSERT_FALSE(Input::PointerEvents().empty());
  EXPECT_FLOAT_EQ(Input::PointerEvents().back().position.x, 80);
  EXPECT_FLOAT_EQ(Input::PointerEvents().back().position.y, 135);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.y = 20;
  InputSystem::Install().HandleEvent(e);
  InputSystem::Install().FrameStart();
  ASSERT_FALSE(Input::PointerEvents().empty());
  EXPECT_GT(Input::PointerEvents().back().position.y, 180);
  Input::ResetState();
  server.Close();
}
