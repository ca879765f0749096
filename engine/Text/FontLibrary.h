#pragma once
// Opened fonts of the bundled family by face, pixel size and style. Each
// combination is opened once and kept; opening needs no video device. The files
// are DejaVuSans.ttf, DejaVuSans-Bold.ttf and DejaVuSans-ExtraLight.ttf in the
// library's folder (by default the shipped content's Fonts folder).
//
// The emoji face is a colour bitmap font (NotoColorEmoji.ttf: the library's
// folder holds a cut of it where the whole one is too large to ship, else
// Debian's fonts-noto-color-emoji is used). Its pictures come in one size, so
// it is opened once and its glyphs are scaled to the text: Scale() gives the
// factor that makes an emoji line as tall as the family's line at that size.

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
  // What the glyphs of `key`'s font are multiplied by when laid out and drawn:
  // 1 but for the emoji face.
  float Scale(const FontKey& key);

  // The emoji font, or null when there is none (then the family's own glyphs,
  // or its box for a missing one, stand in; logged once).
  TTF_Font* Emoji();
  // Where the emoji font is looked for after the library's folder.
  static void SetSystemEmojiPath(std::string path);
  static const std::string& SystemEmojiPath();

  static const char* FileName(FontFace face);

 private:
  void CloseAll();

  std::string m_directory;
  std::map<FontKey, TTF_Font*> m_fonts;
  TTF_Font* m_emoji = nullptr;
  bool m_emojiTried = false;
  float m_emojiHeight = 0;
};

}  // namespace Engine
