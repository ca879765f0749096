/*
 * Draws coloured sprites into an offscreen target of 200 by 100 pixels and reads single pixels
 * back to check where they land, what covers what and which camera is used. The fixture opens the
 * target and installs the render system before each test, and its helpers then build cameras and
 * sprites in the world. A change to an object is looked for in the picture only after m_driver.Run
 * has drawn another frame. A camera size of 2.5 shows 5 units over 100 pixels, so 20 pixels per
 * unit.
 */
#include "engine/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "support/WorldFixture.h"

namespace Engine {
namespace {

// Allows about 10 steps of 255 per channel; alpha is not compared.
bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.04f && std::fabs(a.g - b.g) < 0.04f &&
         std::fabs(a.b - b.b) < 0.04f;
}

class SpriteRendererTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    server.OpenHeadless(200, 100);
    system.Install();
    white = std::shared_ptr<Texture>(Texture::Solid(10, 10, 255, 255, 255, 255, "white"));
  }
  void TearDown() override {
    system.Uninstall();
    WorldTest::TearDown();
  }
  Camera* MakeCamera(Vector3 position, float size, const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    Camera* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(size);
    camera->SetBackgroundColor(Color(0, 0, 0));
    return camera;
  }
  // The 10 pixel texture at 10 pixels per unit makes a sprite one unit square, and the middle
  // pivot puts its centre on the position.
  SpriteRenderer* MakeSprite(Vector3 position, Color color, int order = 0) {
    GameObject* go = GameObject::Create("sprite");
    go->transform()->SetPosition(position);
    auto* renderer = go->AddComponent<SpriteRenderer>(
        std::make_shared<Sprite>(white, Rect(0, 0, 10, 10), Vector2{0.5f, 0.5f}, 10.0f));
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
  }

  // Must stay above system, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  RenderServer server;
  RenderSystem system{server};
  std::shared_ptr<Texture> white;
};

TEST_F(SpriteRendererTest, DrawsAtTheTransformThroughTheMainCamera) {
  MakeCamera({1, 0, -10}, 2.5f);  // 20 pixels per unit, centre (1, 0) at pixel (100, 50)
  SpriteRenderer* red = MakeSprite({1, 0, 0}, Color(1, 0, 0));
  SpriteRenderer* green = MakeSprite({3, 1, 0}, Color(0, 1, 0));
  m_driver.Run(1);
  EXPECT_EQ(system.FrameCount(), 1);
  EXPECT_TRUE(Near(server.ReadPixel(100, 50), Color(1, 0, 0)));
  // (3, 1) is 2 units right of the camera and 1 above it: x = 100 + 40, y = 50 - 20, with rows
  // counted from the top.
  EXPECT_TRUE(Near(server.ReadPixel(140, 30), Color(0, 1, 0)));
  EXPECT_TRUE(Near(server.ReadPixel(120, 50), Color(0, 0, 0)));

  // Scale through the parent, a disabled renderer, a deactivated object.
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({3, 3, 1});
  red->transform()->SetParent(parent->transform(), false);
  // The parent's scale of 3 turns this into x = 1, so red grows around its old centre.
  red->transform()->SetLocalPosition({1.0f / 3.0f, 0, 0});
  green->SetEnabled(false);
  m_driver.Run(1);
  EXPECT_TRUE(Near(server.ReadPixel(125, 50), Color(1, 0, 0)));  // 3 units wide: 30 px each side
  EXPECT_TRUE(Near(server.ReadPixel(140, 30), Color(0, 0, 0)));
  EXPECT_FLOAT_EQ(red->BoundsSize().x, 3.0f);
  EXPECT_FLOAT_EQ(red->Size().x, 1.0f);
  parent->SetActive(false);
  m_driver.Run(1);
  EXPECT_TRUE(Near(server.ReadPixel(100, 50), Color(0, 0, 0)));
  EXPECT_TRUE(Renderer::Enabled().empty());
}

TEST_F(SpriteRendererTest, SortingOrderDecidesWhatIsOnTop) {
  MakeCamera({0, 0, -10}, 2.5f);
  MakeSprite({0, 0, 0}, Color(1, 0, 0), 2);
  SpriteRenderer* blue = MakeSprite({0, 0, 0}, Color(0, 0, 1), 1);
  m_driver.Run(1);
  EXPECT_TRUE(Near(server.ReadPixel(100, 50), Color(1, 0, 0)));
  // The layer outranks the order: blue's order of 1 against red's 2 no longer counts.
  blue->SetSortingLayer(1);
  m_driver.Run(1);
  EXPECT_TRUE(Near(server.ReadPixel(100, 50), Color(0, 0, 1)));
}

TEST_F(SpriteRendererTest, MainCameraPrefersTheTagAndConvertsScreenPoints) {
  Camera* other = MakeCamera({50, 0, -10}, 1, "Untagged");
  Camera* main = MakeCamera({2, 1, -10}, 2.5f);
  EXPECT_EQ(Camera::Main(), main);
  EXPECT_EQ(main->PixelWidth(), 200);
  EXPECT_FLOAT_EQ(main->Aspect(), 2.0f);
  // Screen points count from the bottom-left.
  Vector3 screen = main->WorldToScreenPoint({3, 2, 0});
  // One unit right and one up from the camera at (2, 1): 100 + 20 and 50 + 20. The z is the
  // distance from the camera, 0 - (-10).
  EXPECT_FLOAT_EQ(screen.x, 120);
  EXPECT_FLOAT_EQ(screen.y, 70);
  EXPECT_FLOAT_EQ(screen.z, 10);
  Vector3 back = main->ScreenToWorldPoint({120, 70, 10});
  EXPECT_FLOAT_EQ(back.x, 3);
  EXPECT_FLOAT_EQ(back.y, 2);
  EXPECT_FLOAT_EQ(back.z, 0);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), other);
}

TEST_F(SpriteRendererTest, InstantiatedCopyDrawsOnItsOwn) {
  MakeCamera({0, 0, -10}, 2.5f);
  SpriteRenderer* original = MakeSprite({-2, 0, 0}, Color(0, 1, 0), 3);
  GameObject* copy = Instantiate(original->gameObject());
  copy->transform()->SetPosition({2, 0, 0});
  auto* copied = copy->GetComponent<SpriteRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->SortingOrder(), 3);
  EXPECT_EQ(copied->GetSprite(), original->GetSprite());
  EXPECT_EQ(Renderer::Enabled().size(), 2u);
  m_driver.Run(1);
  EXPECT_TRUE(Near(server.ReadPixel(60, 50), Color(0, 1, 0)));
  EXPECT_TRUE(Near(server.ReadPixel(140, 50), Color(0, 1, 0)));
  Object::Destroy(copy);
  m_driver.Run(1);
  // The list is checked one frame after Destroy and the picture one frame later still, so the test
  // does not depend on when within a frame the copy goes.
  EXPECT_EQ(Renderer::Enabled().size(), 1u);
  m_driver.Run(1);
  EXPECT_TRUE(Near(server.ReadPixel(140, 50), Color(0, 0, 0)));
}

}  // namespace
}  // namespace Engine
