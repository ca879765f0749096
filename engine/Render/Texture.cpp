#include "engine/Render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Log/Debug.h"
#include "engine/Platform/RegularFile.h"
#include "engine/Render/SvgSafety.h"

namespace Engine {

namespace {
Texture* s_first = nullptr;
int s_liveCount = 0;
std::uint64_t s_changes = 0;
std::uint64_t s_lastId = 0;

// An SVG text rasterised by SDL_image at width x height (one scale for both
// sides, the smaller); null when it cannot be.
SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
    surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
  }
  return surface;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : m_name(std::move(name)) {
  if (!surface) throw std::invalid_argument("Texture '" + m_name + "' has no pixels");
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
      throw std::runtime_error("Texture '" + m_name +
                               "' could not be converted: " + SDL_GetError());
    }
    surface = converted;
  }
  m_surface = surface;
  m_width = surface->w;
  m_height = surface->h;
  Link();
}

Texture::Texture(std::string svg, int width, int height, std::string name)
    : m_svg(std::move(svg)), m_name(std::move(name)), m_width(width), m_height(height) {
  Link();
}

void Texture::Link() {
  m_id = ++s_lastId;
  m_next = s_first;
  if (s_first) s_first->m_prev = this;
  s_first = this;
  ++s_liveCount;
}

SDL_Surface* Texture::Surface() const {
  if (!m_surface) Rasterise();
  return m_surface;
}

void Texture::Rasterise() const {
  SDL_Surface* surface = RasteriseSvg(m_svg, m_width, m_height);
  if (!surface) {
    m_rasteriseFailed = true;
    Debug::LogError("picture '" + m_name + "' could not be rasterised (" + IMG_GetError() +
                    "); it is drawn transparent");
  }
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  if (surface && (surface->w != m_width || surface->h != m_height)) {
    // Sprites were made for the size the picture declared: it keeps that size.
    Debug::LogWarning("picture '" + m_name + "' was rasterised at " + std::to_string(surface->w) +
                      " x " + std::to_string(surface->h) + " instead of " +
                      std::to_string(m_width) + " x " + std::to_string(m_height) +
                      "; it is scaled to that");
    SDL_Surface* sized =
        SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (sized) {
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(surface, nullptr, sized, nullptr);
    }
    SDL_FreeSurface(surface);
    surface = sized;
  }
  if (!surface)
    surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
  m_surface = surface;
}

SDL_Surface* Texture::MakeSized(const SDL_Rect& src, int width, int height) const {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    return nullptr;
  const bool whole = src.x == 0 && src.y == 0 && src.w == m_width && src.h == m_height;
  SDL_Surface* from = nullptr;
  SDL_Rect region = src;
  // Drawn again from its text only within the work allowed to a picture.
  const double work = static_cast<double>(std::max<std::size_t>(m_svgShapes, 1)) * width * height;
  if (IsVector() && whole && !m_edited && !m_rasteriseFailed && work <= kMaxSvgWork) {
    from = RasteriseSvg(m_svg, width, height);
    if (from && from->format->format != SDL_PIXELFORMAT_RGBA32) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(from);
      from = converted;
    }
    if (!from) return nullptr;
    if (from->w == width && from->h == height) return from;
    if (from->w >= width && from->h >= height && from->w - width <= 1 && from->h - height <= 1) {
      // A side rounded up by the rasteriser holds the edge of a pixel's width
      // at most: cut off.
      SDL_Surface* cut =
          SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
      if (cut) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect part{0, 0, width, height};
        SDL_BlitSurface(from, &part, cut, nullptr);
      }
      SDL_FreeSurface(from);
      return cut;
    }
    // The picture's proportions differ from the drawing's: stretched the rest.
    region = {0, 0, from->w, from->h};
  } else {
    SDL_Surface* pixels = Surface();
    if (!pixels) return nullptr;
    from = pixels;
  }
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (sized) {
    const int failed = m_smooth ? SDL_SoftStretchLinear(from, &region, sized, nullptr)
                                : SDL_SoftStretch(from, &region, sized, nullptr);
    if (failed != 0) {
      SDL_FreeSurface(sized);
      sized = nullptr;
    }
  }
  if (from != m_surface) SDL_FreeSurface(from);
  return sized;
}

Texture::~Texture() {
  ReleaseGpu();
  if (m_prev) m_prev->m_next = m_next;
  if (m_next) m_next->m_prev = m_prev;
  if (s_first == this) s_first = m_next;
  --s_liveCount;
  SDL_FreeSurface(m_surface);
}

namespace {

std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
unsigned BigEndian16(const std::string& b, std::size_t at) {
  return (static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8) |
         static_cast<unsigned>(static_cast<unsigned char>(b[at + 1]));
}
unsigned LittleEndian16(const std::string& b, std::size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(b[at])) |
         (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8);
}
long long LittleEndian32Signed(const std::string& b, std::size_t at) {
  std::uint32_t v = static_cast<std::uint32_t>(LittleEndian16(b, at)) |
                    (static_cast<std::uint32_t>(LittleEndian16(b, at + 2)) << 16);
  return static_cast<std::int32_t>(v);
}

// An SVG length in pixels, the way SDL_image's SVG reader counts them (96 per
// inch); a percentage or an unknown unit gives a negative number.
double SvgLength(const char* text) {
  std::string s = text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  s = s.substr(start);
  if (s.empty()) return -1;
  double value = 0;
  const char* begin = s.data();
  auto [end, ec] = std::from_chars(begin, begin + s.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return -1;
  std::string unit(end, begin + s.size());
  static const std::pair<const char*, double> kUnits[] = {
      {"", 1},           {"px", 1},  {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4},
      {"cm", 96 / 2.54}, {"in", 96}, {"em", 16},        {"ex", 8}};
  for (const auto& [name, scale] : kUnits)
    if (unit == name) return value * scale;
  return -1;
}

Texture::PictureInfo SvgInfo(const std::string& bytes, const std::string& name) {
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size()))
    throw std::runtime_error("picture '" + name + "' is not a readable SVG file");
  pugi::xml_node root = doc.document_element();
  std::string_view element = root.name();
  if (element != "svg" && !(element.size() > 4 && element.substr(element.size() - 4) == ":svg"))
    throw std::runtime_error("picture '" + name + "' is not an SVG file");
  double width = SvgLength(root.attribute("width").value());
  double height = SvgLength(root.attribute("height").value());
  if (width <= 0 || height <= 0) {
    // The view box "minX minY width height" stands in for a missing size.
    std::string box = root.attribute("viewBox").value();
    std::replace(box.begin(), box.end(), ',', ' ');
    std::istringstream in(box);
    in.imbue(std::locale::classic());
    double x = 0, y = 0, w = 0, h = 0;
    if (in >> x >> y >> w >> h && std::isfinite(w) && std::isfinite(h)) {
      if (width <= 0) width = w;
      if (height <= 0) height = h;
    }
  }
  if (!(width > 0) || !(height > 0))
    throw std::runtime_error("picture '" + name +
                             "' declares no size (an SVG needs width and height, or a viewBox)");
  constexpr double kHuge = 1e9;
  return {static_cast<int>(std::min(std::ceil(width), kHuge)),
          static_cast<int>(std::min(std::ceil(height), kHuge)), true, width, height};
}

}  // namespace

Texture::PictureInfo Texture::ReadPictureInfo(const std::string& b, const std::string& name) {
  auto starts = [&](std::string_view magic) { return b.compare(0, magic.size(), magic) == 0; };
  if (starts("\x89PNG\r\n\x1a\n")) {
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0)
      throw std::runtime_error("picture '" + name + "' is a broken PNG file (no header)");
    std::uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
    constexpr std::uint32_t kHuge = 1'000'000'000u;
    return {static_cast<int>(std::min(w, kHuge)), static_cast<int>(std::min(h, kHuge)), false};
  }
  if (starts("\xff\xd8")) {
    // JPEG: walk the markers up to the first start-of-frame.
    std::size_t at = 2;
    while (at + 9 < b.size()) {
      if (static_cast<unsigned char>(b[at]) != 0xff) break;
      unsigned marker = static_cast<unsigned char>(b[at + 1]);
      if (marker == 0xff) {
        ++at;
        continue;
      }
      unsigned length = BigEndian16(b, at + 2);
      bool frame =
          marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (frame)
        return {static_cast<int>(BigEndian16(b, at + 7)), static_cast<int>(BigEndian16(b, at + 5)),
                false};
      if (length < 2) break;
      at += 2 + length;
    }
    throw std::runtime_error("picture '" + name + "' is a broken JPEG file (no frame header)");
  }
  if (starts("GIF87a") || starts("GIF89a")) {
    if (b.size() < 10) throw std::runtime_error("picture '" + name + "' is a broken GIF file");
    return {static_cast<int>(LittleEndian16(b, 6)), static_cast<int>(LittleEndian16(b, 8)), false};
  }
  if (starts("BM") && b.size() >= 26) {
    long long w = LittleEndian32Signed(b, 18), h = LittleEndian32Signed(b, 22);
    return {static_cast<int>(std::min(std::llabs(w), 1'000'000'000LL)),
            static_cast<int>(std::min(std::llabs(h), 1'000'000'000LL)), false};
  }
  // SVG is text: an XML declaration, a comment or the root element first.
  std::size_t first = b.find_first_not_of(" \t\r\n");
  if (starts("\xef\xbb\xbf")) first = b.find_first_not_of(" \t\r\n", 3);
  if (first != std::string::npos && b[first] == '<') return SvgInfo(b, name);
  throw std::runtime_error("picture '" + name +
                           "' is not a PNG, SVG, JPEG, GIF or BMP file the game can read");
}

namespace {

// What the bytes of a picture are, from their first bytes.
std::string ContentKind(const std::string& b) {
  auto starts = [&](std::string_view magic) { return b.compare(0, magic.size(), magic) == 0; };
  if (starts("\x89PNG\r\n\x1a\n")) return "PNG";
  if (starts("\xff\xd8")) return "JPEG";
  if (starts("GIF8")) return "GIF";
  if (starts("BM")) return "BMP";
  using namespace std::string_view_literals;
  if (starts("RIFF") || starts("II*\0"sv) || starts("MM\0*"sv) || starts("\0\0\1\0"sv))
    return "other";
  std::size_t first = b.find_first_not_of(" \t\r\n", starts("\xef\xbb\xbf") ? 3 : 0);
  if (first != std::string::npos && b[first] == '<') return "SVG";
  return "";
}

// The PNG decoder reads chunks as their lengths say and is not told when the
// bytes run out (it goes on with whatever the read gave): every chunk must lie
// within the bytes, and the picture end with its end chunk.
void CheckPngChunks(const std::string& b, const std::string& name) {
  std::size_t at = 8;
  for (int chunks = 0;; ++chunks) {
    if (b.size() < at + 12 || chunks > 100000)
      throw std::runtime_error("picture '" + name + "' is a broken PNG file (cut short)");
    const std::size_t length = BigEndian32(b, at);
    if (length > b.size() - at - 12)
      throw std::runtime_error("picture '" + name + "' is a broken PNG file (a chunk of " +
                               std::to_string(length) + " bytes runs past its end)");
    const bool end = b.compare(at + 4, 4, "IEND") == 0;
    at += 12 + length;
    if (end) return;
  }
}

}  // namespace

Texture::Format Texture::FormatOfName(const std::string& name) {
  std::string ext = std::filesystem::path(name).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png") return Format::Png;
  if (ext == ".svg") return Format::Svg;
  return Format::None;
}

std::unique_ptr<Texture> Texture::Load(const std::string& path, int drawWidth) {
  if (FormatOfName(path) == Format::None)
    throw std::runtime_error("picture '" + path +
                             "' is not a .png or .svg file; the game reads pictures in those "
                             "two formats only");
  std::string bytes;
  try {
    bytes = ReadRegularFile(path, kMaxPictureBytes);
  } catch (const FileReadError& e) {
    throw std::runtime_error(std::string("Cannot load picture: ") + e.what());
  }
  return FromBytes(std::move(bytes), path, drawWidth);
}

std::unique_ptr<Texture> Texture::FromBytes(std::string bytes, const std::string& path,
                                            int drawWidth) {
  // The decoder is chosen by the name and the bytes must be what the name
  // says: a decoder picked by content would run on formats the game does not
  // ship, and their decoders have crashed on a few bytes.
  const Format format = FormatOfName(path);
  const std::string kind = ContentKind(bytes);
  const std::string named = format == Format::Png ? "PNG" : format == Format::Svg ? "SVG" : "";
  if (named.empty()) throw std::runtime_error("picture '" + path + "' is not a .png or .svg file");
  if (kind != named)
    throw std::runtime_error(
        "picture '" + path + "' is named ." + (format == Format::Png ? std::string("png") : "svg") +
        " but is not " + (format == Format::Png ? "a" : "an") + " " + named + " file" +
        (kind.empty() || kind == "other" ? std::string() : " (it holds a " + kind + " picture)") +
        "; the game reads PNG and SVG pictures only");
  std::size_t shapes = 0;
  if (format == Format::Svg) {
    SafeSvg safe = SanitiseSvg(bytes, path);
    bytes = std::move(safe.text);
    shapes = safe.shapes;
  }
  PictureInfo info = ReadPictureInfo(bytes, path);
  if (info.width <= 0 || info.height <= 0)
    throw std::runtime_error("picture '" + path + "' has no pixels (" + std::to_string(info.width) +
                             " x " + std::to_string(info.height) + ")");
  if (info.width > kMaxPictureSide || info.height > kMaxPictureSide)
    throw std::runtime_error(
        "picture '" + path + "' is " + std::to_string(info.width) + " x " +
        std::to_string(info.height) + " pixels; the game reads pictures of at most " +
        std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide));
  if (info.svg) {
    int width = info.width, height = info.height;
    if (drawWidth > 0 && drawWidth <= kMaxPictureSide) {
      // Rasterised at the size it is drawn at, proportions kept.
      width = drawWidth;
      height = std::max(1, static_cast<int>(std::lround(static_cast<double>(info.height) *
                                                        drawWidth / info.width)));
      height = std::min(height, kMaxPictureSide);
    }
    // The size SDL_image gives a picture asked for at width x height: one
    // scale for both sides, the smaller, and the sides rounded up.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(info.exactWidth),
                                 static_cast<float>(height) / static_cast<float>(info.exactHeight));
    int sizedWidth = static_cast<int>(std::ceil(static_cast<float>(info.exactWidth) * scale));
    int sizedHeight = static_cast<int>(std::ceil(static_cast<float>(info.exactHeight) * scale));
    if (sizedWidth < 1 || sizedHeight < 1 || sizedWidth > kMaxPictureSide ||
        sizedHeight > kMaxPictureSide) {
      sizedWidth = width;
      sizedHeight = height;
    }
    // Each shape is filled over the rows and columns it covers: the work of
    // drawing is bounded by the shapes times the pixels.
    const double work =
        static_cast<double>(std::max<std::size_t>(shapes, 1)) * sizedWidth * sizedHeight;
    if (work > kMaxSvgWork)
      throw std::runtime_error("picture '" + path + "' has " + std::to_string(shapes) +
                               " shapes: too many to draw at " + std::to_string(sizedWidth) +
                               " x " + std::to_string(sizedHeight) + " pixels");
    // Nothing to draw: transparent, without the rasteriser (which leaks what
    // it made for a picture without shapes).
    if (shapes == 0) return Solid(sizedWidth, sizedHeight, 0, 0, 0, 0, path);
    // Rasterised when first drawn: a scene builds many pictures it does not
    // show at once (popups, panels, other states of a button).
    auto texture =
        std::unique_ptr<Texture>(new Texture(std::move(bytes), sizedWidth, sizedHeight, path));
    texture->m_svgShapes = shapes;
    return texture;
  }
  CheckPngChunks(bytes, path);
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) throw std::runtime_error("Cannot load picture '" + path + "': " + SDL_GetError());
  SDL_Surface* surface = IMG_LoadPNG_RW(source);
  SDL_RWclose(source);
  if (!surface) {
    throw std::runtime_error("Cannot load picture '" + path + "': " + IMG_GetError());
  }
  if (surface->w != info.width || surface->h != info.height) {
    SDL_FreeSurface(surface);
    throw std::runtime_error("picture '" + path + "' decoded at another size than it declares");
  }
  return std::make_unique<Texture>(surface, path);
}

std::unique_ptr<Texture> Texture::Solid(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b, std::uint8_t a, std::string name) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("Solid texture '" + name + "' needs a positive size");
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(std::string("Cannot create surface: ") + SDL_GetError());
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
  return std::make_unique<Texture>(surface, std::move(name));
}

void Texture::MarkDirty() {
  m_dirty = true;
  m_edited = true;
  ++s_changes;
  ++m_version;
}

void Texture::SetSmooth(bool smooth) {
  if (smooth != m_smooth) {
    ++s_changes;
    ++m_version;
  }
  m_smooth = smooth;
  if (m_gpu) SDL_SetTextureScaleMode(m_gpu, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  if (m_gpu && m_gpuOwner == renderer && !m_dirty) return m_gpu;
  ReleaseGpu();
  m_dirty = false;
  SDL_Surface* pixels = Surface();
  m_gpu = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
  if (!m_gpu) {
    if (!m_uploadFailed) {
      Debug::LogError("Texture '" + m_name + "' could not be uploaded: " + SDL_GetError());
    }
    m_uploadFailed = true;
    return nullptr;
  }
  m_gpuOwner = renderer;
  SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(m_gpu, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return m_gpu;
}

void Texture::ReleaseGpu() {
  if (m_gpu) SDL_DestroyTexture(m_gpu);
  m_gpu = nullptr;
  m_gpuOwner = nullptr;
}

void Texture::ReleaseAll(SDL_Renderer* renderer) {
  for (Texture* t = s_first; t; t = t->m_next) {
    if (t->m_gpuOwner == renderer) t->ReleaseGpu();
  }
}

int Texture::LiveCount() {
  return s_liveCount;
}

std::uint64_t Texture::ChangeCount() {
  return s_changes;
}

}  // namespace Engine
