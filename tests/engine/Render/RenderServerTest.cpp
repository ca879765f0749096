#include "engine/Render/RenderServer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Sprite.h"
#include "engine/Render/TextureCache.h"
#include "engine/Text/TextBlock.h"

namespace Engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

bool Near(Color a, Color b, float tolerance = 0.04f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f, %.2f)", c.r, c.g, c.b, c.a);
  return buffer;
}

std::string OutputPath(const std::string& name) {
  // Next to the built program, in the build folder, wherever the tests run from.
  std::filesystem::path dir = std::filesystem::path(JUROS_BINARY).parent_path() / "render-output";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

class RenderServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.OpenHeadless(kWidth, kHeight);
    CameraView camera;
    camera.position = {0, 0};
    camera.orthographicSize = 5;  // 24 pixels per unit on a 240 pixel high picture
    camera.background = Color(0, 0, 0, 1);
    server.SetCamera(camera);
  }

  // A 4x2 picture: left half red, right half blue.
  std::shared_ptr<Texture> TwoColourTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect left{0, 0, 2, 2};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    auto texture = std::make_shared<Texture>(s, "two-colour");
    texture->SetSmooth(false);
    return texture;
  }

  Color At(int x, int y) { return server.ReadPixel(x, y); }
  // True when some pixel of the rectangle differs from the background.
  int CountNonBackground(int x0, int y0, int x1, int y1, Color background) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!Near(At(x, y), background, 0.1f)) ++n;
      }
    }
    return n;
  }

  RenderServer server;
};

TEST_F(RenderServerTest, ScreenshotSceneShowsGridSpriteLabelAndFill) {
  // A 3x3 grid of coloured cells of one world unit each in the top-left corner:
  // cell (row, col) covers pixels x 4 + 24 col .. 28 + 24 col, y 24 row .. 24 row + 24.
  const Color cells[3] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      WorldDrawItem cell =
          WorldDrawItem::ForRectangle({-6.0f + col, 4.5f - row}, {1, 1}, cells[(row + col) % 3]);
      server.Submit(cell);
    }
  }
  // The two-colour sprite, 4 pixels per unit: 1 x 0.5 world units, scaled by 3.
  auto sprite =
      std::make_shared<Sprite>(TwoColourTexture(), Rect(0, 0, 4, 2), Vector2{0.5f, 0.5f}, 4.0f);
  WorldDrawItem ball = WorldDrawItem::ForSprite(sprite.get(), {3, 2}, 5);
  ball.scale = {3, 3};
  server.Submit(ball);

  // A rich-text label with a bold word and accents.
  TextBlock label;
  label.SetFontSize(20);
  label.SetColor(Color(1, 1, 0));
  label.SetText("<b>Dívida</b> ação");
  const Rect labelRect(10, 130, 300, 40);
  server.Submit(UIDrawItem::Text(labelRect, &label, 1));

  // A half-filled green bar.
  const Rect bar(10, 190, 200, 30);
  server.Submit(UIDrawItem::Filled(bar, nullptr, Color(0, 1, 0), FillMethod::Horizontal,
                                   FillOrigin::Left, 0.5f, 0));
  server.Render();
  std::string path = OutputPath("scene.png");
  server.SaveScreenshot(path);

  // Grid: colour index (row + col) % 3 per cell, background outside.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Color c = At(16 + 24 * col, 12 + 24 * row);
      EXPECT_TRUE(Near(c, cells[(row + col) % 3])) << row << "," << col << " " << Describe(c);
    }
  }
  EXPECT_TRUE(Near(At(2, 12), Color(0, 0, 0)));
  EXPECT_TRUE(Near(At(80, 12), Color(0, 0, 0)));
  // Sprite centred at world (3, 2) = pixel (232, 72), 72 x 36 pixels: red left, blue right.
  EXPECT_TRUE(Near(At(215, 72), Color(1, 0, 0))) << Describe(At(215, 72));
  EXPECT_TRUE(Near(At(250, 72), Color(0, 0, 1))) << Describe(At(250, 72));
  EXPECT_TRUE(Near(At(232, 100), Color(0, 0, 0)));
  // Bar: the filled half has the image colour, the other half does not.
  EXPECT_TRUE(Near(At(60, 205), Color(0, 1, 0))) << Describe(At(60, 205));
  EXPECT_TRUE(Near(At(105, 205), Color(0, 1, 0)));
  EXPECT_TRUE(Near(At(115, 205), Color(0, 0, 0))) << Describe(At(115, 205));
  EXPECT_TRUE(Near(At(200, 205), Color(0, 0, 0)));
  // Label: text pixels exist inside its rect and are yellow-ish; none below it.
  EXPECT_GT(CountNonBackground(10, 130, 310, 170, Color(0, 0, 0)), 100);
  bool yellow = false;
  for (int x = 10; x < 200 && !yellow; ++x) {
    for (int y = 130; y < 160 && !yellow; ++y) yellow = Near(At(x, y), Color(1, 1, 0), 0.05f);
  }
  EXPECT_TRUE(yellow);
  EXPECT_EQ(CountNonBackground(10, 172, 310, 188, Color(0, 0, 0)), 0);

  // The file is a readable PNG of the picture's size.
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, kWidth);
  EXPECT_EQ(png->h, kHeight);
  SDL_FreeSurface(png);
}

TEST_F(RenderServerTest, BoldRunIsDrawnWiderThanRegular) {
  TextBlock regular, bold;
  regular.SetFontSize(24);
  bold.SetFontSize(24);
  regular.SetText("Contratos");
  bold.SetText("<b>Contratos</b>");
  server.Submit(UIDrawItem::Text(Rect(0, 20, 320, 40), &regular));
  server.Submit(UIDrawItem::Text(Rect(0, 120, 320, 40), &bold));
  server.Render();
  auto inkWidth = [&](int y0, int y1) {
    int left = kWidth, right = -1;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!Near(At(x, y), Color(0, 0, 0), 0.2f)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return right - left;
  };
  int r = inkWidth(20, 60);
  int b = inkWidth(120, 160);
  EXPECT_GT(r, 50);
  EXPECT_GT(b, r + 5);
}

TEST_F(RenderServerTest, FillMethodsAndOrigins) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    int filledX, filledY;  // offsets into a 100x100 rect at (100, 70)
    int emptyX, emptyY;
  };
  const Case cases[] = {
      {"left", FillMethod::Horizontal, FillOrigin::Left, 0.3f, 10, 50, 50, 50},
      {"right", FillMethod::Horizontal, FillOrigin::Right, 0.3f, 90, 50, 50, 50},
      {"bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.3f, 50, 90, 50, 50},
      {"top", FillMethod::Vertical, FillOrigin::Top, 0.3f, 50, 10, 50, 50},
      // Clockwise from the top edge a quarter covers the upper right.
      {"radial top", FillMethod::Radial360, FillOrigin::RadialTop, 0.25f, 75, 25, 25, 25},
      {"radial bottom", FillMethod::Radial360, FillOrigin::RadialBottom, 0.5f, 25, 50, 75, 50},
      {"clamped over one", FillMethod::Horizontal, FillOrigin::Left, 7.0f, 95, 50, -1, -1},
  };
  for (const Case& c : cases) {
    server.Submit(UIDrawItem::Filled(Rect(100, 70, 100, 100), nullptr, Color(1, 1, 1), c.method,
                                     c.origin, c.amount));
    server.Render();
    EXPECT_TRUE(Near(At(100 + c.filledX, 70 + c.filledY), Color(1, 1, 1))) << c.name;
    if (c.emptyX >= 0) {
      EXPECT_TRUE(Near(At(100 + c.emptyX + 1, 70 + c.emptyY), Color(0, 0, 0))) << c.name;
    }
  }
  // Counter-clockwise from the top a quarter covers the upper left instead.
  UIDrawItem ccw = UIDrawItem::Filled(Rect(100, 70, 100, 100), nullptr, Color(1, 1, 1),
                                      FillMethod::Radial360, FillOrigin::RadialTop, 0.25f);
  ccw.clockwise = false;
  server.Submit(ccw);
  server.Render();
  EXPECT_TRUE(Near(At(125, 95), Color(1, 1, 1)));
  EXPECT_TRUE(Near(At(175, 95), Color(0, 0, 0)));
  // Zero fill draws nothing.
  server.Submit(UIDrawItem::Filled(Rect(100, 70, 100, 100), nullptr, Color(1, 1, 1),
                                   FillMethod::Horizontal, FillOrigin::Left, 0));
  server.Render();
  EXPECT_EQ(CountNonBackground(100, 70, 200, 170, Color(0, 0, 0)), 0);
}

TEST_F(RenderServerTest, FilledSpriteShowsTheMatchingPartOfThePicture) {
  auto sprite = Sprite::Whole(TwoColourTexture(), 100);
  // Half filled from the left shows only the red half of the picture.
  server.Submit(UIDrawItem::Filled(Rect(0, 0, 200, 100), sprite.get(), Color::White(),
                                   FillMethod::Horizontal, FillOrigin::Left, 0.5f));
  server.Render();
  EXPECT_TRUE(Near(At(50, 50), Color(1, 0, 0))) << Describe(At(50, 50));
  EXPECT_TRUE(Near(At(150, 50), Color(0, 0, 0))) << Describe(At(150, 50));
  // From the right: the blue half, in place.
  server.Submit(UIDrawItem::Filled(Rect(0, 0, 200, 100), sprite.get(), Color::White(),
                                   FillMethod::Horizontal, FillOrigin::Right, 0.5f));
  server.Render();
  EXPECT_TRUE(Near(At(150, 50), Color(0, 0, 1))) << Describe(At(150, 50));
  EXPECT_TRUE(Near(At(50, 50), Color(0, 0, 0)));
  // The tint multiplies the picture.
  server.Submit(UIDrawItem::Image(Rect(0, 0, 200, 100), sprite.get(), Color(0.5f, 1, 1)));
  server.Render();
  EXPECT_TRUE(Near(At(50, 50), Color(0.5f, 0, 0))) << Describe(At(50, 50));
}

TEST_F(RenderServerTest, WorldItemsSortByLayerThenOrderThenSubmission) {
  struct Case {
    int layerA, orderA, layerB, orderB;
    bool bOnTop;
  };
  const Case cases[] = {{0, 0, 0, 0, true},
                        {0, 5, 0, 1, false},
                        {0, 1, 0, 5, true},
                        {1, 0, 0, 9, false},
                        {0, 9, 1, 0, true}};
  for (const Case& c : cases) {
    WorldDrawItem a = WorldDrawItem::ForRectangle({0, 0}, {2, 2}, Color(1, 0, 0));
    a.sortingLayer = c.layerA;
    a.sortingOrder = c.orderA;
    WorldDrawItem b = WorldDrawItem::ForRectangle({0, 0}, {2, 2}, Color(0, 0, 1));
    b.sortingLayer = c.layerB;
    b.sortingOrder = c.orderB;
    server.Submit(a);
    server.Submit(b);
    server.Render();
    EXPECT_TRUE(Near(At(160, 120), c.bOnTop ? Color(0, 0, 1) : Color(1, 0, 0)))
        << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB;
  }
  // UI draws above the world whatever the orders, and among itself by order.
  WorldDrawItem world = WorldDrawItem::ForRectangle({0, 0}, {2, 2}, Color(1, 0, 0), 1000);
  server.Submit(UIDrawItem::Image(Rect(150, 110, 20, 20), nullptr, Color(0, 1, 0), 2));
  server.Submit(UIDrawItem::Image(Rect(150, 110, 20, 20), nullptr, Color(0, 0, 1), -5));
  server.Submit(world);
  server.Render();
  EXPECT_TRUE(Near(At(160, 120), Color(0, 1, 0)));
}

// A window draws with SDL's software renderer only when the accelerated one is
// GL on a software rasteriser.
TEST(RenderServerWindowTest, SoftwareRendererOnlyInPlaceOfASoftwareRasteriser) {
  struct Case {
    const char* renderer;
    const char* gl;
    bool software;
  };
  const Case cases[] = {
      {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"opengles2", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"opengl", "softpipe", true},
      {"opengl", "Software Rasterizer", true},
      {"opengl", "Mesa X11 swrast", true},
      {"opengles2",
       "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"opengl", "NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
      {"opengl", "", false},  // the driver did not say
      {"direct3d11", "", false},
      {"metal", "", false},
      {"software", "llvmpipe", false},  // already SDL's own
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderServer::PrefersSoftwareRenderer(c.renderer, c.gl), c.software)
        << c.renderer << " / " << c.gl;
}

TEST(RenderServerWindowTest, AnXServerGivesGlAGpuOnlyThroughDriExtensions) {
  struct Case {
    std::vector<std::string> extensions;
    bool gpu;
  };
  const std::vector<std::string> xvfb = {"BIG-REQUESTS", "Composite",       "GLX",
                                         "MIT-SHM",      "Present",         "RANDR",
                                         "RENDER",       "XInputExtension", "XVideo"};
  auto with = [&](const char* extra) {
    std::vector<std::string> list = xvfb;
    list.push_back(extra);
    return list;
  };
  const Case cases[] = {
      {xvfb, false},  // Xvfb, or a display over the network: GLX in software
      {with("DRI3"), true}, {with("DRI2"), true}, {with("NV-GLX"), true}, {{}, false},
  };
  for (const Case& c : cases) {
    auto has = [&](const char* name) {
      return std::find(c.extensions.begin(), c.extensions.end(), name) != c.extensions.end();
    };
    EXPECT_EQ(RenderServer::XServerMayHaveGpuGl(has), c.gpu) << c.extensions.size();
  }
}

TEST(RenderServerSortTest, SortPutsItemsInDrawingOrderWithoutAnOutput) {
  RenderServer server;
  struct Item {
    int layer, order;
  };
  // Submitted in this order; expected drawing order by index below.
  const Item world[] = {{1, 0}, {0, 5}, {0, -2}, {1, -9}, {0, 5}, {-1, 30}};
  for (const Item& w : world) {
    WorldDrawItem item = WorldDrawItem::ForRectangle({0, 0}, {1, 1}, Color::White(), w.order);
    item.sortingLayer = w.layer;
    server.Submit(item);
  }
  server.Submit(UIDrawItem::Image(Rect(0, 0, 1, 1), nullptr, Color::White(), 3));
  server.Submit(UIDrawItem::Image(Rect(0, 0, 1, 1), nullptr, Color::White(), -1));
  server.Submit(UIDrawItem::Image(Rect(0, 0, 1, 1), nullptr, Color::White(), 3));
  server.Sort();
  // Sequences count world and screen submissions together: world 0..5, screen 6..8.
  const std::uint32_t worldOrder[] = {5, 2, 1, 4, 3, 0};
  ASSERT_EQ(server.WorldItemCount(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(server.WorldItems()[i].sequence, worldOrder[i]) << "place " << i;
  const std::uint32_t uiOrder[] = {7, 6, 8};
  ASSERT_EQ(server.UIItemCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(server.UIItems()[i].sequence, uiOrder[i]) << "place " << i;
  server.Render();  // no output: the lists are emptied
  EXPECT_EQ(server.WorldItemCount(), 0u);
  EXPECT_EQ(server.UIItemCount(), 0u);
}

TEST_F(RenderServerTest, CameraMovesScalesAndCullsTheWorld) {
  CameraView camera = server.Camera();
  camera.position = {10, 0};
  camera.orthographicSize = 2.5f;  // 48 pixels per unit
  server.SetCamera(camera);
  server.Submit(WorldDrawItem::ForRectangle({10, 0}, {1, 1}, Color(1, 0, 0)));
  server.Submit(WorldDrawItem::ForRectangle({11, 1}, {1, 1}, Color(0, 1, 0)));
  server.Submit(WorldDrawItem::ForRectangle({0, 0}, {1, 1}, Color(0, 0, 1)));  // far outside
  server.Render();
  EXPECT_TRUE(Near(At(160, 120), Color(1, 0, 0)));
  EXPECT_TRUE(Near(At(160 + 48, 120 - 48), Color(0, 1, 0)));
  EXPECT_TRUE(Near(At(160 + 30, 120), Color(0, 0, 0)));  // 0.5 units off = 24 px: background
  EXPECT_EQ(server.LastFrameStats().worldDrawn, 2);
  EXPECT_EQ(server.LastFrameStats().worldCulled, 1);
  EXPECT_EQ(server.WorldToPixel({11, 1}), Vector2(208, 72));
  EXPECT_EQ(server.PixelToWorld({208, 72}), Vector2(11, 1));
  // Background colour fills the picture.
  camera.background = Color(0, 0, 1);
  server.SetCamera(camera);
  server.Render();
  EXPECT_TRUE(Near(At(3, 3), Color(0, 0, 1)));
}

TEST_F(RenderServerTest, FlipsRotationAndNegativeScaleMirrorTheSprite) {
  auto sprite =
      std::make_shared<Sprite>(TwoColourTexture(), Rect(0, 0, 4, 2), Vector2{0.5f, 0.5f}, 1.0f);
  // 4 x 2 world units = 96 x 48 pixels centred.
  struct Case {
    const char* name;
    bool flipX;
    float scaleX;
    float rotation;
    int redX, redY;
  };
  const Case cases[] = {
      {"plain", false, 1, 0, 130, 120},           {"flip x", true, 1, 0, 190, 120},
      {"negative scale", false, -1, 0, 190, 120}, {"both cancel", true, -1, 0, 130, 120},
      {"half turn", false, 1, 180, 190, 120},     {"quarter turn", false, 1, 90, 160, 150},
  };
  for (const Case& c : cases) {
    WorldDrawItem item = WorldDrawItem::ForSprite(sprite.get(), {0, 0});
    item.flipX = c.flipX;
    item.scale = {c.scaleX, 1};
    item.rotation = c.rotation;
    server.Submit(item);
    server.Render();
    EXPECT_TRUE(Near(At(c.redX, c.redY), Color(1, 0, 0)))
        << c.name << " " << Describe(At(c.redX, c.redY));
  }
  // A pivot at the left edge: the sprite extends to the right of its position.
  auto leftPivot =
      std::make_shared<Sprite>(TwoColourTexture(), Rect(0, 0, 4, 2), Vector2{0, 0.5f}, 1.0f);
  server.Submit(WorldDrawItem::ForSprite(leftPivot.get(), {0, 0}));
  server.Render();
  EXPECT_TRUE(Near(At(170, 120), Color(1, 0, 0)));
  EXPECT_TRUE(Near(At(240, 120), Color(0, 0, 1)));
  EXPECT_TRUE(Near(At(150, 120), Color(0, 0, 0)));
}

TEST_F(RenderServerTest, OverlayDarkensAroundItsHoles) {
  server.Submit(UIDrawItem::Image(Rect(0, 0, kWidth, kHeight), nullptr, Color(1, 1, 1), 0));
  OverlayHole holes[2];
  holes[0].rect = Rect(20, 20, 60, 40);
  holes[1].rect = Rect(200, 100, 80, 80);
  holes[1].ellipse = true;
  server.Submit(
      UIDrawItem::Overlay(Rect(0, 0, kWidth, kHeight), Color(0, 0, 0, 0.75f), holes, 2, 1));
  server.Render();
  Color dark(0.25f, 0.25f, 0.25f);
  EXPECT_TRUE(Near(At(5, 5), dark)) << Describe(At(5, 5));
  EXPECT_TRUE(Near(At(50, 40), Color(1, 1, 1))) << Describe(At(50, 40));
  EXPECT_TRUE(Near(At(100, 40), dark));
  EXPECT_TRUE(Near(At(240, 140), Color(1, 1, 1)));
  // The ellipse's corner stays dark, its edge midpoints are open.
  EXPECT_TRUE(Near(At(203, 103), dark)) << Describe(At(203, 103));
  EXPECT_TRUE(Near(At(203, 140), Color(1, 1, 1)));
  EXPECT_TRUE(Near(At(240, 102), Color(1, 1, 1)));
}

TEST_F(RenderServerTest, SlicedImageKeepsItsBorders) {
  // 6x6 picture: a 2-pixel red frame around blue.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect inner{2, 2, 2, 2};
  SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  auto texture = std::make_shared<Texture>(s, "frame");
  texture->SetSmooth(false);
  Sprite frame(texture, Rect(0, 0, 6, 6), {0.5f, 0.5f}, 100, SpriteBorder{2, 2, 2, 2});
  UIDrawItem item = UIDrawItem::Image(Rect(40, 40, 200, 100), &frame);
  item.imageType = ImageType::Sliced;
  item.borderScale = 4;  // 8 pixel frame
  server.Submit(item);
  server.Render();
  EXPECT_TRUE(Near(At(43, 90), Color(1, 0, 0)));   // left border
  EXPECT_TRUE(Near(At(236, 90), Color(1, 0, 0)));  // right border
  EXPECT_TRUE(Near(At(140, 43), Color(1, 0, 0)));  // top border
  EXPECT_TRUE(Near(At(52, 90), Color(0, 0, 1)));   // just inside: stretched centre
  EXPECT_TRUE(Near(At(140, 90), Color(0, 0, 1)));
  // Simple stretches the whole picture instead: 2/6 of the width is border.
  item.imageType = ImageType::Simple;
  server.Submit(item);
  server.Render();
  EXPECT_TRUE(Near(At(52, 90), Color(1, 0, 0)));
}

// A panel drawn on two frames running is kept in a texture of its own and
// copied out from then on, tinted at the copy: it looks as it does drawn piece
// by piece (a rounding step of the blend at most), wherever it stands between
// pixels, clipped or not. (The positions here are exact binary fractions: with
// others, drawing piece by piece can leave a one-pixel seam between pieces
// where the float edges round apart, which the kept panel does not have.) A new size or fraction of
// a pixel draws a new one; one not drawn for a second is let go.
TEST_F(RenderServerTest, SlicedPanelIsKeptAndLooksAsDrawnPieceByPiece) {
  // 12x12 picture, smooth, with see-through rounded corners and a soft edge.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      int edge = std::min(std::min(x, 11 - x), std::min(y, 11 - y));
      Uint8 alpha = static_cast<Uint8>(edge == 0 ? 60 : edge == 1 ? 180 : 255);
      if ((x < 2 || x > 9) && (y < 2 || y > 9)) alpha = 0;
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(
          s->format, static_cast<Uint8>(20 * x), 200, static_cast<Uint8>(20 * y), alpha);
    }
  }
  auto texture = std::make_shared<Texture>(s, "panel");
  Sprite panel(texture, Rect(0, 0, 12, 12), {0.5f, 0.5f}, 100, SpriteBorder{4, 4, 4, 4});
  auto item = [&](Rect rect, Color color) {
    UIDrawItem i = UIDrawItem::Image(rect, &panel, color);
    i.imageType = ImageType::Sliced;
    i.borderScale = 2.5f;
    return i;
  };
  // The largest difference of a channel between this server's picture and one
  // drawn piece by piece by a server that never saw the panel before.
  auto draw = [](RenderServer& to, const UIDrawItem& drawn) {
    to.Submit(UIDrawItem::Image(Rect(0, 0, kWidth, kHeight), nullptr, Color(0.3f, 0.2f, 0.1f)));
    to.Submit(drawn);
    to.Render();
  };
  auto worstDifference = [&](const UIDrawItem& drawn) {
    RenderServer direct;
    direct.OpenHeadless(kWidth, kHeight);
    direct.SetCamera(server.Camera());
    draw(direct, drawn);
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Color a = At(x, y), b = direct.ReadPixel(x, y);
        for (float d : {a.r - b.r, a.g - b.g, a.b - b.b})
          worst = std::max(worst, static_cast<int>(std::lround(std::fabs(d) * 255)));
      }
    }
    return worst;
  };
  auto frame = [&](const UIDrawItem& drawn) { draw(server, drawn); };

  UIDrawItem first = item(Rect(40.25f, 30.5f, 150.5f, 80.25f), Color(0.5f, 0.8f, 1, 0.7f));
  frame(first);
  EXPECT_EQ(server.PanelDraws(), 0) << "seen once: drawn piece by piece";
  EXPECT_EQ(worstDifference(first), 0);
  frame(first);
  EXPECT_EQ(server.PanelDraws(), 1);
  EXPECT_LE(worstDifference(first), 2);

  struct Case {
    const char* what;
    UIDrawItem drawn;
    int draws;  // panels drawn into textures after two frames of it
    // Clipped pieces drawn one by one are sampled from a source rectangle cut
    // in proportion (a slightly different scale); the kept panel is cut whole.
    int tolerance = 2;
  };
  UIDrawItem clipped = first;
  clipped.clip = true;
  clipped.clipRect = Rect(60, 20, 70.5f, 60);
  const Case cases[] = {
      {"another tint", item(first.rect, Color(1, 0.4f, 0.4f, 1)), 1},
      {"a whole pixel further", item(Rect(43.25f, 28.5f, 150.5f, 80.25f), first.color), 1},
      {"clipped", clipped, 1, 8},
      {"another fraction of a pixel", item(Rect(40.75f, 30.25f, 150.5f, 80.25f), first.color), 2},
      {"another size", item(Rect(40.25f, 30.5f, 90, 100.5f), first.color), 3},
  };
  for (const Case& c : cases) {
    frame(c.drawn);
    frame(c.drawn);
    EXPECT_EQ(server.PanelDraws(), c.draws) << c.what;
    EXPECT_LE(worstDifference(c.drawn), c.tolerance) << c.what;
  }
  EXPECT_GT(server.KeptPanels(), 0u);
  for (int i = 0; i < 61; ++i) server.Render();
  EXPECT_EQ(server.KeptPanels(), 0u) << "panels not drawn for a second are let go";
}

TEST_F(RenderServerTest, ClipRectCutsItems) {
  UIDrawItem item = UIDrawItem::Image(Rect(0, 0, 200, 200), nullptr, Color(1, 1, 1));
  item.clip = true;
  item.clipRect = Rect(50, 50, 50, 50);
  server.Submit(item);
  server.Submit(UIDrawItem::Image(Rect(0, 0, 20, 20), nullptr, Color(0, 1, 0)));  // unclipped after
  server.Render();
  server.SaveScreenshot(OutputPath("clip.png"));
  EXPECT_TRUE(Near(At(75, 75), Color(1, 1, 1)));
  EXPECT_TRUE(Near(At(40, 75), Color(0, 0, 0)));
  EXPECT_TRUE(Near(At(110, 110), Color(0, 0, 0)));
  EXPECT_TRUE(Near(At(10, 10), Color(0, 1, 0)));
}

TEST_F(RenderServerTest, TextAlignsVerticallyInItsRect) {
  TextBlock block;
  block.SetFontSize(20);
  block.SetText("Olá");
  block.SetVerticalAlignment(VerticalAlignment::Bottom);
  server.Submit(UIDrawItem::Text(Rect(0, 0, 320, 240), &block));
  server.Render();
  EXPECT_EQ(CountNonBackground(0, 0, 320, 200, Color(0, 0, 0)), 0);
  EXPECT_GT(CountNonBackground(0, 210, 320, 240, Color(0, 0, 0)), 20);
}

TEST_F(RenderServerTest, WorldTextIsDrawnAtItsPosition) {
  TextBlock block;
  block.SetFontSize(40);
  block.SetText("5,00");
  WorldDrawItem item;
  item.kind = WorldDrawItem::Kind::Text;
  item.text = &block;
  item.position = {3, -3};  // pixel (232, 192)
  item.unitsPerPixel = 0.02f;
  server.Submit(item);
  server.Render();
  server.SaveScreenshot(OutputPath("world-text.png"));
  EXPECT_GT(CountNonBackground(200, 175, 265, 210, Color(0, 0, 0)), 20);
  EXPECT_EQ(CountNonBackground(0, 0, 320, 160, Color(0, 0, 0)), 0);
}

TEST_F(RenderServerTest, ListsKeepTheirStorageAfterWarmUp) {
  TextBlock block;
  block.SetText("Dia: 3");
  auto frame = [&] {
    for (int i = 0; i < 5000; ++i) {
      server.Submit(WorldDrawItem::ForRectangle({(i % 10) - 5.0f, (i / 10 % 10) - 5.0f}, {1, 1},
                                                Color(1, 0, 0), i % 7));
    }
    for (int i = 0; i < 1500; ++i)
      server.Submit(UIDrawItem::Image(Rect(i % 300, 0, 4, 4), nullptr));
    server.Submit(UIDrawItem::Text(Rect(0, 0, 100, 30), &block));
    server.Render();
  };
  frame();
  std::size_t world = server.WorldCapacity();
  std::size_t ui = server.UICapacity();
  int layouts = block.LayoutCount();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(server.WorldCapacity(), world);
  EXPECT_EQ(server.UICapacity(), ui);
  EXPECT_EQ(server.WorldItemCount(), 0u);
  EXPECT_EQ(block.LayoutCount(), layouts);
}

TEST(RenderServerNoOutput, RenderWithoutOutputOnlyEmptiesTheLists) {
  RenderServer server;
  EXPECT_FALSE(server.IsOpen());
  server.Submit(WorldDrawItem::ForRectangle({0, 0}, {1, 1}, Color(1, 0, 0)));
  server.Render();
  EXPECT_EQ(server.WorldItemCount(), 0u);
  EXPECT_EQ(server.Width(), 0);
  EXPECT_THROW(server.SaveScreenshot("/tmp/x.png"), std::runtime_error);
  EXPECT_THROW(server.ReadPixel(0, 0), std::logic_error);
  EXPECT_THROW(server.OpenHeadless(0, 10), std::invalid_argument);
}

TEST(RenderServerNoOutput, ReopeningReuploadsTextures) {
  RenderServer server;
  auto texture = Texture::Solid(2, 2, 0, 255, 0, 255, "green");
  Sprite sprite(std::shared_ptr<Texture>(std::move(texture)), Rect(0, 0, 2, 2), {0.5f, 0.5f}, 2);
  for (int size : {64, 32}) {
    server.OpenHeadless(size, size);
    CameraView camera;
    camera.orthographicSize = 1;  // the 1-unit sprite covers the middle half
    camera.background = Color(0, 0, 0);
    server.SetCamera(camera);
    server.Submit(WorldDrawItem::ForSprite(&sprite, {0, 0}));
    server.Render();
    EXPECT_TRUE(Near(server.ReadPixel(size / 2, size / 2), Color(0, 1, 0))) << size;
  }
  EXPECT_THROW(server.ReadPixel(32, 0), std::out_of_range);
  server.Close();
  // Closing released the renderer copy; drawing again after reopening works.
  server.OpenHeadless(16, 16);
  server.Submit(WorldDrawItem::ForSprite(&sprite, {0, 0}));
  server.Render();
  EXPECT_TRUE(Near(server.ReadPixel(8, 8), Color(0, 1, 0)));
}

TEST(TextureCache, LoadsEachFileOnceAndReportsMissingFiles) {
  std::string dir = OutputPath("");
  // Write a small PNG and an SVG to load back.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 5, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir + "/cell.png").c_str()), 0);
  SDL_FreeSurface(s);
  {
    std::FILE* f = std::fopen((dir + "/disc.svg").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
        "<rect width=\"40\" height=\"20\" fill=\"#00ff00\"/></svg>",
        f);
    std::fclose(f);
  }
  TextureCache cache;
  cache.SetRoot(dir);
  auto a = cache.Load("cell.png");
  auto b = cache.Load("cell.png");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->Width(), 3);
  EXPECT_EQ(a->Height(), 5);
  EXPECT_EQ(cache.Count(), 1);
  auto sprite = cache.LoadSprite("cell.png", 50);
  EXPECT_EQ(sprite.get(), cache.LoadSprite("cell.png", 50).get());
  EXPECT_EQ(sprite->GetTexture(), a.get());
  EXPECT_FLOAT_EQ(sprite->Size().x, 3.0f / 50);
  EXPECT_EQ(cache.Count(), 1);

  auto svg = cache.Load("disc.svg");
  EXPECT_EQ(svg->Width(), 40);
  EXPECT_EQ(svg->Height(), 20);

  try {
    cache.Load("missing.png");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.png"), std::string::npos);
  }
  EXPECT_FALSE(cache.Contains("missing.png"));
  cache.Unload("cell.png");
  EXPECT_FALSE(cache.Contains("cell.png"));
  EXPECT_EQ(a->Width(), 3);  // still held here
  EXPECT_THROW(cache.Load(""), std::invalid_argument);
}

TEST(Sprite, RejectsBadRectsAndScales) {
  std::shared_ptr<Texture> texture = Texture::Solid(8, 8, 255, 255, 255, 255, "t");
  EXPECT_THROW(Sprite(nullptr, Rect(0, 0, 1, 1)), std::invalid_argument);
  EXPECT_THROW(Sprite(texture, Rect(4, 4, 8, 8)), std::invalid_argument);
  EXPECT_THROW(Sprite(texture, Rect(0, 0, 0, 8)), std::invalid_argument);
  EXPECT_THROW(Sprite(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 0), std::invalid_argument);
  Sprite ok(texture, Rect(4, 0, 4, 8), {0.5f, 0.5f}, 4);
  EXPECT_EQ(ok.Size(), Vector2(1, 2));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// The game's own kinds of text, drawn together; the picture is kept for a look.
TEST(RenderServerTexts, GameTextsLayOutAsWritten) {
  RenderServer server;
  server.OpenHeadless(480, 360);
  CameraView camera;
  camera.background = Color(0.1f, 0.1f, 0.15f);
  server.SetCamera(camera);

  TextBlock title, formula, bncc, console, paragraph;
  title.SetFontSize(26);
  title.SetText("Fase 3 - <size=70%>Dívida inicial: $ 100,00</size>");
  formula.SetFontSize(22);
  formula.SetText("Fórmula:\n <align=\"center\"><b>M = C*(1 + i)<sup>t<sup></b></align>");
  bncc.SetFontSize(18);
  bncc.SetText(
      "<b>EF07MA02</b> <font-weight=200>- Resolver e elaborar problemas que envolvam "
      "porcentagens, como os que lidam com acréscimos e decréscimos simples.</font-weight>");
  console.SetFontSize(14);
  console.SetWrap(false);
  console.SetText(
      "<color=#00FFFF>> help</color>\n<color=#FFFFFF>> Comandos disponíveis</color>\n"
      "<color=#FF0000>> Erro: comando desconhecido</color>\n<color=#FFA600>> Aviso</color>\n");
  paragraph.SetFontSize(16);
  paragraph.SetAlignment(TextAlignment::Right);
  paragraph.SetText(
      "Você conseguiu completar em 12 dias e acumulou $ 150,00 em contratos. Que demais!");

  const Rect formulaRect(10, 50, 460, 60);
  server.Submit(UIDrawItem::Text(Rect(10, 10, 460, 34), &title));
  server.Submit(UIDrawItem::Image(formulaRect, nullptr, Color(1, 1, 1, 0.1f)));
  server.Submit(UIDrawItem::Text(formulaRect, &formula, 1));
  server.Submit(UIDrawItem::Text(Rect(10, 120, 460, 70), &bncc));
  server.Submit(UIDrawItem::Text(Rect(10, 200, 300, 80), &console));
  server.Submit(UIDrawItem::Text(Rect(240, 285, 230, 70), &paragraph));
  UIDrawItem radial = UIDrawItem::Filled(Rect(340, 200, 70, 70), nullptr, Color(1, 0.65f, 0),
                                         FillMethod::Radial360, FillOrigin::RadialTop, 0.7f);
  server.Submit(radial);
  server.Render();
  server.SaveScreenshot(OutputPath("texts.png"));

  // The formula's second line is centred in its rect.
  int left = 480, right = -1;
  const int y0 = 50 + static_cast<int>(formula.Layout(460).Lines()[0].height) + 2;
  for (int y = y0; y < 110; ++y) {
    for (int x = 10; x < 470; ++x) {
      Color c = server.ReadPixel(x, y);
      if (c.r > 0.5f && c.g > 0.5f && c.b > 0.5f) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GT(right, left);
  EXPECT_NEAR((left + right) / 2.0f, 240.0f, 6.0f);
  // The BNCC text wraps inside its box.
  EXPECT_GE(bncc.Layout(460).Lines().size(), 2u);
  for (const LayoutLine& line : bncc.Layout(460).Lines()) EXPECT_LE(line.width, 460.5f);
  // Console lines keep their colours: a red pixel on the third line.
  bool red = false;
  const TextLayout& lines = console.Layout(300);
  int top = 200 + static_cast<int>(lines.Lines()[2].top);
  for (int y = top; y < top + static_cast<int>(lines.Lines()[2].height) && !red; ++y) {
    for (int x = 10; x < 300 && !red; ++x) {
      Color c = server.ReadPixel(x, y);
      red = c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
    }
  }
  EXPECT_TRUE(red);
  // Right-aligned paragraph lines end at the right edge.
  for (const PlacedRun& run : paragraph.Layout(230).Runs()) {
    const LayoutLine& line = paragraph.Layout(230).Lines()[run.line];
    EXPECT_LE(run.x + run.width, 230.5f);
    EXPECT_GE(run.x, 230 - line.width - 0.5f);
  }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Tests run with SDL's dummy video driver, which makes windows without a display.
TEST(RenderServerWindow, WindowDrawsAndWritesTheNextFrameAsPng) {
  RenderServer server;
  try {
    server.OpenWindow("Juros", 160, 120, false);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "no video driver for windows here: " << e.what();
  }
  EXPECT_TRUE(server.IsOpen());
  EXPECT_FALSE(server.IsHeadless());
  EXPECT_NE(server.Window(), nullptr);
  EXPECT_EQ(server.Width(), 160);
  EXPECT_EQ(server.Height(), 120);
  EXPECT_THROW(server.ReadPixel(0, 0), std::logic_error);

  CameraView camera;
  camera.background = Color(0, 0, 1);
  server.SetCamera(camera);
  std::string path = OutputPath("window.png");
  std::filesystem::remove(path);
  server.SaveScreenshot(path);
  EXPECT_FALSE(std::filesystem::exists(path));  // written with the next frame
  server.Submit(UIDrawItem::Image(Rect(0, 0, 80, 120), nullptr, Color(1, 0, 0)));
  server.Render();
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 160);
  auto pixel = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
  };
  EXPECT_TRUE(Near(pixel(40, 60), Color(1, 0, 0))) << Describe(pixel(40, 60));
  EXPECT_TRUE(Near(pixel(120, 60), Color(0, 0, 1))) << Describe(pixel(120, 60));
  SDL_FreeSurface(rgba);

  // The window follows a resize.
  SDL_SetWindowSize(server.Window(), 200, 100);
  server.Render();
  EXPECT_EQ(server.Width(), 200);
  EXPECT_EQ(server.Height(), 100);
  server.Close();
  EXPECT_FALSE(server.IsOpen());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(RenderServerPixels, ChangedPixelsAreUploadedAgainAfterMarkDirty) {
  RenderServer server;
  server.OpenHeadless(40, 40);
  auto texture = std::shared_ptr<Texture>(Texture::Solid(4, 4, 255, 0, 0, 255, "canvas"));
  Sprite sprite(texture, Rect(0, 0, 4, 4));
  // At its own size (the renderer's copy) and scaled (a copy made at that size).
  auto draw = [&](float side) {
    server.Submit(UIDrawItem::Image(Rect(0, 0, side, side), &sprite));
    server.Render();
    return server.ReadPixel(2, 2);
  };
  EXPECT_TRUE(Near(draw(4), Color(1, 0, 0)));
  EXPECT_TRUE(Near(draw(40), Color(1, 0, 0)));
  EXPECT_TRUE(Near(draw(40), Color(1, 0, 0)));
  SDL_FillRect(texture->Surface(), nullptr,
               SDL_MapRGBA(texture->Surface()->format, 0, 0, 255, 255));
  EXPECT_TRUE(Near(draw(4), Color(1, 0, 0)));   // the renderer copy is still the old one
  EXPECT_TRUE(Near(draw(40), Color(1, 0, 0)));  // and so is the one made at that size
  texture->MarkDirty();
  EXPECT_TRUE(Near(draw(4), Color(0, 0, 1)));
  EXPECT_TRUE(Near(draw(40), Color(0, 0, 1)));
}

// A picture drawn at another size than its own on three frames running is made
// once at that size and copied unscaled from then on: an SVG rasterised again
// at that size, any other picture scaled once into the very pixels scaling it
// on every copy gives. A size that changes every frame is drawn scaled.
TEST(RenderServerPixels, PicturesDrawnAtAnotherSizeAreMadeOnceAtThatSize) {
  constexpr int kSide = 120;
  RenderServer server;
  server.OpenHeadless(kSide, kSide);
  CameraView camera;
  camera.orthographicSize = 1;  // 60 pixels to the unit
  camera.background = Color(0.2f, 0.3f, 0.4f, 1);
  server.SetCamera(camera);
  const std::string svgPath = OutputPath("sized.svg");
  {
    std::FILE* f = std::fopen(svgPath.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<circle cx='50' cy='50' r='40' fill='#e04020' stroke='#202020' stroke-width='6'/>"
        "<rect x='30' y='45' width='40' height='10' fill='white'/></svg>",
        f);
    std::fclose(f);
  }
  std::shared_ptr<Texture> svg = Texture::Load(svgPath);
  // A smooth picture of soft stripes, to be scaled.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(16 * x), static_cast<Uint8>(255 - 16 * y), 90,
                      static_cast<Uint8>(x < 3 ? 80 : 255));
  auto stripes = std::make_shared<Texture>(s, "stripes");
  Sprite round(svg, Rect(0, 0, 100, 100), {0.5f, 0.5f}, 100);  // 1 unit: 60 pixels
  Sprite striped(stripes, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 16);

  std::vector<Uint32> previous;
  auto frame = [&](const Sprite& sprite, Vector2 scale) {
    WorldDrawItem item = WorldDrawItem::ForSprite(&sprite, {0, 0});
    item.scale = scale;
    server.Submit(item);
    server.Render();
    SDL_Surface* out = server.FrameSurface();
    std::vector<Uint32> pixels(static_cast<std::size_t>(kSide * kSide));
    for (int y = 0; y < kSide; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(y * kSide)],
                  static_cast<const Uint8*>(out->pixels) + y * out->pitch, kSide * 4);
    std::swap(previous, pixels);
    return pixels;  // the frame before
  };

  // The scaled picture: the copy made at its size gives the same pixels.
  frame(striped, {1, 1});
  frame(striped, {1, 1});
  EXPECT_EQ(server.SizedDraws(), 0) << "seen on two frames: drawn scaled";
  const std::vector<Uint32> scaledEveryCopy = previous;
  frame(striped, {1, 1});
  EXPECT_EQ(server.SizedDraws(), 1);
  EXPECT_EQ(previous, scaledEveryCopy);
  frame(striped, {1, 1});
  EXPECT_EQ(server.SizedDraws(), 1) << "made once, then kept";

  // The SVG: rasterised at 60 x 60 pixels, what SDL_image gives at that size.
  for (int i = 0; i < 3; ++i) frame(round, {1, 1});
  EXPECT_EQ(server.SizedDraws(), 2);
  SDL_RWops* file = SDL_RWFromFile(svgPath.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  SDL_Surface* direct = IMG_LoadSizedSVG_RW(file, 60, 60);
  SDL_RWclose(file);
  ASSERT_NE(direct, nullptr);
  ASSERT_GE(direct->w, 60);  // 61: SDL_image rounds 100 x 0.6 up
  SDL_Surface* expected = SDL_ConvertSurfaceFormat(direct, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(direct);
  int worst = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const Uint8* p = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch + x * 4;
      const float a = p[3] / 255.0f;
      const Color want(0.2f * (1 - a) + p[0] / 255.0f * a, 0.3f * (1 - a) + p[1] / 255.0f * a,
                       0.4f * (1 - a) + p[2] / 255.0f * a, 1);
      const Color got = server.ReadPixel(30 + x, 30 + y);
      for (float d : {got.r - want.r, got.g - want.g, got.b - want.b})
        worst = std::max(worst, static_cast<int>(std::lround(std::fabs(d) * 255)));
    }
  }
  SDL_FreeSurface(expected);
  EXPECT_LE(worst, 2) << "the SVG drawn as rasterised at the size it is drawn";

  // Another size (the window resized, another pixel ratio): made again.
  for (int i = 0; i < 3; ++i) frame(round, {1.5f, 1.5f});
  EXPECT_EQ(server.SizedDraws(), 3);
  // A size a tween changes every frame is never made.
  for (int i = 0; i < 20; ++i) frame(round, {1 + 0.04f * static_cast<float>(i), 1});
  EXPECT_EQ(server.SizedDraws(), 3);
  EXPECT_GT(server.KeptSized(), 0u);
  for (int i = 0; i < 80; ++i) server.Render();
  EXPECT_EQ(server.KeptSized(), 0u) << "copies not drawn for a second are let go";
}

TEST(RenderServerPixels, RotatedImageTurnsAboutItsPivot) {
  RenderServer server;
  server.OpenHeadless(100, 100);
  CameraView camera;
  camera.background = Color(0, 0, 0);
  server.SetCamera(camera);
  // A 60 x 10 bar turned a quarter about its centre stands upright.
  UIDrawItem bar = UIDrawItem::Image(Rect(20, 45, 60, 10), nullptr, Color(1, 1, 1));
  bar.rotation = 90;
  server.Submit(bar);
  server.Render();
  EXPECT_TRUE(Near(server.ReadPixel(50, 25), Color(1, 1, 1)));
  EXPECT_TRUE(Near(server.ReadPixel(50, 75), Color(1, 1, 1)));
  EXPECT_TRUE(Near(server.ReadPixel(25, 50), Color(0, 0, 0)));
}

}  // namespace
}  // namespace Engine
