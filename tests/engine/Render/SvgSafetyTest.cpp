// Pictures the rasteriser could not survive are refused with the reason before
// it sees them; what is kept draws as the file meant; only PNG and SVG are
// decoded, by name, and the bytes must be what the name says.

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Render/SvgSafety.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureCache.h"
#include "support/TempFolder.h"

using namespace Engine;
using ::testing::HasSubstr;

namespace {

std::string Svg(const std::string& body, const std::string& size = "width=\"10\" height=\"10\"") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

std::string Refusal(const std::string& bytes, const std::string& name, int drawWidth = 100) {
  try {
    auto texture = Texture::FromBytes(bytes, name, drawWidth);
    texture->Surface();
    if (texture->RasteriseFailed()) return "rasterise failed";
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// A PNG of width x height pixels, written by SDL_image.
std::string Png(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  TempFolder dir("png");
  auto file = dir / "p.png";
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SvgSafetyTest, WhatWouldCrashOrHangTheRasteriserIsRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::string svg;
    const char* reason;
  } cases[] = {
      // Read as infinity, it indexed the gradient's colour table out of bounds.
      {"gradient at 1e4000%",
       Svg("<linearGradient id=\"g\" x1=\"1e4000%\"/><rect width=\"10\" height=\"10\" "
           "fill=\"url(#g)\"/>"),
       "out of range"},
      {"huge coordinate", Svg("<path d=\"M0 0L10000000 0\" stroke=\"#000\"/>"), "1e+07"},
      // 0 here, but 0 times ten to the 99999th, a NaN, in the rasteriser (a crash).
      {"zero with a huge exponent",
       Svg("<linearGradient id=\"g\" y1=\"0e99999%\"><stop offset=\"0\"/><stop offset=\"1\"/>"
           "</linearGradient><rect width=\"10\" height=\"10\" fill=\"url(#g)\"/>"),
       "exponent out of range"},
      {"huge radius in a style", Svg("<circle r=\"5\" style=\"stroke-width: 1e9\"/>"),
       "stroke-width holds the number"},
      // A path to 1e5 cut in dashes of 0.001: 1e8 dashes, which never ended.
      {"tiny dashes",
       Svg("<path d=\"M0 0L100000 0\" stroke=\"#000\" stroke-dasharray=\"0.001 0.001\"/>"),
       "dashes"},
      {"tiny dashes inherited",
       Svg("<g stroke-dasharray=\"0.01\"><circle r=\"90000\" stroke=\"#000\"/></g>"), "dashes"},
      // It keeps the first 8 dashes of a pattern: 0.08 a repeat, not 100,000.
      {"tiny dashes beyond the eighth",
       Svg("<path d=\"M0 0L90000 0\" stroke=\"#000\" stroke-dasharray=\"0.01 0.01 0.01 0.01 "
           "0.01 0.01 0.01 0.01 99999\"/>"),
       "dashes"},
      // Each smooth curve's control point is the last one reflected: 50,000
      // away however short the curve (its chord alone was counted).
      {"smooth curves reflecting a far control point",
       Svg("<path d=\"M0 0Q50000 0 0 0T0 0T0 0T0 0\" stroke=\"#000\" stroke-dasharray=\"1\"/>"),
       "dashes"},
      // A round join of a stroke 200,000 pixels wide has some 700 points: 20,000
      // of them took 12 s and 2 GB.
      {"round joins of a wide stroke",
       Svg(
           "<path d=\"M0 0" +
               [] {
                 std::string s;
                 for (int i = 0; i < 4000; ++i)
                   s += " L10 " + std::to_string(i) + " L0 " + std::to_string(i);
                 return s;
               }() +
               "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2000\" stroke-linejoin=\"round\"/>",
           "viewBox=\"0 0 100 100\""),
       "points of outline"},
      {"dashes along arcs",
       Svg("<path d=\"M0 0a90000 90000 0 1 1 10 0\" stroke=\"#000\" "
           "stroke-dasharray=\"0.01,0.01\"/>"),
       "dashes"},
      {"nested enlargements",
       Svg("<g transform=\"scale(100)\"><g transform=\"scale(100)\"><rect width=\"1\" "
           "height=\"1\"/></g></g>"),
       "enlarges"},
      {"skew to infinity", Svg("<rect width=\"1\" height=\"1\" transform=\"skewX(90)\"/>"),
       "enlarges"},
      {"unreadable transform", Svg("<rect width=\"1\" height=\"1\" transform=\"spin(3)\"/>"),
       "transform cannot be read"},
      {"deep nesting",
       Svg(std::string(40 * 3, ' ')
               .replace(0, 0,
                        [] {
                          std::string s;
                          for (int i = 0; i < 40; ++i) s += "<g>";
                          for (int i = 0; i < 40; ++i) s += "</g>";
                          return s;
                        }())),
       "deep"},
      {"too many elements", Svg([] {
         std::string s;
         for (int i = 0; i < 10'001; ++i) s += "<g/>";
         return s;
       }()),
       "elements"},
      {"too many path numbers",
       Svg("<path d=\"M0 0" +
           [] {
             std::string s;
             for (int i = 0; i < 100'001; ++i) s += " L1 1";
             return s;
           }() +
           "\"/>"),
       "numbers"},
      {"too many shapes for its size",
       Svg(
           [] {
             std::string s;
             for (int i = 0; i < 9000; ++i) s += "<rect width=\"1\" height=\"1\"/>";
             return s;
           }(),
           "width=\"400\" height=\"400\""),
       "too many to draw"},
      {"a tiny view box", Svg("<rect width=\"1\" height=\"1\"/>", "viewBox=\"0 0 1e-9 1e-9\""),
       "viewBox"},
      // The rasteriser reads four numbers of a view box: this one is 1 by 0
      // to it (a picture it drew for more than a minute, found by the fuzzer).
      {"a view box of five numbers",
       Svg("<rect width=\"1\" height=\"1\"/>", "height=\"100\" viewBox=\"0 0 1 0 100\""),
       "viewBox is too small"},
      // More dashes than a whole number holds (the count was converted all the same).
      {"dashes beyond counting",
       Svg("<path d=\"M0 0L10000 0\" stroke=\"#000\" "
           "stroke-dasharray=\"0.00000000000000000000001\"/>"),
       "more than 10^15 dashes"},
      {"not svg at the root", "<html><rect/></html>", "not an SVG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message = Refusal(c.svg, "hostile.svg", 0);
    EXPECT_THAT(message, HasSubstr("hostile.svg"));
    EXPECT_THAT(message, HasSubstr(c.reason));
  }
}

TEST(SvgSafetyTest, WhatTheRasteriserDrawsIsKeptAndWhatItIgnoresIsDropped) {
  const std::string svg =
      Svg("<script>alert(1)</script><text>hi</text>"
          "<linearGradient id=\"a\"><stop offset=\"0\" stop-color=\"#f00\"/>"
          "<stop offset=\"1\" stop-color=\"#f00\"/></linearGradient>"
          "<linearGradient id=\"b\" xlink:href=\"#a\"/>"
          "<linearGradient id=\"c\" xlink:href=\"#c\"/>"
          "<rect width=\"10\" height=\"10\" fill=\"url(#b)\" onclick=\"x()\" "
          "style=\"stroke:#000; stroke-width: 0.5; stroke-dasharray: 1 1; bogus: 3\"/>"
          "<circle r=\"1\" fill=\"url(#c)\"/>");
  std::string safe = SanitiseSvg(svg, "kept.svg").text;
  // The rectangle is painted with b, written with a reference straight to a's stops.
  EXPECT_THAT(safe, HasSubstr("<linearGradient id=\"g2\" xlink:href=\"#g1\"/>"));
  EXPECT_THAT(safe, HasSubstr("stroke-dasharray=\"1 1\" fill=\"url(#g2)\"/>"));
  // A gradient that refers to itself would be followed for ever: it is not used.
  EXPECT_THAT(safe, HasSubstr("<circle r=\"1\" fill=\"none\""));
  // Nor one without colour stops (the rasteriser read its first stop from
  // beyond its end: a crash the fuzzer found).
  std::string stopless = SanitiseSvg(Svg("<linearGradient id=\"s\"><bogus/></linearGradient>"
                                         "<rect width=\"10\" height=\"10\" fill=\"url(#s)\"/>"),
                                     "stopless.svg")
                             .text;
  EXPECT_THAT(stopless, HasSubstr("<rect width=\"10\" height=\"10\" fill=\"none\""));
  for (const char* gone : {"script", "alert", "text", "onclick", "bogus", "style"}) {
    SCOPED_TRACE(gone);
    EXPECT_THAT(safe, ::testing::Not(HasSubstr(gone)));
  }
  auto texture = Texture::FromBytes(svg, "kept.svg", 10);
  const auto* pixels = static_cast<const std::uint8_t*>(texture->Surface()->pixels);
  EXPECT_FALSE(texture->RasteriseFailed());
  EXPECT_EQ(pixels[5 * texture->Surface()->pitch + 5 * 4], 0xff);  // the gradient's red
}

// Each gradient a shape is painted with reaches the rasteriser resolved, with
// at least two stops, so that nothing is left for it to resolve its own way.
TEST(SvgSafetyTest, GradientsAreResolvedBeforeTheRasteriserSeesThem) {
  auto gradient = [](const std::string& id, const std::string& colours,
                     const std::string& extra = "") {
    std::string s = "<linearGradient id=\"" + id + "\"" + extra + ">";
    for (std::size_t at = 0; at + 4 <= colours.size(); at += 4)
      s += "<stop offset=\"" + std::to_string(at / 4) + "\" stop-color=\"" + colours.substr(at, 4) +
           "\"/>";
    return s + "</linearGradient>";
  };
  const std::string rect = "<rect width=\"10\" height=\"10\" fill=\"url(#a)\"/>";
  const std::string longId(70, 'x');
  struct Case {
    const char* what;
    std::string body;
    std::uint32_t colour;  // at the picture's centre, 0xRRGGBBAA; 0: nothing drawn
  } cases[] = {
      // One stop paints its colour; the rasteriser read 255 stops beyond it
      // (found by the picture_svg harness: offset "01" left one stop).
      {"one stop",
       "<g transform=\"translate(0 0)\"><defs><linearGradient id=\"a\" x1=\"0%\" y1=\"0%\" "
       "x2=\"0%\" y2=\"100%\"><stop offset=\"01\" stop-color=\"#00f\"/></linearGradient></defs>" +
           rect + "</g>",
       0x0000ffff},
      {"one stop by reference",
       gradient("b", "#00f") + "<linearGradient id=\"a\" xlink:href=\"#b\"/>" + rect, 0x0000ffff},
      // Of two gradients with one id, the one read last before the shape.
      {"repeated id", gradient("a", "#f00#f00") + gradient("a", "#00f#00f") + rect, 0x0000ffff},
      {"repeated id after the shape", gradient("a", "#f00#f00") + rect + gradient("a", "#00f#00f"),
       0xff0000ff},
      {"defined after the shape", rect + gradient("a", "#f00#f00"), 0},
      {"references in a circle",
       "<linearGradient id=\"a\" xlink:href=\"#b\"/><linearGradient id=\"b\" xlink:href=\"#a\"/>" +
           rect,
       0},
      {"references too deep",
       [&] {
         std::string s = gradient("z9", "#f00#f00");
         for (int i = 8; i >= 0; --i)
           s += "<linearGradient id=\"z" + std::to_string(i) + "\" xlink:href=\"#z" +
                std::to_string(i + 1) + "\"/>";
         return s + "<rect width=\"10\" height=\"10\" fill=\"url(#z0)\"/>";
       }(),
       0},
      // A stop belongs to the gradient it is in, not to the last one read.
      {"stop outside its gradient",
       gradient("a", "#00f") + "<g><stop offset=\"1\" stop-color=\"#f00\"/></g>" + rect,
       0x0000ffff},
      {"gradient within a gradient",
       "<linearGradient id=\"a\">" + gradient("b", "") + "<stop stop-color=\"#00f\"/>" +
           "<stop offset=\"1\" stop-color=\"#00f\"/></linearGradient>" + rect,
       0x0000ffff},
      // Written without attributes, a stop was no stop to the rasteriser.
      {"stop without attributes",
       "<linearGradient id=\"a\" x2=\"10%\"><stop/><stop offset=\"1\" stop-color=\"#00f\"/>"
       "</linearGradient>" +
           rect,
       0x0000ffff},
      // Ids that the rasteriser cut to the same 62 characters.
      {"long ids",
       gradient(longId + "1", "#00f#00f") + gradient(longId + "2", "#f00#f00") +
           "<rect width=\"10\" height=\"10\" fill=\"url(#" + longId + "1)\"/>",
       0x0000ffff},
      // What a gradient element sets for shapes is not passed on to the next ones.
      {"paint set by a gradient",
       gradient("a", "#f00#f00", " fill=\"#00f\"") + "<rect width=\"10\" height=\"10\"/>",
       0x000000ff},
      // Stroke and inherited fill, through a group.
      {"inherited fill",
       gradient("a", "#00f#00f") + "<g fill=\"url(#a)\"><rect width=\"10\" height=\"10\"/></g>",
       0x0000ffff},
      // A transform the rasteriser does not invert: it measured the shape for
      // a gradient across its box with numbers it never set. One in the
      // picture's own units does not need the shape's box.
      {"shape it cannot invert",
       gradient("a", "#00f#00f") +
           "<g transform=\"scale(0.0001 0.01)\"><rect width=\"100000\" height=\"1000\" "
           "fill=\"url(#a)\"/></g>",
       0},
      {"shape it cannot invert, gradient in the picture's units",
       gradient("a", "#00f#00f", " gradientUnits=\"userSpaceOnUse\"") +
           "<g transform=\"scale(0.0001 0.01)\"><rect width=\"100000\" height=\"1000\" "
           "fill=\"url(#a)\"/></g>",
       0x0000ffff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string svg = Svg(c.body);
    const std::string safe = SanitiseSvg(svg, "gradients.svg").text;
    EXPECT_THAT(safe, ::testing::Not(HasSubstr("<stop/>")));
    auto texture = Texture::FromBytes(svg, "gradients.svg", 10);
    const SDL_Surface* surface = texture->Surface();
    ASSERT_FALSE(texture->RasteriseFailed());
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + 5 * surface->pitch + 5 * 4;
    const std::uint32_t colour = (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    EXPECT_EQ(colour, c.colour) << safe;
  }
}

// The rasteriser reads the text as written: it ends an element at the first
// '>', even within a value, and decodes no escape, so a value that XML
// writes with one would reach it as other characters ("&amp;" holds the path
// commands a and m; "&#18;" the number 18). Such a value is dropped.
TEST(SvgSafetyTest, AValueTheRasteriserWouldReadOtherwiseIsDropped) {
  for (const char* value : {">", "&amp;", "&lt;", "&quot;", "&#18;"}) {
    SCOPED_TRACE(value);
    const std::string safe =
        SanitiseSvg(Svg("<g transform=\"scale(1000)\" display=\"" + std::string(value) +
                        "\"/><path d=\"M0 0L1 1" + value + "9 9\" stroke=\"#000\"/>"),
                    "escaped.svg")
            .text;
    EXPECT_THAT(safe, ::testing::Not(HasSubstr("display")));
    EXPECT_THAT(safe, ::testing::Not(HasSubstr(" d=")));
    EXPECT_EQ(safe.find('&'), std::string::npos) << safe;
  }
}

// The rasteriser cuts numbers out of the text its own way; each reaches it
// written anew, as it was read and counted here.
TEST(SvgSafetyTest, NumbersReachTheRasteriserAsTheyWereCounted) {
  const std::string zeros(60, '0');
  struct Case {
    const char* what;
    std::string element;
    const char* written;
  } cases[] = {
      // It keeps 63 characters of a number: 99999 to it (a path it cut into
      // ten million dashes, for ever), 1e-25 here.
      {"a number beyond 63 characters",
       "<path d=\"M0 0L99999." + zeros + "e-30 0\" stroke=\"#000\" stroke-dasharray=\"0.01\"/>",
       "d=\"M 0 0 L 9.9999e-26 0\""},
      // A sign alone, an exponent without digits: each ended the command there.
      {"a sign alone", "<path d=\"M0 0L - 5 5\"/>", "d=\"M 0 0 L 5 5\""},
      {"an exponent without digits", "<path d=\"M0 0L1e+ 99999 5 5\"/>", "d=\"M 0 0\""},
      // A command's arguments are whole or not written: it carried them over
      // into the next command.
      {"arguments cut short", "<path d=\"M0 0L1C1 1 2 2 3 3\"/>", "d=\"M 0 0 C 1 1 2 2 3 3\""},
      {"relative moves and closing", "<path d=\"m1,1 2,2z\"/>", "d=\"m 1 1 l 2 2 z\""},
      // Given two arguments, it rotated about a centre it never set.
      {"rotate with two arguments", "<rect width=\"1\" height=\"1\" transform=\"rotate(30 5)\"/>",
       "transform=\"rotate(30 5 0)\""},
      {"coordinates and units",
       "<rect x=\" 5\" y=\"1e1px\" width=\"50%\" height=\"2em\" rx=\"1zz\"/>",
       "x=\"5\" y=\"10px\" width=\"50%\" height=\"2em\" rx=\"1\""},
      {"points", "<polygon points=\"1,2 3e0,4\"/>", "points=\"1 2 3 4\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(SanitiseSvg(Svg(c.element), "numbers.svg").text, HasSubstr(c.written));
  }
}

TEST(SvgSafetyTest, PicturesAreDecodedByTheirNameAndMustHoldWhatTheNameSays) {
  const std::string png = Png(4, 4);
  const std::string svg = Svg("<rect width=\"10\" height=\"10\"/>");
  // 36 bytes of GIF under a .png name: its decoder freed what it did not own.
  const std::string gif(
      "GIF89a\x10\0\x10\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x10\0\x10\0\0\x02\x02"
      "D\x01\0;",
      36);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;  // empty: it loads
  } cases[] = {
      {"tile.png", png, ""},
      {"TILE.PNG", png, ""},
      {"tile.svg", svg, ""},
      {"gif.png", gif, "is named .png but is not a PNG file (it holds a GIF picture)"},
      {"gif.svg", gif, "is not an SVG file"},
      {"png.svg", png, "is not an SVG file (it holds a PNG picture)"},
      {"svg.png", svg, "is not a PNG file (it holds a SVG picture)"},
      {"jpeg.png", std::string("\xff\xd8\xff\xe0", 4) + std::string(40, '\0'), "JPEG"},
      // A chunk that says it runs on for 8 MB: the decoder read on past the end for ever.
      {"long-chunk.png", png.substr(0, png.size() - 12) + std::string("\0\x80\0\0gAMA\0\0\0\0", 12),
       "runs past its end"},
      {"cut.png", png.substr(0, png.size() - 12), "cut short"},
      {"tile.gif", gif, "not a .png or .svg file"},
      {"tile.jpg", png, "not a .png or .svg file"},
      {"tile", png, "not a .png or .svg file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message = Refusal(c.bytes, c.name);
    if (std::string(c.reason).empty()) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_THAT(message, HasSubstr(c.name));
      EXPECT_THAT(message, HasSubstr(c.reason));
    }
  }
}

TEST(SvgSafetyTest, AFolderOfPicturesIsHeldToItsTotalDecodedSize) {
  TempFolder dir("folder-budget");
  // Each 4096 x 4096 picture is within its own limit (64 MB decoded).
  const std::string big =
      Svg("<rect width=\"4096\" height=\"4096\"/>", "width=\"4096\" height=\"4096\"");
  TextureCache cache;
  int loaded = 0;
  std::string refusal;
  for (int k = 0; k < 8 && refusal.empty(); ++k) {
    auto file = dir.Write("big" + std::to_string(k) + ".svg", big);
    try {
      cache.Load(file.string());
      ++loaded;
    } catch (const std::exception& e) {
      refusal = e.what();
    }
  }
  EXPECT_EQ(loaded, 4);  // 4 x 64 MB is the folder's 256 MB
  EXPECT_THAT(refusal, HasSubstr("big4.svg"));
  EXPECT_THAT(refusal, HasSubstr("more than 256 MB"));
  EXPECT_LE(cache.FolderBytes(dir.Path().string()), TextureCache::kMaxFolderBytes);
  // Another folder has its own budget, and forgetting a picture gives its share back.
  cache.Unload((dir / "big0.svg").string());
  EXPECT_NO_THROW(cache.Load(dir.Write("again.svg", big).string()));
}
