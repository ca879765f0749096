#pragma once
// A picture held in memory (an SDL surface) plus, lazily, its copy on the renderer
// that last drew it. Keeping the pixels on the CPU side lets pictures be loaded
// before any window exists and survive a renderer being replaced (window closed,
// headless surface resized): the renderer copy is simply made again on next use.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Texture {
 public:
  // Takes ownership of `surface` (converted to 32-bit RGBA with alpha). Throws
  // std::invalid_argument when the surface is null.
  Texture(SDL_Surface* surface, std::string name);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Pictures are refused beyond these, before anything is decoded: a side of
  // more than kMaxPictureSide pixels (16 times the largest picture the game
  // draws; 4096 x 4096 RGBA is already 64 MB) or a file of more than
  // kMaxPictureBytes.
  static constexpr int kMaxPictureSide = 4096;
  static constexpr std::size_t kMaxPictureBytes = 16u << 20;

  // The size a picture file declares, read from its header (PNG, JPEG, GIF,
  // BMP) or its root element (SVG: width and height, else the viewBox) without
  // decoding it. Throws std::runtime_error naming `name` when the bytes are not
  // one of these formats or declare no usable size.
  struct PictureInfo {
    int width = 0;
    int height = 0;
    bool svg = false;
    // SVG: the size it declares in pixels, before rounding up to width x height.
    double exactWidth = 0;
    double exactHeight = 0;
  };
  static PictureInfo ReadPictureInfo(const std::string& bytes, const std::string& name);

  // The work of rasterising an SVG, shapes times pixels, beyond which it is
  // refused (a fraction of a second on a modest machine).
  static constexpr double kMaxSvgWork = 1e9;

  enum class Format { None, Png, Svg };
  // The format a picture's name says (.png or .svg, any case), None otherwise.
  static Format FormatOfName(const std::string& name);

  // Loads a PNG or SVG file, the format chosen by its name; the bytes must be
  // of that format (a GIF named .png is refused, never decoded). The file must
  // be a regular file; its declared size is checked against the limits above
  // before decoding, and an SVG is made safe to rasterise first (SvgSafety.h).
  // An SVG is rasterised at `drawWidth` pixels wide (its height keeping the
  // picture's proportions) when that is above 0, else at its declared size;
  // other pictures are used at their own size. An SVG keeps its text and is
  // rasterised when its pixels are first needed (see Surface). Throws
  // std::runtime_error with the file's name and the reason when it cannot be used.
  static std::unique_ptr<Texture> Load(const std::string& path, int drawWidth = 0);
  // The same from the file's bytes; `name` gives the format and the messages.
  static std::unique_ptr<Texture> FromBytes(std::string bytes, const std::string& name,
                                            int drawWidth = 0);
  // A picture of width x height filled with one colour (RGBA bytes).
  static std::unique_ptr<Texture> Solid(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b, std::uint8_t a, std::string name);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const std::string& Name() const { return m_name; }
  // The pixels; after changing them call MarkDirty so the renderer copy is renewed.
  // An SVG picture is rasterised here the first time its pixels are needed
  // (asked for, or drawn); should that fail, it is logged and the picture is
  // transparent.
  SDL_Surface* Surface() const;
  // False while an SVG picture waits to be rasterised.
  bool HasPixels() const { return m_surface != nullptr; }
  // True when rasterising the SVG failed (it is then drawn transparent).
  bool RasteriseFailed() const { return m_rasteriseFailed; }
  void MarkDirty();

  // A number no other texture of this run has had: caches keyed by it cannot
  // mistake a new texture at an old one's address for the old one.
  std::uint64_t Id() const { return m_id; }
  // Goes up whenever this texture's pixels or filtering change.
  std::uint64_t Version() const { return m_version; }
  // Whether the picture is an SVG (it keeps its text, to be drawn at any size).
  bool IsVector() const { return !m_svg.empty(); }
  // A new picture (RGBA, the caller frees it) of the pixels `src` shows, made
  // width x height pixels once: an SVG shown whole is rasterised again at that
  // size (unless that is more work than kMaxSvgWork, or it failed before); any
  // other is scaled the way drawing would scale it (linearly, or to the nearest
  // pixel when not smooth). Null when it cannot be made.
  SDL_Surface* MakeSized(const SDL_Rect& src, int width, int height) const;

  // Linear filtering when scaled (default), or nearest for pixel art.
  void SetSmooth(bool smooth);
  bool Smooth() const { return m_smooth; }

  // The renderer-side texture for `renderer`, uploaded on first use; null when the
  // upload fails (the reason is logged once).
  SDL_Texture* Upload(SDL_Renderer* renderer);

  // Drops every renderer-side copy that belongs to `renderer`. Must be called
  // before that renderer is destroyed.
  static void ReleaseAll(SDL_Renderer* renderer);
  // Number of live Texture objects (diagnostics and cache tests).
  static int LiveCount();
  // Goes up whenever some texture's pixels or filtering change (MarkDirty,
  // SetSmooth), so that pictures drawn from textures can tell when to redraw.
  static std::uint64_t ChangeCount();

 private:
  // An SVG picture of width x height, rasterised from `svg` when first needed.
  Texture(std::string svg, int width, int height, std::string name);
  void Link();
  void Rasterise() const;
  void ReleaseGpu();

  mutable SDL_Surface* m_surface = nullptr;
  std::string m_svg;  // an SVG picture's text
  std::size_t m_svgShapes = 0;
  std::uint64_t m_id = 0;
  std::uint64_t m_version = 0;
  std::string m_name;
  int m_width = 0;
  int m_height = 0;
  bool m_smooth = true;
  bool m_dirty = false;
  bool m_edited = false;  // pixels changed since loading (MarkDirty)
  bool m_uploadFailed = false;
  mutable bool m_rasteriseFailed = false;
  SDL_Texture* m_gpu = nullptr;
  SDL_Renderer* m_gpuOwner = nullptr;
  // Intrusive list of every live texture, so a renderer can release its copies.
  Texture* m_prev = nullptr;
  Texture* m_next = nullptr;
};

}  // namespace Engine
