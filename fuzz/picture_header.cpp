// The picture measurer: the size a PNG, JPEG, GIF, BMP or SVG file declares,
// read before anything is decoded.

#include <stdexcept>

#include "engine/Render/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  try {
    Engine::Texture::PictureInfo info =
        Engine::Texture::ReadPictureInfo(Fuzz::Text(data, size), "fuzz");
    if (info.width < 0 || info.height < 0) __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
