#pragma once
// The desktop window and the game's picture in it. The screens are laid out
// for one shape (16:9); a window of any other shape shows the picture as large
// as fits, centred, with black bars on the two other sides (letterboxing), so
// nothing is cropped or squeezed. The window opens within the screen's usable
// area (an 800 x 480 netbook gets a window that fits it), and F11 or Alt+Enter
// switch full screen on and off; the choice is kept in the data folder and the
// next start opens the same way.

#include <SDL.h>

#include <filesystem>

#include "engine/Input/KeyCode.h"

namespace Engine::WindowFit {

// The width-to-height of the picture in a window; 0 lets the picture fill the
// output (the browser, a phone, a headless picture).
inline constexpr float kGameAspect = 16.0f / 9.0f;
void SetAspect(float aspect);
float Aspect();

// Where the picture goes in an output of width x height pixels (top-left
// origin): the whole output when no aspect is set.
SDL_Rect Content(int width, int height, float aspect);
inline SDL_Rect Content(int width, int height) {
  return Content(width, height, Aspect());
}

// The window's size for a screen whose usable area (less the desktop's panels)
// is usableWidth x usableHeight points: the wanted size when it fits, else the
// largest of the game's shape that leaves room for the window's frame.
struct Size {
  int width = 0;
  int height = 0;
};
Size OpeningSize(int usableWidth, int usableHeight, Size wanted, float aspect);
// The window's frame and title bar, roughly, that the usable area must leave room for.
inline constexpr int kFrameWidth = 16;
inline constexpr int kFrameHeight = 48;

// The full-screen choice kept in `file` ("window.json" in the data folder): a
// missing or unreadable file is a window; a broken one is reported (English,
// to the log) and left as it is until the choice next changes.
bool LoadFullScreen(const std::filesystem::path& file);
// Writes the choice; a failure is logged and the game goes on.
void SaveFullScreen(const std::filesystem::path& file, bool fullScreen);

// Switches `window` to the desktop's full screen or back; returns whether it
// is now full screen. When a choice file is set, the new state is written to it.
bool SetFullScreen(SDL_Window* window, bool fullScreen);
bool IsFullScreen(SDL_Window* window);
bool ToggleFullScreen(SDL_Window* window);
void SetChoiceFile(const std::filesystem::path& file);
const std::filesystem::path& ChoiceFile();

// Whether this key press is the full-screen switch: F11, or Enter with Alt held.
bool IsFullScreenKey(KeyCode key, bool altHeld);
// From now on, each frame's F11 or Alt+Enter (typed or injected) switches
// `window`; null stops it.
void WatchFullScreenKeys(SDL_Window* window);

}  // namespace Engine::WindowFit
