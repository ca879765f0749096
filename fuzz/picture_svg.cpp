// An SVG picture the way a tile is drawn: made safe, sized for a cell and
// rasterised. A refusal (std::runtime_error) is the reader's documented
// failure; a crash or hang inside the rasteriser is a finding.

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
  for (int drawWidth : {100, 0}) {
    try {
      auto texture = Engine::Texture::FromBytes(Fuzz::Text(data, size), "fuzz.svg", drawWidth);
      SDL_Surface* pixels = texture->Surface();
      if (!pixels || pixels->w != texture->Width() || pixels->h != texture->Height())
        __builtin_trap();
    } catch (const std::runtime_error&) {
    }
  }
  return 0;
}
