#pragma once
// When the desktop's display goes away under a running game (the X server
// stops, the session ends), Xlib's own handler ends the process with exit()
// from inside the frame that noticed. The game's objects are then still alive
// while the program's statics are destroyed under them, which can crash on the
// way out and saves nothing. The game's handler does what a quit does instead
// (the quit's saves), says what happened, and ends the process at once.

namespace Engine::DisplayLoss {

// The status the game ends with when its display went away.
inline constexpr int kExitStatus = 1;

// Installs the handler when the window is on X11; does nothing (and returns
// false) on any other video driver or when Xlib cannot be found.
bool InstallHandler();

}  // namespace Engine::DisplayLoss
