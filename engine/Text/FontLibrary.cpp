#include "engine/Text/FontLibrary.h"

#include "engine/Core/Resources.h"
#include "engine/Log/Debug.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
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

namespace {
std::string& SystemEmoji() {
  static std::string s_path = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  return s_path;
}
}  // namespace

void FontLibrary::SetSystemEmojiPath(std::string path) {
  SystemEmoji() = std::move(path);
}

const std::string& FontLibrary::SystemEmojiPath() {
  return SystemEmoji();
}

const char* FontLibrary::FileName(FontFace face) {
  switch (face) {
    case FontFace::ExtraLight:
      return "DejaVuSans-ExtraLight.ttf";
    case FontFace::Bold:
      return "DejaVuSans-Bold.ttf";
    case FontFace::Emoji:
      return "NotoColorEmoji.ttf";
    case FontFace::Regular:
      break;
  }
  return "DejaVuSans.ttf";
}

TTF_Font* FontLibrary::Emoji() {
  if (m_emojiTried) return m_emoji;
  m_emojiTried = true;
  std::string tried;
  for (const std::string& path :
       {m_directory + "/" + FileName(FontFace::Emoji), SystemEmojiPath()}) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) continue;
    // A bitmap font's size is the index of its picture size: its first.
    m_emoji = TTF_OpenFont(path.c_str(), 0);
    if (m_emoji) break;
    tried += " " + path + " (" + TTF_GetError() + ")";
  }
  if (m_emoji) {
    m_emojiHeight = static_cast<float>(TTF_FontHeight(m_emoji));
    if (m_emojiHeight <= 0) {
      TTF_CloseFont(m_emoji);
      m_emoji = nullptr;
    }
  }
  if (!m_emoji)
    Debug::LogWarning("No colour emoji font" +
                      (tried.empty() ? std::string(" found") : ":" + tried) +
                      "; emoji are drawn from the text's own font");
  return m_emoji;
}

float FontLibrary::Scale(const FontKey& key) {
  if (key.face != FontFace::Emoji || !Emoji()) return 1.0f;
  FontKey regular = key;
  regular.face = FontFace::Regular;
  regular.style = 0;
  return static_cast<float>(TTF_FontHeight(Get(regular))) / m_emojiHeight;
}

TTF_Font* FontLibrary::Get(const FontKey& requested) {
  if (requested.face == FontFace::Emoji) {
    if (TTF_Font* emoji = Emoji()) return emoji;
  }
  FontKey key = requested;
  if (key.face == FontFace::Emoji) key.face = FontFace::Regular;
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
  if (m_emoji) TTF_CloseFont(m_emoji);
  m_emoji = nullptr;
  m_emojiTried = false;
}

}  // namespace Engine
