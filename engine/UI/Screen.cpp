#include "engine/UI/Screen.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/Render/RenderSystem.h"

namespace Engine {

int Screen::Width() {
  if (s_width > 0) return s_width;
  RenderSystem* system = RenderSystem::Current();
  return system && system->Server().IsOpen() ? system->Server().Width() : 0;
}

int Screen::Height() {
  if (s_height > 0) return s_height;
  RenderSystem* system = RenderSystem::Current();
  return system && system->Server().IsOpen() ? system->Server().Height() : 0;
}

void Screen::SetSimulatedSize(int width, int height) {
  if (width < 0 || height < 0 || (width == 0) != (height == 0))
    throw std::invalid_argument("Screen size must be two positive numbers, or 0 and 0");
  s_width = width;
  s_height = height;
}

float Screen::PixelRatio() {
  if (s_pixelRatio > 0) return s_pixelRatio;
  RenderSystem* system = RenderSystem::Current();
  if (!system || !system->Server().IsOpen() || !system->Server().Window()) return 1;
  int width = 0, height = 0;
  SDL_GetWindowSize(system->Server().Window(), &width, &height);
  // The whole output's pixels: the picture may be letterboxed inside it.
  int pixels = 0, pixelsHigh = 0;
  if (SDL_GetRendererOutputSize(system->Server().Renderer(), &pixels, &pixelsHigh) != 0) pixels = 0;
  return width > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(width) : 1;
}

void Screen::SetSimulatedPixelRatio(float ratio) {
  if (!(ratio >= 0) || ratio > 16)
    throw std::invalid_argument("A pixel ratio must be positive (at most 16), or 0");
  s_pixelRatio = ratio;
}

void Screen::SetSleepTimeout(int timeout) {
  s_sleepTimeout = timeout;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (timeout == kNeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace Engine
