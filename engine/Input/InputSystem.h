#pragma once
// Joins device input to the frame loop. At the start of every frame it drains
// SDL's event queue (keys, text, mouse, touches, game controllers, window focus
// and quit), reads the accelerometer and gyroscope sensors, and lets Input
// handle everything queued since the last frame, injected events included.
//
// SDL is only touched once some part of it is running: OpenDevices starts the
// event, sensor and controller parts (a window starts the event part too).
// Without them, as in most tests, only injected input arrives.

#include <SDL.h>

#include <array>

#include "engine/Core/World.h"
#include "engine/Input/KeyCode.h"
#include "engine/Math/Math.h"

namespace Engine {

class InputSystem final : public EngineSystem {
 public:
  // Before every other system at the start of the frame.
  static constexpr int kSystemOrder = -1000;

  // The one input system, registered with the frame loop on first call.
  static InputSystem& Install();

  // Starts SDL's events, sensors and game controllers and opens the device's
  // accelerometer and gyroscope when it has them. Returns false (and logs why)
  // when SDL's event queue cannot start; missing sensors are not an error.
  bool OpenDevices();
  void CloseDevices();
  bool HasAccelerometerSensor() const { return m_accelerometer != nullptr; }
  bool HasGyroscopeSensor() const { return m_gyroscope != nullptr; }

  void FrameStart() override;
  void Reset() override;

  // Turns one SDL event into input (public so tests can feed SDL events).
  void HandleEvent(const SDL_Event& event);

  static KeyCode FromSdlKey(SDL_Keycode key);

 private:
  InputSystem() = default;
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID instance);
  int PointerIdForFinger(SDL_FingerID finger, bool allocate);
  void ReleaseFinger(SDL_FingerID finger);
  bool ToScreen(Uint32 windowId, float x, float y, bool normalised, Vector2& out) const;

  bool m_sdlStarted = false;
  bool m_focused = true;
  SDL_Sensor* m_accelerometer = nullptr;
  SDL_Sensor* m_gyroscope = nullptr;
  SDL_GameController* m_controller = nullptr;
  std::array<SDL_FingerID, 10> m_fingers{};
  std::array<bool, 10> m_fingerUsed{};
};

}  // namespace Engine
