// The drawing of one frame of a shipped level at 1280 x 720 with the software
// renderer, beside a bare SDL2 program that draws the same picture the fast way,
// in the same run: the static tile layers drawn once into one texture and copied
// with one call, the nine-sliced panels drawn once into textures of their own,
// then the same sprites, bars and texts with plain SDL calls on textures it made
// itself. The level's state stands still (no frame is advanced), so both draw
// the very same picture every iteration; `differing_pixels` counts where the two
// pictures differ, to show that the reference draws what the game draws.
//
// Counters: game_ms and bare_ms per frame, ratio = game / bare beside its goal.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/StaticLayer.h"
#include "engine/Text/TextBlock.h"
#include "engine/UI/KeyboardNavigation.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UITree.h"
#include "game/Boot/GameBoot.h"
#include "game/Tutorial/TutorialManager.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kGoal = 1.5;

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// The bare program: its own software renderer on its own picture, its own
// textures, and a list of plain copies prepared once.
class BareFrame {
 public:
  BareFrame() {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) throw std::runtime_error(SDL_GetError());
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  }
  ~BareFrame() {
    for (SDL_Texture* t : m_made) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
  }

  // Prepares the copies of one frame's items, as the game submitted them.
  void Prepare(const CameraView& camera, const std::vector<WorldDrawItem>& world,
               const std::vector<UIDrawItem>& ui) {
    m_camera = camera;
    m_ppu = camera.PixelsPerUnit(kHeight);
    std::vector<WorldDrawItem> sorted = world;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
      return a.sortingOrder < b.sortingOrder;
    });
    // The tile layers at the bottom, drawn once into one texture.
    m_background = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kWidth, kHeight);
    m_made.push_back(m_background);
    SDL_SetTextureBlendMode(m_background, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(m_renderer, m_background);
    SDL_SetRenderDrawColor(m_renderer, Byte(camera.background.r), Byte(camera.background.g),
                           Byte(camera.background.b), 255);
    SDL_RenderClear(m_renderer);
    std::size_t i = 0;
    for (; i < sorted.size() && sorted[i].kind == WorldDrawItem::Kind::Layer; ++i) {
      std::vector<WorldDrawItem> tiles;
      sorted[i].layer->AppendItems(tiles);
      for (const WorldDrawItem& tile : tiles) AddWorldSprite(tile);
      Flush();
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    for (; i < sorted.size(); ++i) AddWorld(sorted[i]);
    std::vector<UIDrawItem> screen = ui;
    std::stable_sort(screen.begin(), screen.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const UIDrawItem& item : screen) AddUI(item);
  }

  void Draw() {
    SDL_RenderCopy(m_renderer, m_background, nullptr, nullptr);
    for (const Copy& c : m_copies) Run(c);
    SDL_RenderPresent(m_renderer);
  }

  SDL_Surface* Surface() const { return m_surface; }
  std::size_t Copies() const { return m_copies.size(); }

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;  // null: a filled rectangle
    SDL_Rect src{};
    bool wholeSource = false;
    SDL_FRect dst{};
    SDL_Color color{255, 255, 255, 255};
    double angle = 0;
    SDL_FPoint center{};
    int flip = 0;
    bool clip = false;
    SDL_Rect clipRect{};
    std::vector<SDL_Vertex> vertices;  // geometry (a filled bar)
  };

  void Run(const Copy& c) {
    SDL_RenderSetClipRect(m_renderer, c.clip ? &c.clipRect : nullptr);
    if (!c.texture) {
      SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(m_renderer, &c.dst);
      return;
    }
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    if (!c.vertices.empty()) {
      SDL_SetTextureColorMod(c.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(c.texture, 255);
      static const int kQuad[] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(m_renderer, c.texture, c.vertices.data(),
                         static_cast<int>(c.vertices.size()), kQuad, 6);
    } else if (c.angle != 0 || c.flip != 0) {
      SDL_RenderCopyExF(m_renderer, c.texture, c.wholeSource ? nullptr : &c.src, &c.dst, c.angle,
                        &c.center, static_cast<SDL_RendererFlip>(c.flip));
    } else {
      SDL_RenderCopyF(m_renderer, c.texture, c.wholeSource ? nullptr : &c.src, &c.dst);
    }
  }

  // Copies made while drawing into the background go straight to it.
  void Flush() {
    for (const Copy& c : m_copies) Run(c);
    m_copies.clear();
  }

  SDL_Texture* Own(Texture* texture) {
    auto it = m_textures.find(texture);
    if (it != m_textures.end()) return it->second;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, texture->Surface());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture->Smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    m_made.push_back(t);
    m_textures.emplace(texture, t);
    return t;
  }

  static SDL_Color ToColor(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
  static SDL_Rect ToRect(const Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
  }

  void AddWorld(const WorldDrawItem& item) {
    if (item.color.a <= 0) return;
    switch (item.kind) {
      case WorldDrawItem::Kind::Sprite:
      case WorldDrawItem::Kind::Rectangle:
        AddWorldSprite(item);
        return;
      case WorldDrawItem::Kind::Text:
        AddWorldText(item);
        return;
      case WorldDrawItem::Kind::Layer: {
        std::vector<WorldDrawItem> tiles;
        item.layer->AppendItems(tiles);
        for (const WorldDrawItem& tile : tiles) AddWorldSprite(tile);
        return;
      }
    }
  }

  void AddWorldSprite(const WorldDrawItem& item) {
    Copy c;
    Vector2 pivot = item.pivot;
    float w = item.size.x * item.scale.x, h = item.size.y * item.scale.y;
    if (item.kind == WorldDrawItem::Kind::Sprite) {
      if (!item.sprite) return;
      c.texture = Own(item.sprite->GetTexture());
      c.src = ToRect(item.sprite->TextureRect());
      pivot = item.sprite->Pivot();
      w = item.sprite->Size().x * item.scale.x;
      h = item.sprite->Size().y * item.scale.y;
    }
    bool flipX = item.flipX != (w < 0), flipY = item.flipY != (h < 0);
    float px = flipX ? 1 - pivot.x : pivot.x, py = flipY ? 1 - pivot.y : pivot.y;
    float dw = std::fabs(w) * m_ppu, dh = std::fabs(h) * m_ppu;
    Vector2 p = m_camera.WorldToPixel(item.position, kWidth, kHeight);
    c.dst = {p.x - px * dw, p.y - (1 - py) * dh, dw, dh};
    c.angle = -(item.rotation - m_camera.rotation);
    if (std::fmod(c.angle, 360.0) == 0) c.angle = 0;
    if (c.angle == 0 && c.texture) {
      float x0 = std::round(c.dst.x), y0 = std::round(c.dst.y);
      float x1 = std::round(c.dst.x + c.dst.w), y1 = std::round(c.dst.y + c.dst.h);
      if (x1 > x0 && y1 > y0) c.dst = {x0, y0, x1 - x0, y1 - y0};
    }
    c.center = {px * dw, (1 - py) * dh};
    c.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    c.color = ToColor(item.color);
    m_copies.push_back(std::move(c));
  }

  void AddWorldText(const WorldDrawItem& item) {
    TextBlock& block = *item.text;
    const TextLayout& layout = block.Layout(item.textWidth);
    Vector2 size = layout.Size();
    float boxW = item.textWidth > 0 ? item.textWidth : size.x;
    float sx = item.unitsPerPixel * m_ppu * std::fabs(item.scale.x);
    float sy = item.unitsPerPixel * m_ppu * std::fabs(item.scale.y);
    Vector2 p = m_camera.WorldToPixel(item.position, kWidth, kHeight);
    float ox = p.x - item.pivot.x * boxW * sx;
    float oy = p.y - (1 - item.pivot.y) * size.y * sy;
    const auto& runs = layout.Runs();
    for (std::size_t i = 0; i < runs.size(); ++i) {
      Texture* texture = runs[i].visible ? block.RunTexture(i) : nullptr;
      if (!texture) continue;
      Copy c;
      c.texture = Own(texture);
      c.wholeSource = true;
      c.dst = {ox + runs[i].x * sx, oy + runs[i].y * sy, texture->Width() * sx,
               texture->Height() * sy};
      c.angle = -(item.rotation - m_camera.rotation);
      c.center = {p.x - c.dst.x, p.y - c.dst.y};
      c.color = ToColor(block.RunColor(i) * item.color);
      m_copies.push_back(std::move(c));
    }
  }

  void AddUI(const UIDrawItem& item) {
    if (item.color.a <= 0) return;
    Copy c;
    c.clip = item.clip;
    if (item.clip) {
      c.clipRect = ToRect(item.clipRect);
      if (c.clipRect.w <= 0 || c.clipRect.h <= 0) return;
    }
    c.color = ToColor(item.color);
    c.dst = {item.rect.x, item.rect.y, item.rect.width, item.rect.height};
    if (item.kind == UIDrawItem::Kind::Text) {
      TextBlock& block = *item.text;
      const TextLayout& layout = block.Layout(item.rect.width);
      float oy = block.VerticalOffset(item.rect.width, item.rect.height);
      const auto& runs = layout.Runs();
      for (std::size_t i = 0; i < runs.size(); ++i) {
        Texture* texture = runs[i].visible ? block.RunTexture(i) : nullptr;
        if (!texture) continue;
        Copy run = c;
        run.texture = Own(texture);
        run.wholeSource = true;
        run.dst = {item.rect.x + runs[i].x, item.rect.y + oy + runs[i].y,
                   static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        run.color = ToColor(block.RunColor(i) * item.color);
        m_copies.push_back(std::move(run));
      }
      return;
    }
    if (item.kind == UIDrawItem::Kind::Overlay)
      throw std::runtime_error("the reference draws no overlays (run the level without tutorial)");
    if (item.rect.width <= 0 || item.rect.height <= 0) return;
    if (!item.sprite) {
      m_copies.push_back(std::move(c));  // a plain rectangle
      return;
    }
    Texture* texture = item.sprite->GetTexture();
    c.texture = Own(texture);
    c.src = ToRect(item.sprite->TextureRect());
    if (item.imageType == ImageType::Filled) {
      if (item.fillMethod == FillMethod::Radial360)
        throw std::runtime_error("the reference draws no radial fills");
      AddBar(c, item, *texture);
      return;
    }
    if (item.imageType == ImageType::Sliced && !item.sprite->Border().IsZero()) {
      AddPanel(c, item);
      return;
    }
    if (item.rotation != 0) {
      c.angle = -item.rotation;
      c.center = {item.pivot.x * c.dst.w, (1 - item.pivot.y) * c.dst.h};
    }
    m_copies.push_back(std::move(c));
  }

  // A horizontal or vertical bar: its filled part as two textured triangles.
  void AddBar(Copy c, const UIDrawItem& item, const Texture& texture) {
    float amount = Mathf::Clamp01(item.fillAmount);
    if (amount <= 0) return;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (item.fillMethod == FillMethod::Horizontal) {
      if (item.fillOrigin == FillOrigin::Right)
        u0 = 1 - amount;
      else
        u1 = amount;
    } else {
      if (item.fillOrigin == FillOrigin::Top)
        v1 = amount;
      else
        v0 = 1 - amount;
    }
    const Rect& r = item.rect;
    const Rect src = item.sprite->TextureRect();
    float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    auto vertex = [&](float u, float v) {
      return SDL_Vertex{{r.x + u * r.width, r.y + v * r.height},
                        c.color,
                        {(src.x + u * src.width) / tw, (src.y + v * src.height) / th}};
    };
    c.vertices = {vertex(u0, v0), vertex(u1, v0), vertex(u1, v1), vertex(u0, v1)};
    m_copies.push_back(std::move(c));
  }

  // A nine-sliced panel, drawn once at its size into a texture of its own.
  void AddPanel(Copy c, const UIDrawItem& item) {
    const SpriteBorder& border = item.sprite->Border();
    const Rect& r = item.rect;
    float scale = std::max(0.0f, item.borderScale);
    float L = border.left * scale, R = border.right * scale;
    float T = border.top * scale, B = border.bottom * scale;
    if (L + R > r.width && L + R > 0) {
      float k = r.width / (L + R);
      L *= k;
      R *= k;
    }
    if (T + B > r.height && T + B > 0) {
      float k = r.height / (T + B);
      T *= k;
      B *= k;
    }
    float x0 = std::floor(r.x), y0 = std::floor(r.y);
    int w = static_cast<int>(std::ceil(r.XMax() - x0)) + 1;
    int h = static_cast<int>(std::ceil(r.YMax() - y0)) + 1;
    SDL_Texture* panel =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    m_made.push_back(panel);
    SDL_SetTextureBlendMode(panel, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, panel);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    int bl = static_cast<int>(border.left), br = static_cast<int>(border.right);
    int bt = static_cast<int>(border.top), bb = static_cast<int>(border.bottom);
    const SDL_Rect& s = c.src;
    int sx[4] = {s.x, s.x + bl, s.x + s.w - br, s.x + s.w};
    int sy[4] = {s.y, s.y + bt, s.y + s.h - bb, s.y + s.h};
    float fx = r.x - x0, fy = r.y - y0;
    float dx[4] = {fx, fx + L, fx + r.width - R, fx + r.width};
    float dy[4] = {fy, fy + T, fy + r.height - B, fy + r.height};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        SDL_Rect piece{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        if (piece.w <= 0 || piece.h <= 0 || d.w <= 0 || d.h <= 0) continue;
        SDL_RenderCopyF(m_renderer, c.texture, &piece, &d);
      }
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, nullptr);
    c.texture = panel;
    c.wholeSource = true;
    c.dst = {x0, y0, static_cast<float>(w), static_cast<float>(h)};
    m_copies.push_back(std::move(c));
  }

  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_background = nullptr;
  CameraView m_camera;
  float m_ppu = 0;
  std::map<Texture*, SDL_Texture*> m_textures;
  std::vector<SDL_Texture*> m_made;
  std::vector<Copy> m_copies;
};

long long DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
  long long count = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) count += ra[x] != rb[x];
  }
  return count;
}

void BM_DrawnFrameAgainstBareSdl(benchmark::State& state) {
  Debug::SetEcho(Debug::Echo::None);
  Application::SetPersistentDataPath(std::filesystem::temp_directory_path() / "juros-bench-data");
  static RenderServer server;
  static RenderSystem render(server);
  if (!server.IsOpen()) server.OpenHeadless(kWidth, kHeight);
  render.Install();
  TutorialManager::tutorialsEnabled = false;  // the level as it is played
  Boot::BootOptions options;
  options.seed = 3;
  options.services = false;
  Boot::Initialize(options);
  Boot::LoadContent();
  Boot::StartLevel(static_cast<int>(state.range(0)) - 1);
  Input::SetSimulatedAcceleration({0.3f, 0.2f, -0.9f});
  FrameDriver(1.0f / 60).Run(120);  // the ball rolling, contracts out, caches warm
  // From here on the level stands still: only its render point runs, the UI's
  // (layout when something changed, then its items) and the render system's.
  UISystem& ui = UISystem::Install();
  auto drawGame = [&] {
    ui.Render();
    render.Render();
  };

  // What the game hands its server for this picture, given to the reference.
  RenderServer capture;
  UITree::Draw(capture);
  KeyboardNavigation::Draw(capture);
  for (Renderer* r : Renderer::Enabled()) r->Submit(capture);
  BareFrame bare;
  try {
    bare.Prepare(server.Camera(), capture.WorldItems(), capture.UIItems());
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  capture.Render();
  drawGame();
  bare.Draw();

  double game = 0, reference = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    drawGame();
    auto t1 = Clock::now();
    bare.Draw();
    auto t2 = Clock::now();
    game += std::chrono::duration<double, std::milli>(t1 - t0).count();
    reference += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = game / n;
  state.counters["bare_ms"] = reference / n;
  state.counters["ratio"] = game / reference;
  state.counters["goal"] = kGoal;
  state.counters["differing_pixels"] =
      static_cast<double>(DifferingPixels(server.FrameSurface(), bare.Surface()));
  state.counters["bare_copies"] = static_cast<double>(bare.Copies());
}

}  // namespace

BENCHMARK(BM_DrawnFrameAgainstBareSdl)->Arg(1)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);
