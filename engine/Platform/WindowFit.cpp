#include "engine/Platform/WindowFit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Core/World.h"
#include "engine/IO/SafeFile.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputSystem.h"
#include "engine/Log/Debug.h"

namespace Engine::WindowFit {
namespace {
float s_aspect = 0;
std::filesystem::path& File() {
  static std::filesystem::path s_file;
  return s_file;
}
}  // namespace

void SetAspect(float aspect) {
  s_aspect = aspect > 0 && std::isfinite(aspect) ? aspect : 0;
}

float Aspect() {
  return s_aspect;
}

SDL_Rect Content(int width, int height, float aspect) {
  if (aspect <= 0 || width <= 0 || height <= 0)
    return {0, 0, std::max(width, 0), std::max(height, 0)};
  const float shape = static_cast<float>(width) / static_cast<float>(height);
  int w = width, h = height;
  if (shape > aspect) {
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
  } else {
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / aspect)));
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

Size OpeningSize(int usableWidth, int usableHeight, Size wanted, float aspect) {
  const int roomW = usableWidth - kFrameWidth;
  const int roomH = usableHeight - kFrameHeight;
  if (usableWidth <= 0 || usableHeight <= 0 || roomW <= 0 || roomH <= 0) return wanted;
  if (wanted.width <= roomW && wanted.height <= roomH) return wanted;
  if (aspect <= 0) return {std::min(wanted.width, roomW), std::min(wanted.height, roomH)};
  Size size{roomW, static_cast<int>(static_cast<float>(roomW) / aspect)};
  if (size.height > roomH) size = {static_cast<int>(static_cast<float>(roomH) * aspect), roomH};
  return size;
}

bool LoadFullScreen(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return false;
  try {
    nlohmann::json doc = nlohmann::json::parse(SafeFile::ReadAll(file, 4096));
    auto it = doc.find("fullScreen");
    if (doc.is_object() && it != doc.end() && it->is_boolean()) return it->get<bool>();
    Debug::LogWarning("The window settings " + file.string() +
                      " have no true or false \"fullScreen\"; the game opens in a window");
  } catch (const std::exception& e) {
    Debug::LogWarning("The window settings " + file.string() +
                      " cannot be read; the game opens in a window: " + e.what());
  }
  return false;
}

void SaveFullScreen(const std::filesystem::path& file, bool fullScreen) {
  if (file.empty()) return;
  try {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    SafeFile::WriteAll(file, nlohmann::json{{"fullScreen", fullScreen}}.dump(2) + "\n");
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("The full-screen choice is not kept: ") + e.what());
  }
}

bool IsFullScreen(SDL_Window* window) {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SetFullScreen(SDL_Window* window, bool fullScreen) {
  if (!window) return false;
  if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Debug::LogWarning(std::string("The window cannot switch full screen: ") + SDL_GetError());
  const bool now = IsFullScreen(window);
  if (!File().empty()) SaveFullScreen(File(), now);
  return now;
}

bool ToggleFullScreen(SDL_Window* window) {
  return SetFullScreen(window, !IsFullScreen(window));
}

void SetChoiceFile(const std::filesystem::path& file) {
  File() = file;
}

const std::filesystem::path& ChoiceFile() {
  return File();
}

bool IsFullScreenKey(KeyCode key, bool altHeld) {
  if (key == KeyCode::F11) return true;
  return (key == KeyCode::Return || key == KeyCode::KeypadEnter) && altHeld;
}

namespace {
// Just after the input system, before the UI reads the keys.
class FullScreenKeys final : public EngineSystem {
 public:
  SDL_Window* window = nullptr;
  void FrameStart() override {
    if (!window) return;
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    for (const KeyboardInput& k : Input::KeyboardEvents())
      if (k.kind == KeyboardInput::Kind::KeyDown && !k.repeat && IsFullScreenKey(k.key, alt))
        ToggleFullScreen(window);
  }
};
}  // namespace

void WatchFullScreenKeys(SDL_Window* window) {
  static FullScreenKeys* s_keys = [] {
    auto* keys = new FullScreenKeys();  // kept: the frame loop holds it
    World::AddSystem(keys, InputSystem::kSystemOrder + 1);
    return keys;
  }();
  s_keys->window = window;
}

}  // namespace Engine::WindowFit
