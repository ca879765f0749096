// Pictures are measured before they are decoded: one that declares a size
// beyond the limit is refused by name without its pixels ever being made, and
// an SVG is rasterised at the width it is drawn at.

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Render/Texture.h"
#include "support/TempFolder.h"

using namespace Engine;
using ::testing::HasSubstr;

namespace {

std::string Svg(const std::string& size, const std::string& extra = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + extra +
         "><rect width=\"100%\" height=\"100%\" fill=\"#1F2A33\"/></svg>";
}

// A PNG signature and header that declare width x height, followed by no
// usable pixel data: decoding it would fail (or cost width x height x 4 bytes).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
  b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  return b;
}

std::string Refusal(const std::filesystem::path& file, int drawWidth = 0) {
  try {
    Texture::Load(file.string(), drawWidth);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(PictureLimitsTest, APictureDeclaringMoreThanTheLimitIsRefusedByNameBeforeDecoding) {
  TempFolder dir("pictures");
  struct Case {
    std::string name;
    std::string bytes;
    std::string size;
  } cases[] = {
      // 123 bytes that would ask for 24000 x 24000 pixels (2.3 GB) once rasterised.
      {"huge_tile.svg", Svg("width=\"24000\" height=\"24000\""), "24000 x 24000"},
      {"huge_viewbox.svg", Svg("viewBox=\"0 0 100 9000\""), "100 x 9000"},
      {"huge_inches.svg", Svg("width=\"50in\" height=\"1in\""), "4800 x 96"},
      {"huge.png", PngHeader(20000, 20000), "20000 x 20000"},
      {"wide.png", PngHeader(4097, 1), "4097 x 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = dir.Write(c.name, c.bytes);
    std::string message = Refusal(file, 100);
    EXPECT_THAT(message, HasSubstr(file.string()));
    EXPECT_THAT(message, HasSubstr(c.size + " pixels"));
    EXPECT_THAT(message, HasSubstr("at most 4096 x 4096"));
  }
}

TEST(PictureLimitsTest, BrokenAndUnsizedPicturesAreRefusedWithAReason) {
  TempFolder dir("pictures");
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"nosize.svg", Svg(""), "declares no size"},
      {"percent.svg", Svg("width=\"100%\" height=\"50%\""), "declares no size"},
      {"empty.png", "", "is not a PNG file"},
      {"text.png", "just some words", "is not a PNG file"},
      {"short.png", std::string("\x89PNG\r\n\x1a\n", 8), "broken PNG"},
      {"zero.png", PngHeader(0, 10), "has no pixels"},
      {"notsvg.svg", "<html><body/></html>", "not an SVG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = dir.Write(c.name, c.bytes);
    std::string message = Refusal(file);
    EXPECT_THAT(message, HasSubstr(file.string()));
    EXPECT_THAT(message, HasSubstr(c.reason));
  }
  // Not a file at all: refused, never opened for a blocking read.
  EXPECT_THAT(Refusal(dir.Fifo("pipe.png")), HasSubstr("named pipe"));
}

TEST(PictureLimitsTest, AnSvgIsRasterisedAtTheWidthItIsDrawnAtKeepingItsProportions) {
  TempFolder dir("pictures");
  auto file = dir.Write("tile.svg",
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"2000\" "
                        "viewBox=\"0 0 4000 2000\"><rect width=\"4000\" height=\"2000\" "
                        "fill=\"#1F2A33\"/></svg>");
  auto drawn = Texture::Load(file.string(), 100);
  EXPECT_EQ(drawn->Width(), 100);
  EXPECT_EQ(drawn->Height(), 50);
  // The pixels are the picture's, scaled: the dark fill covers the surface.
  auto* pixels = static_cast<const std::uint8_t*>(drawn->Surface()->pixels);
  EXPECT_EQ(pixels[3], 0xff);
  EXPECT_EQ(pixels[0], 0x1f);
  auto declared = Texture::Load(dir.Write("small.svg", Svg("width=\"72\" height=\"36\"")).string());
  EXPECT_EQ(declared->Width(), 72);
  EXPECT_EQ(declared->Height(), 36);
}

TEST(PictureLimitsTest, APngWithinTheLimitLoadsAtItsOwnSize) {
  TempFolder dir("pictures");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 300, 20, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  auto file = dir / "bar.png";
  ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
  SDL_FreeSurface(surface);
  Texture::PictureInfo info = Texture::ReadPictureInfo(std::string(PngHeader(300, 20)), "bar.png");
  EXPECT_EQ(info.width, 300);
  EXPECT_FALSE(info.svg);
  auto texture = Texture::Load(file.string(), 100);  // the draw width is for SVG only
  EXPECT_EQ(texture->Width(), 300);
  EXPECT_EQ(texture->Height(), 20);
}
