#pragma once
// The rendering server. Scene components hand it plain draw items every frame;
// Render() sorts them and draws the world through the camera, then the screen
// items above it, then presents. It draws either to a resizable window or, with
// no video device at all, into an in-memory picture (the software renderer on
// an SDL surface) that can be read back or saved as a PNG.
//
// Static layers (tile map layers, see StaticLayer.h) drawn before every other
// world item are kept drawn, over the camera's background, in one texture of the
// output's size: a frame copies it instead of drawing their pictures again, and
// draws them again only when a layer's version, the camera, the output size or
// a texture's pixels change.
//
// A nine-sliced image seen with the same picture, size and borders on two
// frames running is drawn once into a texture of its own and copied out with
// its tint from then on; kept panels not drawn for a second are let go.
//
// A picture drawn at another size than its pixels (a sprite, a plain UI image,
// a run of world text) on three frames running is made once at the size it is
// drawn, an SVG rasterised again at that size, any other scaled once, and
// copied without scaling from then on. The copy is kept by picture, region and
// size, so a window resized, a phone turned or another pixel ratio makes new
// ones; copies not drawn for a second are let go, and a picture's own change
// (Texture::Version) makes its copies again. A picture that changes size every
// frame (a tween) is scaled as it is drawn.
//
// The item lists keep their storage between frames, so after the first frames
// submitting and drawing allocate nothing. Without an open output, Render()
// only empties the lists (the game can run with no picture at all).

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Render/CameraView.h"
#include "engine/Render/Texture.h"
#include "engine/Render/UIDrawItem.h"
#include "engine/Render/WorldDrawItem.h"

namespace Engine {

class RenderServer {
 public:
  struct FrameStats {
    int worldDrawn = 0;
    int worldCulled = 0;
    int uiDrawn = 0;
  };

  RenderServer();
  ~RenderServer();
  RenderServer(const RenderServer&) = delete;
  RenderServer& operator=(const RenderServer&) = delete;

  // A resizable window, drawn by the accelerated renderer unless that is a
  // software rasteriser (see PrefersSoftwareRenderer) and no renderer was
  // asked for (SDL_RENDER_DRIVER). Throws std::runtime_error when there is no display (the
  // message says so) or the window cannot be made.
  void OpenWindow(const std::string& title, int width, int height, bool vsync = true);
  // Whether a window should draw with SDL's own software renderer rather than
  // the accelerated one SDL made (`rendererName`, as SDL_GetRendererInfo names
  // it) on a GL driver that calls itself `glRenderer`: true when that driver
  // is itself a software rasteriser (Mesa's llvmpipe, softpipe or swrast,
  // SwiftShader), which draws 2D no faster than SDL's own and keeps a large
  // compiler and driver in memory. A real GPU keeps the accelerated renderer.
  static bool PrefersSoftwareRenderer(std::string_view rendererName, std::string_view glRenderer);

  // Whether an X server whose extensions `hasExtension` tells can give GL a
  // GPU at all: only through DRI3 or DRI2 (Mesa) or NV-GLX (NVIDIA's driver).
  // Without them (Xvfb, a remote display) GL there is a software rasteriser,
  // so the window draws in software without loading GL to ask.
  static bool XServerMayHaveGpuGl(const std::function<bool(const char*)>& hasExtension);

  // An offscreen picture of width x height pixels; needs no video device.
  void OpenHeadless(int width, int height);
  void Close();

  bool IsOpen() const { return m_renderer != nullptr; }
  bool IsHeadless() const { return m_surface != nullptr; }
  // The picture's size in pixels (follows the window when it is resized): the
  // whole output, or in a window of another shape than WindowFit's the
  // letterboxed part of it that ContentRect gives (top-left origin).
  int Width() const;
  int Height() const;
  SDL_Rect ContentRect() const;
  SDL_Window* Window() const { return m_window; }
  SDL_Renderer* Renderer() const { return m_renderer; }

  void SetCamera(const CameraView& camera) { m_camera = camera; }
  const CameraView& Camera() const { return m_camera; }
  Vector2 WorldToPixel(Vector2 world) const;
  Vector2 PixelToWorld(Vector2 pixel) const;

  void Submit(const WorldDrawItem& item);
  void Submit(const UIDrawItem& item);
  std::size_t WorldItemCount() const { return m_world.size(); }
  std::size_t UIItemCount() const { return m_ui.size(); }
  // The items submitted since the last Render, in submission order (in drawing
  // order after Sort).
  const std::vector<WorldDrawItem>& WorldItems() const { return m_world; }
  const std::vector<UIDrawItem>& UIItems() const { return m_ui; }
  // Storage reserved for items (grows only when a frame has more than ever).
  std::size_t WorldCapacity() const { return m_world.capacity(); }
  std::size_t UICapacity() const { return m_ui.capacity(); }

  // Darkens every frame by `alpha` (0..1) over the world and the UI: the
  // brightness of the game's picture on a desktop.
  void SetDimming(float alpha);
  float Dimming() const { return m_dimming; }

  // Puts the items in drawing order: world items by sorting layer, then sorting
  // order, then submission; screen items by order, then submission. Render does
  // this itself before drawing.
  void Sort();
  // Draws everything submitted since the last call, presents and empties the lists.
  void Render();
  const FrameStats& LastFrameStats() const { return m_stats; }
  // Times the bottom static layers were drawn into their texture (diagnostics
  // and tests: it stays put while nothing they show changes).
  int LayerStackDraws() const { return m_stackDraws; }
  // Nine-sliced panels drawn into textures of their own so far, and kept now.
  int PanelDraws() const { return m_panelDraws; }
  std::size_t KeptPanels() const { return m_panels.size(); }
  // Pictures made at the size they are drawn so far, and kept now.
  int SizedDraws() const { return m_sizedDraws; }
  std::size_t KeptSized() const;

  // Headless: writes the last rendered frame now. Window: writes the next frame
  // when it is rendered. Throws std::runtime_error when nothing is open or the
  // file cannot be written (headless).
  void SaveScreenshot(const std::string& path);
  // Headless only: the colour of one pixel of the last frame. Throws
  // std::logic_error in window mode and std::out_of_range outside the picture.
  Color ReadPixel(int x, int y) const;
  // Headless only: the picture itself (null otherwise).
  SDL_Surface* FrameSurface() const { return m_surface; }

 private:
  void DrawWorldItem(const WorldDrawItem& item, float width, float height, float ppu);
  void DrawLayer(const WorldDrawItem& item, float width, float height, float ppu);
  bool DrawLayerStack(std::size_t count, float width, float height, float ppu);
  void ReleaseCaches();
  void DrawWorldSprite(const WorldDrawItem& item, float width, float height, float ppu);
  void DrawWorldText(const WorldDrawItem& item, float width, float height, float ppu);
  void DrawUIItem(const UIDrawItem& item, float width, float height);
  void DrawImage(const UIDrawItem& item);
  void DrawSliced(const UIDrawItem& item, SDL_Texture* texture, const SDL_Rect& src);
  struct SliceGeometry;
  static SliceGeometry Slices(const UIDrawItem& item, const SDL_Rect& src, float offsetX,
                              float offsetY);
  void DrawSlices(SDL_Texture* texture, const SliceGeometry& geometry);
  bool DrawKeptPanel(const UIDrawItem& item, Texture* texture, SDL_Texture* gpu,
                     const SDL_Rect& src);
  void DrawFilled(const UIDrawItem& item, Texture* texture, const Rect& src);
  void DrawText(const UIDrawItem& item, float width, float height);
  void DrawOverlay(const UIDrawItem& item);
  void FillRect(const SDL_FRect& rect, Color color);
  void ClearContent(SDL_Color color);
  void SetClip(const UIDrawItem& item);
  SDL_Texture* Prepare(Texture* texture, Color color);
  SDL_Texture* Tint(SDL_Texture* gpu, Color color);
  SDL_Texture* Sized(Texture* texture, const SDL_Rect& src, int width, int height);
  void ReleaseSized(bool all);
  void WritePng(SDL_Surface* surface, const std::string& path);
  bool MakeWindow(const std::string& title, int width, int height);
  void UseSoftwareIfGlIsSoftware(const std::string& title, int width, int height);
  bool OnlySoftwareGlHere();
  void CaptureWindow(const std::string& path);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_surface = nullptr;
  bool m_videoStarted = false;
  std::unique_ptr<Texture> m_white;

  CameraView m_camera;
  std::vector<WorldDrawItem> m_world;
  std::vector<UIDrawItem> m_ui;
  std::uint32_t m_sequence = 0;
  FrameStats m_stats;
  bool m_clipping = false;
  bool m_letterboxed = false;  // this frame draws into a part of the window
  float m_dimming = 0;

  // Scratch storage reused by every frame.
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<SDL_FRect> m_spans;
  std::vector<float> m_cuts;
  std::vector<WorldDrawItem> m_layerItems;

  // The bottom static layers drawn into one texture, and what they were drawn from.
  struct LayerStack {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool valid = false;
    bool unsupported = false;  // the renderer cannot draw into textures
    std::vector<std::uint64_t> versions;
    CameraView camera;
    std::uint64_t textureChanges = 0;
    FrameStats stats;  // what drawing them counted
  };
  LayerStack m_stack;

  // Nine-sliced panels by what they are drawn from; `texture` is null while a
  // panel has been seen on one frame only.
  struct PanelKey {
    const Texture* picture = nullptr;
    SDL_Rect src{};
    float left = 0, right = 0, top = 0, bottom = 0;  // drawn border widths
    float width = 0, height = 0;
    float offsetX = 0, offsetY = 0;  // the position's fraction of a pixel
    bool operator==(const PanelKey& o) const;
  };
  struct KeptPanel {
    PanelKey key;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
    std::uint64_t textureChanges = 0;
  };
  std::vector<KeptPanel> m_panels;

  // Pictures at the size they are drawn, by picture, region and size;
  // `texture` is null while one has been asked for on one frame only.
  struct SizedKey {
    std::uint64_t picture = 0;  // Texture::Id
    SDL_Rect src{};
    int width = 0, height = 0;
    bool operator==(const SizedKey& o) const;
  };
  struct SizedKeyHash {
    std::size_t operator()(const SizedKey& k) const;
  };
  struct SizedCopy {
    SDL_Texture* texture = nullptr;
    bool failed = false;
    std::uint64_t version = 0;
    int frames = 0;  // frames running it was asked for
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<SizedKey, SizedCopy, SizedKeyHash> m_sized;
  bool m_inLayerStack = false;  // drawing the static layers: made at once
  int m_sizedDraws = 0;
  std::uint64_t m_frame = 0;
  int m_panelDraws = 0;
  std::vector<std::uint64_t> m_versions;
  int m_stackDraws = 0;

  std::string m_pendingScreenshot;
};

}  // namespace Engine
