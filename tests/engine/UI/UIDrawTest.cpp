#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CutoutOverlay.h"
#include "engine/UI/Label.h"
#include "engine/UI/Unmask.h"
#include "tests/engine/UI/UIFixture.h"

using namespace Engine;

// Draws through a real headless render server and reads the picture back.
class UIDrawTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Screen::SetSimulatedSize(0, 0);  // the output's own size
    m_server.OpenHeadless(200, 100);
    m_system.Install();
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
  }
  void TearDown() override {
    m_system.Uninstall();
    UITest::TearDown();
  }
  // Pixel at a screen point with y up.
  Color PixelAt(int x, int y) { return m_server.ReadPixel(x, 99 - y); }

  RenderServer m_server;
  RenderSystem m_system{m_server};
};

MATCHER_P(IsColor, c, "") {
  return std::fabs(arg.r - c.r) < 0.02f && std::fabs(arg.g - c.g) < 0.02f &&
         std::fabs(arg.b - c.b) < 0.02f;
}

TEST_F(UIDrawTest, LaterSiblingsPaintOverEarlierOnesAndGroupsFade) {
  Canvas* canvas = MakeCanvas();
  Image* left = MakeImage("Left", canvas->transform(), {-50, 0}, {100, 100});
  left->SetColor({1, 0, 0, 1});
  Image* middle = MakeImage("Middle", canvas->transform(), {0, 0}, {40, 40});
  middle->SetColor({0, 0, 1, 1});
  m_driver.Run(1);
  EXPECT_EQ(Screen::Width(), 200);
  EXPECT_THAT(PixelAt(20, 50), IsColor(Color(1, 0, 0)));
  EXPECT_THAT(PixelAt(95, 50), IsColor(Color(0, 0, 1))) << "the later sibling is on top";
  EXPECT_THAT(PixelAt(150, 50), IsColor(Color(0, 0, 0)));

  middle->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  m_driver.Run(1);
  EXPECT_THAT(PixelAt(95, 50), IsColor(Color(0.5f, 0, 0.5f)));

  // Filled images show their share only.
  left->SetType(ImageType::Filled);
  left->SetFillMethod(FillMethod::Horizontal);
  left->SetFillAmount(0.25f);
  m_driver.Run(1);
  EXPECT_THAT(PixelAt(10, 50), IsColor(Color(1, 0, 0)));
  EXPECT_THAT(PixelAt(40, 50), IsColor(Color(0, 0, 0)));
}

TEST_F(UIDrawTest, OverlayDarkensAllButTheHoleOverAWorldObject) {
  Canvas* canvas = MakeCanvas();
  MakeImage("White", canvas->transform(), {0, 0}, {200, 100})->SetColor(Color::White());
  RectTransform* overlayRect = MakeRect("Overlay", canvas->transform(), {0, 0}, {0, 0});
  overlayRect->StretchToParent();
  overlayRect->gameObject()->AddComponent<CutoutOverlay>()->SetColor({0, 0, 0, 1});
  RectTransform* holeRect = MakeRect("Hole", overlayRect, {0, 0}, {1, 1});
  auto* hole = holeRect->gameObject()->AddComponent<Unmask>();
  // A world object 2 units right of the camera: the camera shows 5 units above
  // and below its centre on 100 pixels, so 10 pixels per unit.
  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetPosition({2, 0, 0});
  hole->FitTo(coin->transform(), {2, 2}, {0, 0, 0});
  hole->SetFitTarget(coin->transform());
  hole->SetFitOnLateUpdate(true);
  m_driver.Run(1);
  EXPECT_EQ(hole->HoleRect(), Rect(110, 40, 20, 20));
  EXPECT_THAT(PixelAt(120, 50), IsColor(Color::White()));
  EXPECT_THAT(PixelAt(60, 50), IsColor(Color::Black()));

  coin->transform()->SetPosition({-5, 2, 0});
  m_driver.Run(1);
  EXPECT_THAT(PixelAt(50, 70), IsColor(Color::White())) << "the hole follows the object";
  EXPECT_THAT(PixelAt(120, 50), IsColor(Color::Black()));
}

TEST_F(UIDrawTest, LabelDrawsItsTextInsideItsRectangle) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Title", canvas->transform(), {0, 0}, {180, 80});
  auto* label = rt->gameObject()->AddComponent<Label>("<b>Olá</b>");
  label->SetFontSize(40);
  label->SetColor({0, 1, 0, 1});
  label->SetAlignment(TextAlignment::Center);
  label->SetVerticalAlignment(VerticalAlignment::Middle);
  m_driver.Run(1);
  int green = 0, leftHalf = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      Color c = m_server.ReadPixel(x, y);
      if (c.g > 0.5f && c.r < 0.3f) {
        ++green;
        if (x < 100) ++leftHalf;
      }
    }
  EXPECT_GT(green, 100) << "the text is drawn";
  EXPECT_GT(leftHalf, green / 4) << "centred, not pushed to one side";
  EXPECT_LT(leftHalf, green * 3 / 4);
  float width = label->PreferredSize(0);
  EXPECT_GT(width, 40);
  EXPECT_LT(width, 180);
}

TEST_F(UIDrawTest, AFilledImageWithNineSliceBordersKeepsItsCornersAndUncoversFromItsOrigin) {
  // A 30 x 30 picture in 10-pixel blocks: red corners, blue edges, a green middle.
  auto texture = Texture::Solid(30, 30, 0, 255, 0, 255, "nine");
  SDL_Surface* s = texture->Surface();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      Uint32 c = edgeX && edgeY   ? SDL_MapRGBA(s->format, 255, 0, 0, 255)
                 : edgeX || edgeY ? SDL_MapRGBA(s->format, 0, 0, 255, 255)
                                  : SDL_MapRGBA(s->format, 0, 255, 0, 255);
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = c;
    }
  texture->MarkDirty();
  auto sprite =
      std::make_shared<Sprite>(std::shared_ptr<Texture>(std::move(texture)), Rect(0, 0, 30, 30),
                               Vector2(0.5f, 0.5f), 100.0f, SpriteBorder{10, 10, 10, 10});
  Canvas* canvas = MakeCanvas();
  Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {160, 80});  // x 20..180, y 10..90
  panel->SetSprite(sprite);
  panel->SetType(ImageType::Filled);
  panel->SetFillMethod(FillMethod::Vertical);
  panel->SetFillOrigin(1);  // from the top
  panel->SetFillAmount(0.5f);
  m_driver.Run(1);
  EXPECT_THAT(PixelAt(24, 86), IsColor(Color(1, 0, 0))) << "the corner, at its own size";
  EXPECT_THAT(PixelAt(50, 86), IsColor(Color(0, 0, 1))) << "the top edge, not a stretched corner";
  EXPECT_THAT(PixelAt(100, 60), IsColor(Color(0, 1, 0))) << "the middle";
  EXPECT_THAT(PixelAt(100, 40), IsColor(Color(0, 0, 0))) << "the lower half is not uncovered yet";
  panel->SetFillAmount(1);
  m_driver.Run(1);
  EXPECT_THAT(PixelAt(24, 14), IsColor(Color(1, 0, 0))) << "the bottom corner, whole";
  EXPECT_THAT(PixelAt(100, 40), IsColor(Color(0, 1, 0)));
}
