#include "engine/Platform/DisplayLoss.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/Core/Application.h"

namespace Engine::DisplayLoss {
namespace {

// Xlib's handler type, without its headers: the display is only passed on.
using IOErrorHandler = int (*)(void* display);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);

void Say(const char* text) {
  // Straight to the file: nothing of the program's own state is needed.
  ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)written;
}

extern "C" int OnDisplayLost(void*) {
  Say("juros: the display went away; the game ends, keeping what it saved\n");
  try {
    Application::Quit();  // what a quit saves
  } catch (...) {
    Say("juros: saving on the way out failed\n");
  }
  std::_Exit(kExitStatus);
}

}  // namespace

bool InstallHandler() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  // Xlib is loaded already (SDL's X11 driver uses it); this only looks it up,
  // the way the render server asks the X server what it has.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return false;
  auto set = reinterpret_cast<SetIOErrorHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
  if (set) set(&OnDisplayLost);
  SDL_UnloadObject(xlib);
  return set != nullptr;
}

}  // namespace Engine::DisplayLoss
