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
