#include "engine/Platform/DisplayLoss.h"

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/Core/Application.h"
#endif

namespace Engine::DisplayLoss {
#ifdef __EMSCRIPTEN__
// A page has no display to lose.
bool InstallHandler() {
  return false;
}
#else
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
  // SDL has already loaded Xlib for its window; this only looks it up.
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return false;
  auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
  if (set) set(&OnDisplayLost);
  ::dlclose(xlib);
  return set != nullptr;
}
#endif

}  // namespace Engine::DisplayLoss
