#include <gtest/gtest.h>

#include <cmath>

#include "engine/Platform/PlatformServices.h"
#include "engine/Render/CameraView.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"

using namespace Engine;

TEST(PlatformServicesTest, OnlyWebAndMailLinksWithoutControlCharactersAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org/aula", true}, {"HTTP://example.org", true},
      {"mailto:prof@escola.br", true},    {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},     {"", false},
      {"https://a.org/\nrm -rf", false},  {"xdg-open https://a.org", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableURL(c.url), c.openable) << c.url;
  // The desktop refuses a bad link itself, before SDL sees it.
  DesktopPlatform desktop;
  EXPECT_FALSE(desktop.OpenURL("file:///etc/passwd"));
}

TEST(PlatformServicesTest, TheCurrentServicesCanBeReplacedAndRestored) {
  auto recording = std::make_unique<RecordingPlatform>();
  RecordingPlatform* seen = recording.get();
  Platform::Set(std::move(recording));
  EXPECT_TRUE(Platform::Current().OpenURL("https://example.org"));
  EXPECT_FALSE(Platform::Current().OpenURL("ftp://example.org"));
  Platform::Current().SetClipboardText("Venha jogar Juros!");
  EXPECT_EQ(Platform::Current().ClipboardText(), "Venha jogar Juros!");
  EXPECT_TRUE(Platform::Current().SetBrightness(1.7f));
  EXPECT_FLOAT_EQ(Platform::Current().Brightness(), 1.0f);
  EXPECT_FALSE(Platform::Current().SetBrightness(std::nanf("")));
  EXPECT_EQ(seen->openedUrls, std::vector<std::string>{"https://example.org"});
  Platform::Set(nullptr);
  EXPECT_NE(dynamic_cast<DesktopPlatform*>(&Platform::Current()), nullptr);
}

TEST(DesktopBrightness, DarkensTheGamesPictureButNeverToBlack) {
  Engine::RenderServer server;
  server.OpenHeadless(64, 36);
  Engine::RenderSystem render(server);
  render.Install();
  Engine::CameraView camera;
  camera.background = Engine::Color(1, 1, 1, 1);
  server.SetCamera(camera);
  Engine::DesktopPlatform desktop;
  ASSERT_TRUE(desktop.SetBrightness(0.0f));
  server.Render();
  Engine::Color darkest = server.ReadPixel(10, 10);
  EXPECT_NEAR(darkest.r, 1.0f - Engine::DesktopPlatform::kMaxDimming, 0.02f);
  EXPECT_GT(darkest.r, 0.2f) << "a pupil must still see the screen";
  ASSERT_TRUE(desktop.SetBrightness(1.0f));
  server.Render();
  EXPECT_NEAR(server.ReadPixel(10, 10).r, 1.0f, 0.01f);
  render.Uninstall();
}
