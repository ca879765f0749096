// A PNG picture the way the game loads one: measured from its header, decoded
// only as PNG. A refusal (std::runtime_error) is the reader's documented
// failure; a crash, a hang or a decoded size other than the declared one is a
// finding.

#include <SDL.h>

#include <stdexcept>

#include "engine/Render/Texture.h"
#include "fuzz/FuzzSupport.h"

// SDL keeps its error text in storage made on the first error of a thread:
// made here, before any run, it is not taken for a leak of one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetError("ready");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  try {
    auto texture = Engine::Texture::FromBytes(Fuzz::Text(data, size), "fuzz.png");
    if (texture->Width() > Engine::Texture::kMaxPictureSide ||
        texture->Height() > Engine::Texture::kMaxPictureSide)
      __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
