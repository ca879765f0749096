// The drawing of one frame of a shipped level with the software renderer (at
// 1280 x 720, and as a phone of 844 x 390 points at three pixels to the point
// shows it: 2532 x 1170), beside a bare SDL2 program that draws the same
// picture the fast way with none of the game's pictures: it reads every picture
// file itself (SDL_image) and rasterises it once at the size it is drawn, renders
// every text run itself (SDL_ttf, the same font files) at the size it is drawn,
// draws the static tile layers once into one texture and each nine-sliced panel
// once into a texture of its own, and then copies them all without scaling. It
// is given what the game hands its server for the picture (which picture, where,
// how large, which text), nothing drawn. The level's state stands still (no
// frame is advanced), so both draw the very same picture every iteration.
//
// Counters: game_ms and bare_ms per frame (means), their medians, ratio = game /
// bare (of the means) beside its goal; differing_pixels counts where the two
// pictures differ, differing_pixels_16 where a channel differs by more than 16
// of 255 (both rasterise the same files, each its own way).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/StaticLayer.h"
#include "engine/Text/TextBlock.h"
#include "engine/UI/KeyboardNavigation.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UITree.h"
#include "game/Boot/GameBoot.h"
#include "game/Tutorial/TutorialManager.h"

#include "bench/support/FrameStats.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr double kGoal = 1.2;

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// The bare program: its own software renderer on its own picture, its own
// pictures read from the files and rasterised at the size they are drawn, and
// a list of plain copies prepared once.
class BareFrame {
 public:
  BareFrame(int width, int height) : m_width(width), m_height(height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) throw std::runtime_error(SDL_GetError());
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  }
  ~BareFrame() {
    for (SDL_Texture* t : m_made) SDL_DestroyTexture(t);
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
  }

  // Prepares the copies of one frame's items, as the game submitted them.
  void Prepare(const CameraView& camera, const std::vector<WorldDrawItem>& world,
               const std::vector<UIDrawItem>& ui) {
    m_camera = camera;
    m_ppu = camera.PixelsPerUnit(static_cast<float>(m_height));
    std::vector<WorldDrawItem> sorted = world;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
      return a.sortingOrder < b.sortingOrder;
    });
    // The tile layers at the bottom, drawn once into one texture.
    m_background = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     m_width, m_height);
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
  std::size_t Pictures() const { return m_pictures.size(); }

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;  // null: a filled rectangle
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
    if (!c.vertices.empty()) {
      SDL_SetTextureColorMod(c.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(c.texture, 255);
      static const int kQuad[] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(m_renderer, c.texture, c.vertices.data(),
                         static_cast<int>(c.vertices.size()), kQuad, 6);
      return;
    }
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    if (c.angle != 0 || c.flip != 0) {
      SDL_RenderCopyExF(m_renderer, c.texture, nullptr, &c.dst, c.angle, &c.center,
                        static_cast<SDL_RendererFlip>(c.flip));
    } else {
      SDL_RenderCopyF(m_renderer, c.texture, nullptr, &c.dst);
    }
  }

  // Copies made while drawing into the background go straight to it.
  void Flush() {
    for (const Copy& c : m_copies) Run(c);
    m_copies.clear();
  }

  // The picture file rasterised (an SVG) or scaled (any other) once to
  // width x height, kept by file and size.
  SDL_Surface* ReadPicture(const std::string& file, int width, int height) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) throw std::runtime_error("the reference cannot read '" + file + "'");
    const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    SDL_Surface* read =
        width > 0 && svg ? IMG_LoadSizedSVG_RW(in, width, height) : IMG_Load_RW(in, 0);
    SDL_RWclose(in);
    if (!read) throw std::runtime_error("the reference cannot read '" + file + "'");
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    if (width <= 0 || (argb->w == width && argb->h == height)) return argb;
    SDL_Surface* sized =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SoftStretchLinear(argb, nullptr, sized, nullptr);
    SDL_FreeSurface(argb);
    return sized;
  }

  SDL_Texture* MakeTexture(SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    m_made.push_back(t);
    return t;
  }

  SDL_Texture* Picture(const Sprite& sprite, int width, int height) {
    const Texture& texture = *sprite.GetTexture();
    const Rect& r = sprite.TextureRect();
    if (r.x != 0 || r.y != 0 || r.width != static_cast<float>(texture.Width()) ||
        r.height != static_cast<float>(texture.Height()))
      throw std::runtime_error("the reference draws whole pictures only: '" + texture.Name() + "'");
    auto key = std::make_tuple(texture.Name(), width, height);
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) return it->second;
    SDL_Texture* t = MakeTexture(ReadPicture(texture.Name(), width, height));
    m_pictures.emplace(key, t);
    return t;
  }

  // One run of text rendered at `pixelSize` with the font file of its face.
  SDL_Texture* Text(const FontKey& font, float pixelSize, const std::string& text) {
    const int halfPixels = std::max(2, static_cast<int>(std::lround(pixelSize * 2)));
    auto fontKey = std::make_tuple(static_cast<int>(font.face), halfPixels, font.style);
    TTF_Font*& ttf = m_fonts[fontKey];
    if (!ttf) {
      const char* file = font.face == FontFace::Bold         ? "DejaVuSans-Bold.ttf"
                         : font.face == FontFace::ExtraLight ? "DejaVuSans-ExtraLight.ttf"
                                                             : "DejaVuSans.ttf";
      const std::string path = (Resources::ContentRoot() / "Fonts" / file).string();
      // At 36 dots per inch a point is half a pixel.
      ttf = TTF_OpenFontDPI(path.c_str(), halfPixels, 36, 36);
      if (!ttf) throw std::runtime_error("the reference cannot open " + path);
      TTF_SetFontStyle(ttf, font.style);
    }
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    return MakeTexture(rendered);
  }

  static SDL_Color ToColor(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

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
      pivot = item.sprite->Pivot();
      w = item.sprite->Size().x * item.scale.x;
      h = item.sprite->Size().y * item.scale.y;
    }
    bool flipX = item.flipX != (w < 0), flipY = item.flipY != (h < 0);
    float px = flipX ? 1 - pivot.x : pivot.x, py = flipY ? 1 - pivot.y : pivot.y;
    float dw = std::fabs(w) * m_ppu, dh = std::fabs(h) * m_ppu;
    if (dw <= 0 || dh <= 0) return;
    Vector2 p = m_camera.WorldToPixel(item.position, static_cast<float>(m_width),
                                      static_cast<float>(m_height));
    c.dst = {p.x - px * dw, p.y - (1 - py) * dh, dw, dh};
    c.angle = -(item.rotation - m_camera.rotation);
    if (std::fmod(c.angle, 360.0) == 0) c.angle = 0;
    if (c.angle == 0) {
      float x0 = std::round(c.dst.x), y0 = std::round(c.dst.y);
      float x1 = std::round(c.dst.x + c.dst.w), y1 = std::round(c.dst.y + c.dst.h);
      if (x1 > x0 && y1 > y0) c.dst = {x0, y0, x1 - x0, y1 - y0};
    } else {
      c.dst.w = std::max(1.0f, std::round(c.dst.w));
      c.dst.h = std::max(1.0f, std::round(c.dst.h));
    }
    if (item.kind == WorldDrawItem::Kind::Sprite)
      c.texture = Picture(*item.sprite, static_cast<int>(c.dst.w), static_cast<int>(c.dst.h));
    c.center = {px * c.dst.w, (1 - py) * c.dst.h};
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
    Vector2 p = m_camera.WorldToPixel(item.position, static_cast<float>(m_width),
                                      static_cast<float>(m_height));
    float ox = p.x - item.pivot.x * boxW * sx;
    float oy = p.y - (1 - item.pivot.y) * size.y * sy;
    const auto& runs = layout.Runs();
    const std::string& plain = block.PlainText();
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (!runs[i].visible) continue;
      SDL_Texture* t = Text(runs[i].font, runs[i].font.pixelSize * sy,
                            plain.substr(runs[i].begin, runs[i].end - runs[i].begin));
      if (!t) continue;
      int tw = 0, th = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
      Copy c;
      c.texture = t;
      c.dst = {ox + runs[i].x * sx, oy + runs[i].y * sy, static_cast<float>(tw),
               static_cast<float>(th)};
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
      c.clipRect = {static_cast<int>(std::lround(item.clipRect.x)),
                    static_cast<int>(std::lround(item.clipRect.y)),
                    static_cast<int>(std::lround(item.clipRect.width)),
                    static_cast<int>(std::lround(item.clipRect.height))};
      if (c.clipRect.w <= 0 || c.clipRect.h <= 0) return;
    }
    c.color = ToColor(item.color);
    c.dst = {item.rect.x, item.rect.y, item.rect.width, item.rect.height};
    if (item.kind == UIDrawItem::Kind::Text) {
      TextBlock& block = *item.text;
      const TextLayout& layout = block.Layout(item.rect.width);
      float oy = block.VerticalOffset(item.rect.width, item.rect.height);
      const auto& runs = layout.Runs();
      const std::string& plain = block.PlainText();
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].visible) continue;
        SDL_Texture* t = Text(runs[i].font, runs[i].font.pixelSize,
                              plain.substr(runs[i].begin, runs[i].end - runs[i].begin));
        if (!t) continue;
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        Copy run = c;
        run.texture = t;
        run.dst = {item.rect.x + runs[i].x, item.rect.y + oy + runs[i].y, static_cast<float>(tw),
                   static_cast<float>(th)};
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
    if (item.imageType == ImageType::Filled) {
      if (item.fillMethod == FillMethod::Radial360)
        throw std::runtime_error("the reference draws no radial fills");
      AddBar(c, item);
      return;
    }
    if (item.imageType == ImageType::Sliced && !item.sprite->Border().IsZero()) {
      AddPanel(c, item);
      return;
    }
    c.dst.w = std::max(1.0f, std::round(c.dst.w));
    c.dst.h = std::max(1.0f, std::round(c.dst.h));
    c.texture = Picture(*item.sprite, static_cast<int>(c.dst.w), static_cast<int>(c.dst.h));
    if (item.rotation != 0) {
      c.angle = -item.rotation;
      c.center = {item.pivot.x * c.dst.w, (1 - item.pivot.y) * c.dst.h};
    }
    m_copies.push_back(std::move(c));
  }

  // A horizontal or vertical bar: its picture rasterised at the bar's size,
  // its filled part as two textured triangles.
  void AddBar(Copy c, const UIDrawItem& item) {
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
    c.texture = Picture(*item.sprite, std::max(1, static_cast<int>(std::lround(r.width))),
                        std::max(1, static_cast<int>(std::lround(r.height))));
    auto vertex = [&](float u, float v) {
      return SDL_Vertex{{r.x + u * r.width, r.y + v * r.height}, c.color, {u, v}};
    };
    c.vertices = {vertex(u0, v0), vertex(u1, v0), vertex(u1, v1), vertex(u0, v1)};
    m_copies.push_back(std::move(c));
  }

  // A nine-sliced panel, drawn once at its size into a texture of its own from
  // its picture at the picture's own size (its borders are in those pixels).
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
    SDL_Texture* picture = Picture(*item.sprite, 0, 0);
    int pw = 0, ph = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &pw, &ph);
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
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    int bl = static_cast<int>(border.left), br = static_cast<int>(border.right);
    int bt = static_cast<int>(border.top), bb = static_cast<int>(border.bottom);
    int sx[4] = {0, bl, pw - br, pw};
    int sy[4] = {0, bt, ph - bb, ph};
    float fx = r.x - x0, fy = r.y - y0;
    float dx[4] = {std::round(fx), std::round(fx + L), std::round(fx + r.width - R),
                   std::round(fx + r.width)};
    float dy[4] = {std::round(fy), std::round(fy + T), std::round(fy + r.height - B),
                   std::round(fy + r.height)};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        SDL_Rect piece{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        if (piece.w <= 0 || piece.h <= 0 || d.w <= 0 || d.h <= 0) continue;
        SDL_RenderCopyF(m_renderer, picture, &piece, &d);
      }
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, nullptr);
    c.texture = panel;
    c.dst = {x0, y0, static_cast<float>(w), static_cast<float>(h)};
    m_copies.push_back(std::move(c));
  }

  int m_width, m_height;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_background = nullptr;
  CameraView m_camera;
  float m_ppu = 0;
  std::map<std::tuple<std::string, int, int>, SDL_Texture*> m_pictures;
  std::map<std::tuple<int, int, int>, TTF_Font*> m_fonts;
  std::vector<SDL_Texture*> m_made;
  std::vector<Copy> m_copies;
};

// Pixels where the two pictures differ at all, and where a channel differs by
// more than `tolerance`.
std::pair<long long, long long> DifferingPixels(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  long long any = 0, beyond = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      if (ra[x] == rb[x]) continue;
      ++any;
      for (int shift = 0; shift < 32; shift += 8) {
        const int d =
            static_cast<int>((ra[x] >> shift) & 0xff) - static_cast<int>((rb[x] >> shift) & 0xff);
        if (d > tolerance || d < -tolerance) {
          ++beyond;
          break;
        }
      }
    }
  }
  return {any, beyond};
}

// Arguments: the level as the pupil counts it, and 1 for the phone's picture
// (2532 x 1170, three pixels to the point, a touch screen) or 0 for 1280 x 720.
void BM_DrawnFrameAgainstBareSdl(benchmark::State& state) {
  const bool phone = state.range(1) != 0;
  const int width = phone ? 2532 : 1280, height = phone ? 1170 : 720;
  Debug::SetEcho(Debug::Echo::None);
  Application::SetPersistentDataPath(std::filesystem::temp_directory_path() / "juros-bench-data");
  static RenderServer server;
  static RenderSystem render(server);
  if (!server.IsOpen() || server.Width() != width || server.Height() != height)
    server.OpenHeadless(width, height);
  Screen::SetSimulatedPixelRatio(phone ? 3.0f : 0.0f);
  Screen::SetTouchScreen(phone);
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
  BareFrame bare(width, height);
  try {
    bare.Prepare(server.Camera(), capture.WorldItems(), capture.UIItems());
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    World::Reset();
    return;
  }
  capture.Render();
  for (int i = 0; i < 3; ++i) {
    drawGame();
    bare.Draw();
  }

  bench::FrameTimes game, reference;
  for (auto _ : state) {
    auto t0 = Clock::now();
    drawGame();
    auto t1 = Clock::now();
    bare.Draw();
    auto t2 = Clock::now();
    game.Add(std::chrono::duration<double, std::micro>(t1 - t0).count());
    reference.Add(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  state.counters["game_ms"] = game.Mean() / 1000;
  state.counters["bare_ms"] = reference.Mean() / 1000;
  state.counters["game_median_ms"] = game.Median() / 1000;
  state.counters["bare_median_ms"] = reference.Median() / 1000;
  state.counters["ratio"] = game.Mean() / reference.Mean();
  state.counters["ratio_median"] = game.Median() / reference.Median();
  state.counters["goal"] = kGoal;
  const auto [any, beyond] = DifferingPixels(server.FrameSurface(), bare.Surface(), 16);
  state.counters["differing_pixels"] = static_cast<double>(any);
  state.counters["differing_pixels_16"] = static_cast<double>(beyond);
  state.counters["bare_copies"] = static_cast<double>(bare.Copies());
  state.counters["bare_pictures"] = static_cast<double>(bare.Pictures());
  // JUROS_BENCH_PICTURES=DIR keeps both pictures, to look at side by side.
  if (const char* dir = std::getenv("JUROS_BENCH_PICTURES")) {
    const std::string name =
        std::string(dir) + "/level" + std::to_string(state.range(0)) + (phone ? "_phone" : "");
    IMG_SavePNG(server.FrameSurface(), (name + "_game.png").c_str());
    IMG_SavePNG(bare.Surface(), (name + "_bare.png").c_str());
  }
  Screen::SetSimulatedPixelRatio(0);
  Screen::SetTouchScreen(false);
  // Every scene and object goes while the program's own lists still stand.
  World::Reset();
}

}  // namespace

BENCHMARK(BM_DrawnFrameAgainstBareSdl)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({12, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
