#include "engine/Text/FontLibrary.h"

#include "engine/Core/Resources.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace Engine {

FontLibrary& FontLibrary::Default() {
  static FontLibrary s_library(DefaultDirectory());
  return s_library;
}

std::string FontLibrary::DefaultDirectory() {
  // A content folder without fonts of its own uses the shipped ones.
  std::error_code error;
  const std::filesystem::path own = Resources::ContentRoot() / "Fonts";
  if (std::filesystem::is_directory(own, error)) return own.string();
  return (Resources::ShippedContentRoot() / "Fonts").string();
}

FontLibrary::FontLibrary(std::string directory) : m_directory(std::move(directory)) {
  // TTF_Init counts its callers; every library holds one reference.
  if (TTF_Init() != 0)
    throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  CloseAll();
  TTF_Quit();
}

void FontLibrary::SetDirectory(std::string directory) {
  if (directory == m_directory) return;
  CloseAll();
  m_directory = std::move(directory);
}

const char* FontLibrary::FileName(FontFace face) {
  switch (face) {
    case FontFace::ExtraLight:
      return "DejaVuSans-ExtraLight.ttf";
    case FontFace::Bold:
      return "DejaVuSans-Bold.ttf";
    case FontFace::Regular:
      break;
  }
  return "DejaVuSans.ttf";
}

TTF_Font* FontLibrary::Get(const FontKey& requested) {
  FontKey key = requested;
  float size = key.pixelSize >= 1.0f ? std::min(key.pixelSize, 1000.0f) : 1.0f;  // NaN too
  key.pixelSize = std::round(size * 2.0f) / 2.0f;
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  std::string path = m_directory + "/" + FileName(key.face);
  // Twice the size at half the usual 72 dpi: the same pixels, in half-pixel
  // steps (the console's font size buttons change it by 0.5).
  int halfPixels = static_cast<int>(key.pixelSize * 2.0f);
  TTF_Font* font = TTF_OpenFontDPI(path.c_str(), halfPixels, 36, 36);
  if (!font) throw std::runtime_error("Cannot open font '" + path + "': " + TTF_GetError());
  TTF_SetFontStyle(font, key.style);
  TTF_SetFontKerning(font, 1);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  m_fonts.emplace(key, font);
  return font;
}

void FontLibrary::CloseAll() {
  for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
  m_fonts.clear();
}

}  // namespace Engine
