// A small scene drawn offscreen through the components a level uses: a tile map,
// a sprite, a rich-text label with a bold and an accented word, and a
// half-filled image. The picture is checked pixel by pixel and kept for a person.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tilemap/Grid.h"
#include "engine/Tilemap/Tilemap.h"
#include "engine/Tilemap/TilemapRenderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UISystem.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {
std::shared_ptr<Sprite> SolidSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::shared_ptr<Texture> texture = Texture::Solid(100, 100, r, g, b, 255, "solid");
  return Sprite::Whole(texture, 100.0f);
}
bool Near(Color c, float r, float g, float b) {
  return std::abs(c.r - r) < 0.06f && std::abs(c.g - g) < 0.06f && std::abs(c.b - b) < 0.06f;
}
}  // namespace

TEST_F(WorldTest, ASmallSceneDrawsItsTilesSpriteLabelAndHalfFilledImage) {
  RenderServer server;
  RenderSystem render(server);
  server.OpenHeadless(400, 200);
  render.Install();
  UISystem::Install();

  // The world: 4 units high, 8 wide, centred on the origin.
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographicSize(2);
  camera->SetBackgroundColor(Color(0, 0, 0, 1));
  GameObject* gridObject = GameObject::Create("Grid");
  gridObject->AddComponent<Grid>();
  GameObject* layer = GameObject::Create("tile_0", gridObject->transform());
  auto* tilemap = layer->AddComponent<Tilemap>();
  layer->AddComponent<TilemapRenderer>();
  auto red = SolidSprite(220, 40, 40);
  for (int x = -4; x < 0; ++x)
    for (int y = -2; y < 0; ++y) tilemap->SetTile({x, y, 0}, red);  // the lower-left quarter
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({2.5f, -1.0f, 0});
  ball->AddComponent<SpriteRenderer>(SolidSprite(40, 60, 230))->SetSortingOrder(5);

  // The screen: a label at the top and a half-filled bar under it.
  RectTransform* canvas = RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<Canvas>();
  RectTransform* labelRect = RectTransform::Create("Label", canvas);
  labelRect->SetAnchors({0, 1}, {0, 1});
  labelRect->SetPivot({0, 1});
  labelRect->SetAnchoredPosition({10, -10});
  labelRect->SetSizeDelta({380, 40});
  auto* label = labelRect->gameObject()->AddComponent<Label>("<b>Dívida</b> ação");
  label->SetFontSize(28);
  label->SetColor(Color(1, 1, 0.2f, 1));
  RectTransform* barRect = RectTransform::Create("Bar", canvas);
  barRect->SetAnchors({0, 1}, {0, 1});
  barRect->SetPivot({0, 1});
  barRect->SetAnchoredPosition({200, -60});
  barRect->SetSizeDelta({160, 20});
  auto* bar = barRect->gameObject()->AddComponent<Image>(SolidSprite(255, 255, 255));
  bar->SetColor(Color(0.2f, 0.9f, 0.3f, 1));
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);

  m_driver.Run(2);
  std::filesystem::create_directories(JUROS_TEST_OUTPUT);
  server.SaveScreenshot((std::filesystem::path(JUROS_TEST_OUTPUT) / "small-scene.png").string());

  // 50 pixels per unit: the tiles fill x 0..200, y 100..200 (pixels from the top).
  EXPECT_TRUE(Near(server.ReadPixel(20, 190), 220 / 255.0f, 40 / 255.0f, 40 / 255.0f));
  EXPECT_TRUE(Near(server.ReadPixel(190, 110), 220 / 255.0f, 40 / 255.0f, 40 / 255.0f));
  EXPECT_TRUE(Near(server.ReadPixel(210, 150), 0, 0, 0));  // right of the tiles: background
  // The ball's sprite: one unit around (2.5, -1) -> pixels 300..350, 125..175.
  EXPECT_TRUE(Near(server.ReadPixel(325, 150), 40 / 255.0f, 60 / 255.0f, 230 / 255.0f));
  // The bar: filled from the left, half of its width.
  EXPECT_TRUE(Near(server.ReadPixel(205, 70), 0.2f, 0.9f, 0.3f));
  EXPECT_TRUE(Near(server.ReadPixel(275, 70), 0.2f, 0.9f, 0.3f));
  EXPECT_TRUE(Near(server.ReadPixel(285, 70), 0, 0, 0));
  EXPECT_TRUE(Near(server.ReadPixel(355, 70), 0, 0, 0));
  // The label: yellow text pixels inside its box, none far to its right.
  int lit = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 390; ++x)
      lit += server.ReadPixel(x, y).r > 0.6f && server.ReadPixel(x, y).g > 0.6f;
  EXPECT_GT(lit, 150);
  int litRight = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 300; x < 390; ++x) litRight += server.ReadPixel(x, y).r > 0.6f;
  EXPECT_EQ(litRight, 0);
  render.Uninstall();
}
