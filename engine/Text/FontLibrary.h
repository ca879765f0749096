#pragma once
// Opened fonts of the bundled family by face, pixel size and style. Each
// combination is opened once and kept; opening needs no video device. The files
// are DejaVuSans.ttf, DejaVuSans-Bold.ttf and DejaVuSans-ExtraLight.ttf in the
// library's folder (by default the shipped content's Fonts folder).

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/Text/FontFace.h"

namespace Engine {

struct FontKey {
  FontFace face = FontFace::Regular;
  float pixelSize = 36;  // in steps of half a pixel
  int style = 0;         // TTF_STYLE_ITALIC | TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH
  auto Tie() const { return std::tie(face, pixelSize, style); }
  bool operator==(const FontKey& o) const { return Tie() == o.Tie(); }
  bool operator<(const FontKey& o) const { return Tie() < o.Tie(); }
};

class FontLibrary {
 public:
  // The library the game's text uses, reading from the shipped content.
  static FontLibrary& Default();
  static std::string DefaultDirectory();

  explicit FontLibrary(std::string directory);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Changing the folder closes every open font.
  void SetDirectory(std::string directory);
  const std::string& Directory() const { return m_directory; }

  // The font for `key` (size rounded to half pixels, clamped to 1..1000). Throws std::runtime_error
  // naming the file when it cannot be opened.
  TTF_Font* Get(const FontKey& key);
  int OpenCount() const { return static_cast<int>(m_fonts.size()); }

  static const char* FileName(FontFace face);

 private:
  void CloseAll();

  std::string m_directory;
  std::map<FontKey, TTF_Font*> m_fonts;
};

}  // namespace Engine
