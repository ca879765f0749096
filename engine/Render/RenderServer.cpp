#include "engine/Render/RenderServer.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/Log/Debug.h"
#include "engine/Platform/WindowFit.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/StaticLayer.h"
#include "engine/Text/TextBlock.h"

namespace Engine {

namespace {

constexpr std::size_t kInitialWorldItems = 4096;
// Kept panels not drawn for this many frames are let go; never more than
// kMaxKeptPanels are kept (the least recently drawn goes first).
constexpr std::uint64_t kPanelFrames = 60;
constexpr std::size_t kMaxKeptPanels = 64;
constexpr std::size_t kInitialUIItems = 1024;
// Pictures made at their drawn size and not drawn for this many frames are let
// go; the list is swept every kSizedSweepFrames frames.
constexpr std::uint64_t kSizedFrames = 60;
constexpr std::uint64_t kSizedSweepFrames = 16;
constexpr int kMaxSizedSide = 4096;
// A size is made after it was asked for on this many frames running: a picture
// whose size a tween changes goes on being scaled as it is drawn.
constexpr int kSizedAfterFrames = 3;

// Clamping first keeps the result within a byte: 0.5 gives lround(127.5) = 128, and 1.7 gives 255.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSDL(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Rect ToIntRect(const Rect& r) {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
          static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

// A rectangle that only touches the border counts as outside, as it covers no pixel. Rotation is
// not considered, so the test suits unturned rectangles only.
bool Outside(const SDL_FRect& r, float width, float height) {
  return r.x >= width || r.y >= height || r.x + r.w <= 0 || r.y + r.h <= 0;
}

bool SameView(const CameraView& a, const CameraView& b) {
  return a.position == b.position && a.orthographicSize == b.orthographicSize &&
         a.rotation == b.rotation && a.background == b.background;
}

}  // namespace

RenderServer::RenderServer() {
  m_world.reserve(kInitialWorldItems);
  m_ui.reserve(kInitialUIItems);
  m_vertices.reserve(64);
  m_indices.reserve(96);
  m_spans.reserve(2048);
  m_cuts.reserve(64);
  m_layerItems.reserve(1024);
  m_versions.reserve(8);
  // Large enough that the software renderer, which clips a scaled copy by
  // scaling the source rectangle, never rounds a partly visible one to nothing.
  m_white = Texture::Solid(64, 64, 255, 255, 255, 255, "white");
}

RenderServer::~RenderServer() {
  Close();
}

void RenderServer::OpenWindow(const std::string& title, int width, int height, bool vsync) {
  Close();
  if (width <= 0 || height <= 0) throw std::invalid_argument("Window size must be positive");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("No display available: ") + SDL_GetError());
  }
  m_videoStarted = true;
  // When the desktop's display cannot be reached (a DISPLAY left over from a
  // closed session), SDL goes on to video drivers that show nothing on a
  // desktop, and the game would run in a window nobody sees. Unless a driver
  // was asked for by name, only a desktop's own drivers count as a display (and
  // a web page's canvas, in the browser build).
  const char* chosen = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string driver = chosen ? chosen : "";
  if ((!asked || !*asked) && driver != "x11" && driver != "wayland" && driver != "windows" &&
      driver != "cocoa" && driver != "emscripten") {
    Close();
    throw std::runtime_error(
        "No display available: no desktop display answers (SDL could only "
        "start its \"" +
        driver + "\" video driver)");
  }
  if (!MakeWindow(title, width, height)) {
    std::string reason = SDL_GetError();
    Close();
    throw std::runtime_error("Cannot open a window: " + reason);
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
#ifndef __EMSCRIPTEN__
  if (OnlySoftwareGlHere()) {
    // SDL's software renderer into the window's own framebuffer: no GL is loaded.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer)
      Debug::Log("The window draws with SDL's software renderer: this X server gives GL no GPU");
  }
#endif
  if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, flags);
  if (!m_renderer) {
    Debug::LogWarning(std::string("No accelerated renderer, drawing in software: ") +
                      SDL_GetError());
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
#ifndef __EMSCRIPTEN__
  if (m_renderer) UseSoftwareIfGlIsSoftware(title, width, height);
#endif
  if (!m_renderer) {
    std::string reason = SDL_GetError();
    Close();
    throw std::runtime_error("Cannot create a renderer: " + reason);
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

bool RenderServer::MakeWindow(const std::string& title, int width, int height) {
  Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
#ifdef __EMSCRIPTEN__
  // A phone's screen has several pixels to each of the page's: the canvas
  // takes them all, so that text and pictures stay crisp.
  windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
#else
  // Within the screen's usable area, of the game's shape when it must shrink.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    WindowFit::Size size =
        WindowFit::OpeningSize(usable.w, usable.h, {width, height}, WindowFit::Aspect());
    width = size.width;
    height = size.height;
  }
#endif
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, windowFlags);
  if (m_window) SDL_SetWindowMinimumSize(m_window, 160, 90);
  return m_window != nullptr;
}

bool RenderServer::PrefersSoftwareRenderer(std::string_view rendererName,
                                           std::string_view glRenderer) {
  if (rendererName.substr(0, 6) != "opengl") return false;  // opengl, opengles2, opengles
  std::string gl(glRenderer);
  std::transform(gl.begin(), gl.end(), gl.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* rasteriser :
       {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
    if (gl.find(rasteriser) != std::string::npos) return true;
  }
  return false;
}

bool RenderServer::XServerMayHaveGpuGl(const std::function<bool(const char*)>& hasExtension) {
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (hasExtension(extension)) return true;
  return false;
}

bool RenderServer::OnlySoftwareGlHere() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) return false;  // the renderer asked for is made
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return false;
  // Xlib is loaded already (SDL's X11 driver uses it); a connection of our own
  // to the same display asks the server what it has.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return false;
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
  auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(xlib, "XOpenDisplay"));
  auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(xlib, "XCloseDisplay"));
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
  bool software = false;
  if (open && close && query) {
    if (void* display = open(nullptr)) {
      software = !XServerMayHaveGpuGl([&](const char* name) {
        int opcode = 0, event = 0, error = 0;
        return query(display, name, &opcode, &event, &error) != 0;
      });
      close(display);
    }
  }
  SDL_UnloadObject(xlib);
  return software;
}

void RenderServer::UseSoftwareIfGlIsSoftware(const std::string& title, int width, int height) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) return;  // the renderer asked for stays
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_renderer, &info) != 0 || !info.name) return;
  if (std::string_view(info.name).substr(0, 6) != "opengl") return;
  // The renderer's context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  const std::string glRenderer = name ? reinterpret_cast<const char*>(name) : "";
  if (!PrefersSoftwareRenderer(info.name, glRenderer)) return;
  // The GL driver goes with the renderer, the window made for it and the
  // display connection that keeps the driver loaded. SDL's software renderer
  // then draws into the window's own framebuffer (the X server's shared
  // memory), which needs no GL at all.
  SDL_DestroyRenderer(m_renderer);
  m_renderer = nullptr;
  SDL_DestroyWindow(m_window);
  m_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
#ifdef __GLIBC__
  // What the driver freed goes back to the system rather than staying in the heap.
  malloc_trim(0);
#endif
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m_videoStarted = false;
    return;
  }
  if (!MakeWindow(title, width, height)) return;
  m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_renderer) {
    Debug::LogWarning(std::string("No software renderer for the window, drawing with GL: ") +
                      SDL_GetError());
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
  } else {
    Debug::Log("The window draws with SDL's software renderer: the only OpenGL here is " +
               glRenderer + ", itself a software rasteriser");
  }
}

void RenderServer::OpenHeadless(int width, int height) {
  Close();
  if (width <= 0 || height <= 0) throw std::invalid_argument("Picture size must be positive");
  // Four bytes per pixel is what ReadPixel counts on when it reads a row as 32-bit values.
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!m_surface)
    throw std::runtime_error(std::string("Cannot create a picture: ") + SDL_GetError());
  m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  if (!m_renderer) {
    std::string reason = SDL_GetError();
    Close();
    throw std::runtime_error("Cannot create a software renderer: " + reason);
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void RenderServer::ReleaseCaches() {
  if (m_stack.texture) SDL_DestroyTexture(m_stack.texture);
  m_stack = {};
  for (KeptPanel& panel : m_panels)
    if (panel.texture) SDL_DestroyTexture(panel.texture);
  m_panels.clear();
  ReleaseSized(true);
}

void RenderServer::ReleaseSized(bool all) {
  for (auto it = m_sized.begin(); it != m_sized.end();) {
    const SizedCopy& copy = it->second;
    // A size asked for on one frame only goes as soon as the next frame passes.
    const std::uint64_t keep = copy.texture ? kSizedFrames : 1;
    if (all || m_frame - copy.lastFrame > keep) {
      if (copy.texture) SDL_DestroyTexture(copy.texture);
      it = m_sized.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t RenderServer::KeptSized() const {
  return static_cast<std::size_t>(std::count_if(
      m_sized.begin(), m_sized.end(), [](const auto& e) { return e.second.texture != nullptr; }));
}

bool RenderServer::SizedKey::operator==(const SizedKey& o) const {
  return picture == o.picture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
         src.h == o.src.h && width == o.width && height == o.height;
}

std::size_t RenderServer::SizedKeyHash::operator()(const SizedKey& k) const {
  std::uint64_t h = k.picture * 0x9E3779B97F4A7C15ull;
  for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.width, k.height})
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The picture's `src` at width x height, made once when it has been asked for
// on kSizedAfterFrames frames running (at once while the static layers are
// drawn); null when it is drawn at its own size, has not been asked for long
// enough, or cannot be made: the caller then draws it scaled.
SDL_Texture* RenderServer::Sized(Texture* texture, const SDL_Rect& src, int width, int height) {
  if (width == src.w && height == src.h) return nullptr;
  if (width <= 0 || height <= 0 || width > kMaxSizedSide || height > kMaxSizedSide) return nullptr;
  auto [it, added] = m_sized.try_emplace(SizedKey{texture->Id(), src, width, height});
  SizedCopy& copy = it->second;
  // Frames running on which this size was asked for.
  if (added || copy.lastFrame + 1 < m_frame) copy.frames = 0;
  if (added || copy.lastFrame != m_frame) ++copy.frames;
  copy.lastFrame = m_frame;
  if (copy.version == texture->Version() && (copy.texture || copy.failed)) return copy.texture;
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  copy.texture = nullptr;
  copy.failed = false;
  if (!m_inLayerStack && copy.frames < kSizedAfterFrames) return nullptr;
  copy.version = texture->Version();
  SDL_Surface* pixels = texture->MakeSized(src, width, height);
  if (pixels) {
    copy.texture = SDL_CreateTextureFromSurface(m_renderer, pixels);
    SDL_FreeSurface(pixels);
  }
  if (!copy.texture) {
    copy.failed = true;  // drawn scaled from then on
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
  ++m_sizedDraws;
  return copy.texture;
}

void RenderServer::Close() {
  if (m_renderer) {
    ReleaseCaches();
    Texture::ReleaseAll(m_renderer);
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
  }
  if (m_surface) {
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
  }
  if (m_window) {
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
  }
  if (m_videoStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_videoStarted = false;
  }
  m_pendingScreenshot.clear();
}

SDL_Rect RenderServer::ContentRect() const {
  if (m_surface) return {0, 0, m_surface->w, m_surface->h};
  int w = 0, h = 0;
  if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return m_window ? WindowFit::Content(w, h) : SDL_Rect{0, 0, w, h};
}

int RenderServer::Width() const {
  return ContentRect().w;
}

int RenderServer::Height() const {
  return ContentRect().h;
}

void RenderServer::ClearContent(SDL_Color color) {
  if (!m_letterboxed) {
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_renderer);
    return;
  }
  // A clear would paint the bars too: only the picture's own area is filled.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(m_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Vector2 RenderServer::WorldToPixel(Vector2 world) const {
  return m_camera.WorldToPixel(world, static_cast<float>(Width()), static_cast<float>(Height()));
}

Vector2 RenderServer::PixelToWorld(Vector2 pixel) const {
  return m_camera.PixelToWorld(pixel, static_cast<float>(Width()), static_cast<float>(Height()));
}

// Both lists draw their numbers from one counter, and the number is written to the stored copy, so
// whatever sequence the caller had set is overwritten.
void RenderServer::Submit(const WorldDrawItem& item) {
  m_world.push_back(item);
  m_world.back().sequence = m_sequence++;
}

void RenderServer::Submit(const UIDrawItem& item) {
  m_ui.push_back(item);
  m_ui.back().sequence = m_sequence++;
}

// NaN and infinity switch the dimming off; an infinite value would otherwise clamp to 1 and turn
// the picture black.
void RenderServer::SetDimming(float alpha) {
  m_dimming = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

void RenderServer::Sort() {
  std::sort(m_world.begin(), m_world.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sequence < b.sequence;
  });
  std::sort(m_ui.begin(), m_ui.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

void RenderServer::Render() {
  m_stats = {};
  if (m_renderer) {
    float width = static_cast<float>(Width());
    float height = static_cast<float>(Height());
    // In a window of another shape the picture keeps its own, between black bars.
    const SDL_Rect content = ContentRect();
    int outputW = 0, outputH = 0;
    if (!m_surface) SDL_GetRendererOutputSize(m_renderer, &outputW, &outputH);
    m_letterboxed = !m_surface && (content.w != outputW || content.h != outputH);
    SDL_RenderSetViewport(m_renderer, nullptr);
    if (m_letterboxed) {
      SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
      SDL_RenderClear(m_renderer);
      SDL_RenderSetViewport(m_renderer, &content);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipping = false;

    Sort();
    float ppu = m_camera.PixelsPerUnit(height);
    // The static layers under everything else come from their texture when it
    // can be had; otherwise the frame starts from the background.
    std::size_t stack = 0;
    while (stack < m_world.size() && m_world[stack].kind == WorldDrawItem::Kind::Layer) ++stack;
    if (stack == 0 || ppu <= 0 || !DrawLayerStack(stack, width, height, ppu)) {
      stack = 0;
      ClearContent(ToSDL(m_camera.background));
    }
    if (ppu > 0) {
      for (std::size_t i = stack; i < m_world.size(); ++i)
        DrawWorldItem(m_world[i], width, height, ppu);
    }

    for (const UIDrawItem& item : m_ui) DrawUIItem(item, width, height);
    if (m_clipping) SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipping = false;
    if (m_dimming > 0) FillRect({0, 0, width, height}, Color(0, 0, 0, m_dimming));

    if (!m_pendingScreenshot.empty() && !m_surface) {
      std::string path;
      path.swap(m_pendingScreenshot);
      CaptureWindow(path);
    }
    SDL_RenderPresent(m_renderer);
    ++m_frame;
    std::size_t kept = 0;
    for (KeptPanel& panel : m_panels) {
      if (m_frame - panel.lastFrame > kPanelFrames) {
        if (panel.texture) SDL_DestroyTexture(panel.texture);
        continue;
      }
      m_panels[kept++] = panel;
    }
    m_panels.resize(kept);
    if (m_frame % kSizedSweepFrames == 0) ReleaseSized(false);
  }
  m_world.clear();
  m_ui.clear();
  m_sequence = 0;
}

bool RenderServer::DrawLayerStack(std::size_t count, float width, float height, float ppu) {
  if (m_stack.unsupported) return false;
  m_versions.clear();
  for (std::size_t i = 0; i < count; ++i) m_versions.push_back(m_world[i].layerVersion);
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (!m_stack.valid || m_stack.width != w || m_stack.height != h ||
      m_stack.versions != m_versions || !SameView(m_stack.camera, m_camera) ||
      m_stack.textureChanges != Texture::ChangeCount()) {
    m_stack.valid = false;
    if (m_stack.texture && (m_stack.width != w || m_stack.height != h)) {
      SDL_DestroyTexture(m_stack.texture);
      m_stack.texture = nullptr;
    }
    if (!m_stack.texture) {
      // The output's own pixel format, so that drawing into the texture and
      // copying it out gives the very pixels drawing straight to the output would.
      Uint32 format =
          m_surface ? m_surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
      m_stack.texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
      if (m_stack.texture) SDL_SetTextureBlendMode(m_stack.texture, SDL_BLENDMODE_NONE);
    }
    if (!m_stack.texture || SDL_SetRenderTarget(m_renderer, m_stack.texture) != 0) {
      Debug::LogWarning(std::string("Tile layers are drawn every frame (no drawing into "
                                    "textures here): ") +
                        SDL_GetError());
      ReleaseCaches();
      m_stack.unsupported = true;
      return false;
    }
    m_stack.width = w;
    m_stack.height = h;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_Color bg = ToSDL(m_camera.background);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(m_renderer);
    FrameStats frame = m_stats;
    m_stats = {};
    m_inLayerStack = true;
    for (std::size_t i = 0; i < count; ++i) DrawLayer(m_world[i], width, height, ppu);
    m_inLayerStack = false;
    m_stack.stats = m_stats;
    m_stats = frame;
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_stack.versions = m_versions;
    m_stack.camera = m_camera;
    m_stack.textureChanges = Texture::ChangeCount();
    m_stack.valid = true;
    ++m_stackDraws;
  }
  SDL_RenderCopy(m_renderer, m_stack.texture, nullptr, nullptr);
  m_stats.worldDrawn += m_stack.stats.worldDrawn;
  m_stats.worldCulled += m_stack.stats.worldCulled;
  return true;
}

void RenderServer::DrawLayer(const WorldDrawItem& item, float width, float height, float ppu) {
  if (!item.layer) return;
  m_layerItems.clear();
  item.layer->AppendItems(m_layerItems);
  for (const WorldDrawItem& picture : m_layerItems) {
    if (picture.kind == WorldDrawItem::Kind::Layer) continue;  // layers hold pictures only
    DrawWorldItem(picture, width, height, ppu);
  }
}

SDL_Texture* RenderServer::Tint(SDL_Texture* gpu, Color color) {
  if (!gpu) return nullptr;
  SDL_Color c = ToSDL(color);
  SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(gpu, c.a);
  return gpu;
}

// Colour and alpha modulation stay on an SDL texture until changed, so they are set for every
// draw; otherwise items sharing a texture would inherit each other's tint. Null means the upload
// gave no texture, and callers skip the draw.
SDL_Texture* RenderServer::Prepare(Texture* texture, Color color) {
  SDL_Texture* gpu = texture->Upload(m_renderer);
  if (!gpu) return nullptr;
  SDL_Color c = ToSDL(color);
  SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(gpu, c.a);
  return gpu;
}

void RenderServer::DrawWorldItem(const WorldDrawItem& item, float width, float height, float ppu) {
  if (item.color.a <= 0) return;
  if (item.kind == WorldDrawItem::Kind::Layer) {
    DrawLayer(item, width, height, ppu);
  } else if (item.kind == WorldDrawItem::Kind::Text) {
    DrawWorldText(item, width, height, ppu);
  } else {
    DrawWorldSprite(item, width, height, ppu);
  }
}

namespace {
// A turn within a hair of a quarter is that quarter: a camera turned with the
// phone and a picture kept upright differ by rounding only.
double Snapped(double degrees) {
  const double quarters = std::round(degrees / 90.0);
  return std::fabs(degrees - quarters * 90.0) < 1e-3 ? quarters * 90.0 : degrees;
}
}  // namespace

void RenderServer::DrawWorldSprite(const WorldDrawItem& item, float width, float height,
                                   float ppu) {
  Texture* texture;
  SDL_Rect src;
  Vector2 pivot;
  float w, h;
  if (item.kind == WorldDrawItem::Kind::Sprite) {
    if (!item.sprite) return;
    texture = item.sprite->GetTexture();
    src = ToIntRect(item.sprite->TextureRect());
    pivot = item.sprite->Pivot();
    Vector2 size = item.sprite->Size();
    w = size.x * item.scale.x;
    h = size.y * item.scale.y;
  } else {
    texture = m_white.get();
    src = {0, 0, texture->Width(), texture->Height()};
    pivot = item.pivot;
    w = item.size.x * item.scale.x;
    h = item.size.y * item.scale.y;
  }
  // A mirror (flip or negative scale) turns the picture about its pivot, so the
  // pivot moves to the other side of the rectangle.
  bool flipX = item.flipX != (w < 0);
  bool flipY = item.flipY != (h < 0);
  float px = flipX ? 1 - pivot.x : pivot.x;
  float py = flipY ? 1 - pivot.y : pivot.y;
  float dw = std::fabs(w) * ppu;
  float dh = std::fabs(h) * ppu;
  if (dw <= 0 || dh <= 0) return;
  Vector2 p = m_camera.WorldToPixel(item.position, width, height);
  float reach = std::hypot(std::max(px, 1 - px) * dw, std::max(py, 1 - py) * dh);
  if (p.x + reach < 0 || p.x - reach > width || p.y + reach < 0 || p.y - reach > height) {
    ++m_stats.worldCulled;
    return;
  }
  SDL_FRect dst{p.x - px * dw, p.y - (1 - py) * dh, dw, dh};
  const double angle = Snapped(-(item.rotation - m_camera.rotation));
  const bool unturned = std::fmod(angle, 360.0) == 0;
  SDL_FPoint center{px * dw, (1 - py) * dh};
  if (!unturned && std::fmod(angle, 90.0) == 0) {
    // Turned by quarters (a maze turned with the phone): what it covers on
    // the screen gets whole-pixel edges as an unturned picture does, so that
    // neighbouring tiles still meet without a seam; it turns about its middle.
    const bool across = std::fmod(std::fabs(angle), 180.0) != 0;
    const float coverW = across ? dh : dw, coverH = across ? dw : dh;
    // The pivot stays where it is; the rectangle turns about it.
    const double a = angle * 3.14159265358979 / 180.0;
    const float cx = dw / 2 - center.x, cy = dh / 2 - center.y;
    const float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
    const float mx = p.x + cx * ca - cy * sa, my = p.y + cx * sa + cy * ca;
    float x0 = std::round(mx - coverW / 2), y0 = std::round(my - coverH / 2);
    float x1 = std::round(mx + coverW / 2), y1 = std::round(my + coverH / 2);
    if (x1 > x0 && y1 > y0) {
      if (item.kind == WorldDrawItem::Kind::Rectangle) {
        FillRect({x0, y0, x1 - x0, y1 - y0}, item.color);
        ++m_stats.worldDrawn;
        return;
      }
      const float w = across ? y1 - y0 : x1 - x0, h = across ? x1 - x0 : y1 - y0;
      dst = {(x0 + x1) / 2 - w / 2, (y0 + y1) / 2 - h / 2, w, h};
      center = {w / 2, h / 2};
    }
  }
  if (item.kind == WorldDrawItem::Kind::Rectangle && unturned) {
    FillRect(dst, item.color);
    ++m_stats.worldDrawn;
    return;
  }
  if (unturned) {
    // Unturned pictures get whole-pixel edges, rounded edge by edge, so that
    // neighbouring tiles meet without a seam between them.
    float x0 = std::round(dst.x), y0 = std::round(dst.y);
    float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
    if (x1 > x0 && y1 > y0) dst = {x0, y0, x1 - x0, y1 - y0};
  }
  SDL_Texture* gpu = nullptr;
  if (item.kind == WorldDrawItem::Kind::Sprite) {
    // Drawn as many pixels wide and high as the renderer would draw it.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    gpu = Tint(Sized(texture, src, w, h), item.color);
    if (gpu) src = {0, 0, w, h};
  }
  if (!gpu) gpu = Prepare(texture, item.color);
  if (!gpu) return;
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(m_renderer, gpu, &src, &dst, angle, &center,
                    static_cast<SDL_RendererFlip>(flip));
  ++m_stats.worldDrawn;
}

void RenderServer::DrawWorldText(const WorldDrawItem& item, float width, float height, float ppu) {
  if (!item.text) return;
  TextBlock& block = *item.text;
  const TextLayout& layout = block.Layout(item.textWidth);
  Vector2 size = layout.Size();
  float boxW = item.textWidth > 0 ? item.textWidth : size.x;
  float sx = item.unitsPerPixel * ppu * std::fabs(item.scale.x);
  float sy = item.unitsPerPixel * ppu * std::fabs(item.scale.y);
  if (sx <= 0 || sy <= 0) return;
  Vector2 p = m_camera.WorldToPixel(item.position, width, height);
  float reach = std::hypot(boxW * sx, size.y * sy);
  if (p.x + reach < 0 || p.x - reach > width || p.y + reach < 0 || p.y - reach > height) {
    ++m_stats.worldCulled;
    return;
  }
  float ox = p.x - item.pivot.x * boxW * sx;
  float oy = p.y - (1 - item.pivot.y) * size.y * sy;
  const double angle = Snapped(-(item.rotation - m_camera.rotation));
  const auto& runs = layout.Runs();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].visible) continue;
    Texture* texture = block.RunTexture(i);
    if (!texture) continue;
    SDL_FRect dst{ox + runs[i].x * sx, oy + runs[i].y * sy, texture->Width() * sx,
                  texture->Height() * sy};
    const Color color = block.RunColor(i) * item.color;
    const SDL_Rect whole{0, 0, texture->Width(), texture->Height()};
    SDL_Texture* gpu =
        Tint(Sized(texture, whole, static_cast<int>(dst.w), static_cast<int>(dst.h)), color);
    if (!gpu) gpu = Prepare(texture, color);
    if (!gpu) continue;
    SDL_FPoint center{p.x - dst.x, p.y - dst.y};
    SDL_RenderCopyExF(m_renderer, gpu, nullptr, &dst, angle, &center, SDL_FLIP_NONE);
  }
  ++m_stats.worldDrawn;
}

// SDL keeps a clip until it is changed, so an item without one must lift its predecessor's. The
// flag saves that call when no clip is set.
void RenderServer::SetClip(const UIDrawItem& item) {
  if (item.clip) {
    SDL_Rect clip = ToIntRect(item.clipRect);
    clip.w = std::max(0, clip.w);
    clip.h = std::max(0, clip.h);
    SDL_RenderSetClipRect(m_renderer, &clip);
    m_clipping = true;
  } else if (m_clipping) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipping = false;
  }
}

void RenderServer::DrawUIItem(const UIDrawItem& item, float width, float height) {
  if (item.color.a <= 0) return;
  if (item.clip && (item.clipRect.width <= 0 || item.clipRect.height <= 0)) return;
  SetClip(item);
  switch (item.kind) {
    case UIDrawItem::Kind::Image: {
      if (item.rect.width <= 0 || item.rect.height <= 0) return;
      SDL_FRect bounds{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
      // The bounds ignore rotation, so a turned image skips this test: its corners may reach the
      // screen even when its unturned rectangle does not.
      if (item.rotation == 0 && Outside(bounds, width, height)) return;
      DrawImage(item);
      break;
    }
    case UIDrawItem::Kind::Text:
      if (!item.text) return;
      DrawText(item, width, height);
      break;
    case UIDrawItem::Kind::Overlay:
      DrawOverlay(item);
      break;
  }
  ++m_stats.uiDrawn;
}

void RenderServer::DrawImage(const UIDrawItem& item) {
  Texture* texture = item.sprite ? item.sprite->GetTexture() : m_white.get();
  Rect srcRect = item.sprite ? item.sprite->TextureRect()
                             : Rect(0, 0, static_cast<float>(texture->Width()),
                                    static_cast<float>(texture->Height()));
  if (item.imageType == ImageType::Filled) {
    DrawFilled(item, texture, srcRect);
    return;
  }
  if (!item.sprite && std::fmod(item.rotation, 360.0f) == 0) {
    FillRect({item.rect.x, item.rect.y, item.rect.width, item.rect.height}, item.color);
    return;
  }
  SDL_Texture* gpu = Prepare(texture, item.color);
  if (!gpu) return;
  SDL_Rect src = ToIntRect(srcRect);
  if (item.imageType == ImageType::Sliced && item.sprite && !item.sprite->Border().IsZero()) {
    DrawSliced(item, gpu, src);
    return;
  }
  SDL_FRect dst{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
  if (SDL_Texture* sized =
          Tint(Sized(texture, src, static_cast<int>(dst.w), static_cast<int>(dst.h)), item.color)) {
    gpu = sized;
    src = {0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
  }
  if (item.rotation != 0) {
    SDL_FPoint center{item.pivot.x * dst.w, (1 - item.pivot.y) * dst.h};
    SDL_RenderCopyExF(m_renderer, gpu, &src, &dst, -item.rotation, &center, SDL_FLIP_NONE);
  } else {
    SDL_RenderCopyF(m_renderer, gpu, &src, &dst);
  }
}

void RenderServer::FillRect(const SDL_FRect& rect, Color color) {
  SDL_Color c = ToSDL(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(m_renderer, &rect);
}

struct RenderServer::SliceGeometry {
  int sx[4];
  int sy[4];
  float dx[4];
  float dy[4];
};

bool RenderServer::PanelKey::operator==(const PanelKey& o) const {
  return picture == o.picture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
         src.h == o.src.h && left == o.left && right == o.right && top == o.top &&
         bottom == o.bottom && width == o.width && height == o.height && offsetX == o.offsetX &&
         offsetY == o.offsetY;
}

// The nine pieces of a sliced image: source columns and rows, and where they go
// with the rectangle's top-left corner at (offsetX, offsetY).
RenderServer::SliceGeometry RenderServer::Slices(const UIDrawItem& item, const SDL_Rect& src,
                                                 float offsetX, float offsetY) {
  const SpriteBorder& border = item.sprite->Border();
  int bl = static_cast<int>(border.left), br = static_cast<int>(border.right);
  int bt = static_cast<int>(border.top), bb = static_cast<int>(border.bottom);
  float scale = std::max(0.0f, item.borderScale);
  float L = bl * scale, R = br * scale, T = bt * scale, B = bb * scale;
  const Rect& r = item.rect;
  // A rectangle smaller than its borders shrinks the borders in proportion.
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
  // The nine parts meet on whole pixels: at a fractional scale (a phone's) the
  // renderer would round each part on its own and leave seams between them.
  float x = offsetX, y = offsetY;
  return {
      {src.x, src.x + bl, src.x + src.w - br, src.x + src.w},
      {src.y, src.y + bt, src.y + src.h - bb, src.y + src.h},
      {std::round(x), std::round(x + L), std::round(x + r.width - R), std::round(x + r.width)},
      {std::round(y), std::round(y + T), std::round(y + r.height - B), std::round(y + r.height)}};
}

void RenderServer::DrawSlices(SDL_Texture* gpu, const SliceGeometry& g) {
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_Rect s{g.sx[col], g.sy[row], g.sx[col + 1] - g.sx[col], g.sy[row + 1] - g.sy[row]};
      SDL_FRect d{g.dx[col], g.dy[row], g.dx[col + 1] - g.dx[col], g.dy[row + 1] - g.dy[row]};
      if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
      SDL_RenderCopyF(m_renderer, gpu, &s, &d);
    }
  }
}

void RenderServer::DrawSliced(const UIDrawItem& item, SDL_Texture* gpu, const SDL_Rect& src) {
  if (DrawKeptPanel(item, item.sprite->GetTexture(), gpu, src)) return;
  DrawSlices(gpu, Slices(item, src, item.rect.x, item.rect.y));
}

// A panel seen before with the same key is drawn once, untinted, into a texture
// a pixel larger than it (its position's fraction of a pixel kept, so the
// pieces land on the pixels they would on the output), then copied whole at
// the whole-pixel position with the item's tint.
bool RenderServer::DrawKeptPanel(const UIDrawItem& item, Texture* picture, SDL_Texture* gpu,
                                 const SDL_Rect& src) {
  const Rect& r = item.rect;
  float x0 = std::floor(r.x), y0 = std::floor(r.y);
  PanelKey key;
  key.picture = picture;
  key.src = src;
  key.left = item.sprite->Border().left * item.borderScale;
  key.right = item.sprite->Border().right * item.borderScale;
  key.top = item.sprite->Border().top * item.borderScale;
  key.bottom = item.sprite->Border().bottom * item.borderScale;
  key.width = r.width;
  key.height = r.height;
  key.offsetX = r.x - x0;
  key.offsetY = r.y - y0;
  KeptPanel* found = nullptr;
  for (KeptPanel& panel : m_panels) {
    if (panel.key == key) {
      found = &panel;
      break;
    }
  }
  if (!found) {
    // First seen: drawn piece by piece; kept if it shows up again.
    if (m_panels.size() >= kMaxKeptPanels) {
      auto oldest = std::min_element(
          m_panels.begin(), m_panels.end(),
          [](const KeptPanel& a, const KeptPanel& b) { return a.lastFrame < b.lastFrame; });
      if (oldest->texture) SDL_DestroyTexture(oldest->texture);
      m_panels.erase(oldest);
    }
    m_panels.push_back({key, nullptr, 0, 0, m_frame, 0});
    return false;
  }
  found->lastFrame = m_frame;
  if (found->texture && found->textureChanges != Texture::ChangeCount()) {
    SDL_DestroyTexture(found->texture);
    found->texture = nullptr;
  }
  if (!found->texture) {
    int w = static_cast<int>(std::ceil(r.XMax() - x0)) + 1;
    int h = static_cast<int>(std::ceil(r.YMax() - y0)) + 1;
    if (w > 4096 || h > 4096) return false;
    Uint32 format =
        m_surface ? m_surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* kept = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!kept) return false;
    if (SDL_SetRenderTarget(m_renderer, kept) != 0) {
      SDL_DestroyTexture(kept);
      return false;
    }
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    // The pieces replace the clear pixels as they are (no blending), so the
    // texture holds the picture's own colours and coverage.
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    DrawSlices(gpu, Slices(item, src, key.offsetX, key.offsetY));
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, nullptr);
    found->texture = kept;
    found->width = w;
    found->height = h;
    found->textureChanges = Texture::ChangeCount();
    ++m_panelDraws;
  }
  SDL_Color c = ToSDL(item.color);
  SDL_SetTextureColorMod(found->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(found->texture, c.a);
  SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), found->width, found->height};
  SDL_RenderCopy(m_renderer, found->texture, nullptr, &dst);
  return true;
}

// Builds a mesh of just the filled part. Texture coordinates follow the vertex positions, so a
// partial fill crops the picture rather than squeezing it.
void RenderServer::DrawFilled(const UIDrawItem& item, Texture* texture, const Rect& src) {
  float amount = Mathf::Clamp01(item.fillAmount);
  if (amount <= 0) return;
  // Vertex colours carry the tint here; the texture's own modulation stays white.
  SDL_Texture* gpu = Prepare(texture, Color::White());
  if (!gpu) return;
  const Rect& r = item.rect;
  float tw = static_cast<float>(texture->Width());
  float th = static_cast<float>(texture->Height());
  SDL_Color color = ToSDL(item.color);
  // (u, v) in 0..1 across the rectangle, v downwards.
  auto vertex = [&](float u, float v) {
    SDL_Vertex out;
    out.position = {r.x + u * r.width, r.y + v * r.height};
    out.color = color;
    // Coordinates are fractions of the whole texture, of which the sprite may be only a part:
    // src.x = 64, width 32 and u = 0.5 in a texture 256 wide give 80 / 256 = 0.3125.
    out.tex_coord = {(src.x + u * src.width) / tw, (src.y + v * src.height) / th};
    return out;
  };
  m_vertices.clear();
  m_indices.clear();
  if (item.fillMethod == FillMethod::Radial360) {
    // Sweep from the origin edge's middle, in the unit square around the centre,
    // adding the corners the sweep passes so every fan triangle has a straight
    // outer edge.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // An origin outside 0 to 3 is clamped, so 7 acts as 3.
    float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
    // Angles grow counter-clockwise from the right edge. Clockwise from the bottom at -90, a
    // quarter sweep ends at -180, the left edge.
    float sign = item.clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    m_vertices.push_back(vertex(0.5f, 0.5f));
    auto boundary = [&](float t) {
      float a = (start + sign * t) * Mathf::Deg2Rad;
      float cx = std::cos(a), cy = std::sin(a);
      // Dividing by the larger component pushes the point from the circle out to the square's
      // edge: at 45 degrees both are equal, giving u = 1 and v = 0, the top right corner. The
      // larger one is at least about 0.7, so it cannot be zero.
      float m = std::max(std::fabs(cx), std::fabs(cy));
      float u = 0.5f + 0.5f * cx / m;
      float v = 0.5f - 0.5f * cy / m;
      m_vertices.push_back(vertex(u, v));
    };
    boundary(0);
    // Every start is the middle of an edge, so corners lie at 45, 135, 225 and 315 degrees from
    // it. An amount of 0.5 sweeps 180 and yields points at 0, 45, 135 and 180, hence three
    // triangles. The strict comparison avoids a doubled point when the sweep ends on a corner.
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) boundary(corner);
    boundary(sweep);
    for (int i = 1; i + 1 < static_cast<int>(m_vertices.size()); ++i) {
      m_indices.push_back(0);
      m_indices.push_back(i);
      m_indices.push_back(i + 1);
    }
  } else {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (item.fillMethod == FillMethod::Horizontal) {
      if (item.fillOrigin == FillOrigin::Right)
        u0 = 1 - amount;
      else
        u1 = amount;
    } else {
      // As v counts downwards, filling from the bottom moves the upper edge: an amount of 0.25
      // gives v0 = 0.75.
      if (item.fillOrigin == FillOrigin::Top)
        v1 = amount;
      else
        v0 = 1 - amount;
    }
    m_vertices.push_back(vertex(u0, v0));
    m_vertices.push_back(vertex(u1, v0));
    m_vertices.push_back(vertex(u1, v1));
    m_vertices.push_back(vertex(u0, v1));
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(i);
  }
  SDL_RenderGeometry(m_renderer, gpu, m_vertices.data(), static_cast<int>(m_vertices.size()),
                     m_indices.data(), static_cast<int>(m_indices.size()));
}

// Draws each run at its texture's own size, without scaling. The visible area is the output,
// narrowed to the item's clip if it has one, and runs wholly outside it are skipped.
void RenderServer::DrawText(const UIDrawItem& item, float width, float height) {
  TextBlock& block = *item.text;
  const Rect& r = item.rect;
  const TextLayout& layout = block.Layout(r.width);
  float oy = block.VerticalOffset(r.width, r.height);
  float maxX = width, maxY = height, minX = 0, minY = 0;
  if (item.clip) {
    minX = std::max(minX, item.clipRect.x);
    minY = std::max(minY, item.clipRect.y);
    maxX = std::min(maxX, item.clipRect.XMax());
    maxY = std::min(maxY, item.clipRect.YMax());
  }
  const auto& runs = layout.Runs();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const PlacedRun& run = runs[i];
    if (!run.visible) continue;
    // Skip lines outside the visible area before touching their textures.
    float top = r.y + oy + run.y;
    if (top >= maxY || top + run.height <= minY) continue;
    Texture* texture = block.RunTexture(i);
    if (!texture) continue;
    SDL_FRect dst{r.x + run.x, top, static_cast<float>(texture->Width()),
                  static_cast<float>(texture->Height())};
    // The width comes from the texture, so this sideways test has to wait until the texture has
    // been fetched.
    if (dst.x >= maxX || dst.x + dst.w <= minX) continue;
    SDL_Texture* gpu = Prepare(texture, block.RunColor(i) * item.color);
    if (!gpu) continue;
    SDL_RenderCopyF(m_renderer, gpu, nullptr, &dst);
  }
}

// Covers the rectangle with spans that leave the holes free. Neighbouring rows without a cut are
// merged into one tall band; a row with cuts becomes strips one pixel high between them. The spans
// do not overlap, since a translucent colour would show darker wherever two met.
void RenderServer::DrawOverlay(const UIDrawItem& item) {
  const Rect& r = item.rect;
  if (r.width <= 0 || r.height <= 0) return;
  m_spans.clear();
  // Rounding outwards includes partly covered rows: from 10.5 to 20.2, rows 10 to 20 are drawn.
  int y0 = static_cast<int>(std::floor(r.y));
  int y1 = static_cast<int>(std::ceil(r.YMax()));
  int bandStart = y0;
  auto flushBand = [&](int y) {
    if (y > bandStart) {
      m_spans.push_back(
          {r.x, static_cast<float>(bandStart), r.width, static_cast<float>(y - bandStart)});
    }
  };
  int holeCount = item.holes ? item.holeCount : 0;
  for (int y = y0; y < y1; ++y) {
    // A row belongs to a hole when its centre does: a hole at y = 10 with height 5 takes rows 10
    // to 14.
    float cy = y + 0.5f;
    m_cuts.clear();
    for (int h = 0; h < holeCount; ++h) {
      const OverlayHole& hole = item.holes[h];
      const Rect& hr = hole.rect;
      if (hr.width <= 0 || hr.height <= 0 || cy < hr.y || cy >= hr.YMax()) continue;
      float a = hr.x, b = hr.XMax();
      if (hole.ellipse) {
        float ry = hr.height * 0.5f;
        // dy runs from -1 at the ellipse's top to 1 at its bottom. For a width of 100 and dy =
        // 0.6, half is 50 * 0.8 = 40, so the cut reaches 40 to each side of the middle.
        float dy = (cy - (hr.y + ry)) / ry;
        float half = hr.width * 0.5f * std::sqrt(std::max(0.0f, 1 - dy * dy));
        a = hr.x + hr.width * 0.5f - half;
        b = hr.x + hr.width * 0.5f + half;
      }
      // Cuts are trimmed to the overlay, so a hole reaching past its edge cannot produce spans
      // outside it.
      a = std::max(a, r.x);
      b = std::min(b, r.XMax());
      if (b <= a) continue;
      // Keep the cuts sorted by start (few holes: insertion).
      std::size_t at = m_cuts.size();
      m_cuts.push_back(a);
      m_cuts.push_back(b);
      // Each cut is a start and an end side by side, so both are swapped together and the index
      // moves by two. The left-to-right walk below depends on this order.
      while (at >= 2 && m_cuts[at - 2] > m_cuts[at]) {
        std::swap(m_cuts[at - 2], m_cuts[at]);
        std::swap(m_cuts[at - 1], m_cuts[at + 1]);
        at -= 2;
      }
    }
    if (m_cuts.empty()) continue;
    // Closes the band above this row; the next one can start no earlier than the row below. With
    // y0 = 0 and the first cut in row 5, the band covers rows 0 to 4.
    flushBand(y);
    bandStart = y + 1;
    float x = r.x;
    for (std::size_t c = 0; c < m_cuts.size(); c += 2) {
      if (m_cuts[c] > x) m_spans.push_back({x, static_cast<float>(y), m_cuts[c] - x, 1.0f});
      // The maximum handles overlapping holes: after a cut from 10 to 50, one from 20 to 30 leaves
      // x at 50, so nothing inside the wider hole is painted.
      x = std::max(x, m_cuts[c + 1]);
    }
    if (x < r.XMax()) m_spans.push_back({x, static_cast<float>(y), r.XMax() - x, 1.0f});
  }
  // Emits the rows after the last cut, or the whole overlay when no hole touched it.
  flushBand(y1);
  SDL_Color c = ToSDL(item.color);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectsF(m_renderer, m_spans.data(), static_cast<int>(m_spans.size()));
}

void RenderServer::WritePng(SDL_Surface* surface, const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    throw std::runtime_error("Cannot write screenshot '" + path + "': " + IMG_GetError());
  }
}

// Runs in the middle of Render, where an exception would skip presenting and emptying the lists,
// so failures are logged instead of thrown.
void RenderServer::CaptureWindow(const std::string& path) {
  int w = Width(), h = Height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Debug::LogError(std::string("Cannot capture the window: ") + SDL_GetError());
    return;
  }
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                           shot->pitch) != 0) {
    Debug::LogError(std::string("Cannot read the window's pixels: ") + SDL_GetError());
  } else {
    try {
      WritePng(shot, path);
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
    }
  }
  SDL_FreeSurface(shot);
}

// In window mode only the path is stored; a second request before the next frame replaces the
// first.
void RenderServer::SaveScreenshot(const std::string& path) {
  if (!m_renderer) throw std::runtime_error("Cannot save a screenshot: nothing is being drawn");
  if (path.empty()) throw std::invalid_argument("Screenshot needs a file path");
  if (m_surface) {
    WritePng(m_surface, path);
  } else {
    m_pendingScreenshot = path;
  }
}

Color RenderServer::ReadPixel(int x, int y) const {
  if (!m_surface) throw std::logic_error("ReadPixel needs the headless renderer");
  if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) {
    throw std::out_of_range("Pixel outside the picture");
  }
  // The pitch is a row's length in bytes and may include padding, so the row is found in bytes
  // before it is read as 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
  std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
  std::uint8_t r, g, b, a;
  SDL_GetRGBA(value, m_surface->format, &r, &g, &b, &a);
  return Color::FromRGBA8(r, g, b, a);
}

}  // namespace Engine
