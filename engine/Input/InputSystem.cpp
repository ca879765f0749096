#include "engine/Input/InputSystem.h"

#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/Time.h"
#include "engine/Input/DeviceMotion.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/WindowFit.h"

namespace Engine {

namespace {
// SDL reports m/s^2 with +y up when the device is held upright; the game reads g
// with (0, 0, -1) lying flat, as phones' engines report it: the opposite sign.
Vector3 ToGravityUnits(const float data[3]) {
  return {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
          -data[2] / SDL_STANDARD_GRAVITY};
}
}  // namespace

InputSystem& InputSystem::Install() {
  // Never destroyed: the frame loop keeps a pointer to it.
  static InputSystem* s_system = [] {
    auto* system = new InputSystem();
    World::AddSystem(system, kSystemOrder);
    return system;
  }();
  return *s_system;
}

bool InputSystem::OpenDevices() {
  if (!m_sdlStarted) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      Debug::LogWarning(std::string("Input: SDL events unavailable: ") + SDL_GetError());
      return false;
    }
    m_sdlStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      Debug::LogWarning(std::string("Input: no game controller support: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
      Debug::LogWarning(std::string("Input: no sensor support: ") + SDL_GetError());
  }
  if (SDL_WasInit(SDL_INIT_SENSOR)) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      SDL_SensorType type = SDL_SensorGetDeviceType(i);
      if (type == SDL_SENSOR_ACCEL && !m_accelerometer) m_accelerometer = SDL_SensorOpen(i);
      if (type == SDL_SENSOR_GYRO && !m_gyroscope) m_gyroscope = SDL_SensorOpen(i);
    }
  }
  Debug::Log(std::string("Input: accelerometer ") + (m_accelerometer ? "found" : "not found") +
             ", gyroscope " + (m_gyroscope ? "found" : "not found"));
  // Controllers already plugged in arrive as "device added" events.
  return true;
}

void InputSystem::CloseDevices() {
  if (m_accelerometer) SDL_SensorClose(m_accelerometer);
  if (m_gyroscope) SDL_SensorClose(m_gyroscope);
  if (m_controller) SDL_GameControllerClose(m_controller);
  m_accelerometer = m_gyroscope = nullptr;
  m_controller = nullptr;
  Input::SetSensorAcceleration(false, {});
  Input::SetSensorGyroscope(false, {});
  if (m_sdlStarted) {
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    m_sdlStarted = false;
  }
}

void InputSystem::FrameStart() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }
  float data[3] = {0, 0, 0};
  if (m_accelerometer && SDL_SensorGetData(m_accelerometer, data, 3) == 0)
    Input::SetSensorAcceleration(true, ToGravityUnits(data));
  if (m_gyroscope && SDL_SensorGetData(m_gyroscope, data, 3) == 0)
    Input::SetSensorGyroscope(true, {data[0], data[1], data[2]});
  // A browser's device motion stands for the sensor SDL has none of there.
  Vector3 motion;
  if (!m_accelerometer && DeviceMotion::Latest(motion)) Input::SetSensorAcceleration(true, motion);
  Input::BeginFrame(Time::UnscaledDeltaTime());
}

void InputSystem::Reset() {
  Input::ResetState();
  m_fingerUsed.fill(false);
}

bool InputSystem::ToScreen(Uint32 windowId, float x, float y, bool normalised, Vector2& out) const {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  if (!window) return false;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (!renderer || SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) {
    ow = ww;
    oh = wh;
  }
  if (ww <= 0 || wh <= 0) return false;
  // Window points to output pixels (they differ on high-density screens), then
  // from the top-left origin to the bottom-left one.
  float px = normalised ? x * ow : x * ow / ww;
  float py = normalised ? y * oh : y * oh / wh;
  // Into the letterboxed picture, whose bottom-left is the screen's origin.
  SDL_Rect content = WindowFit::Content(ow, oh);
  out = {px - static_cast<float>(content.x), static_cast<float>(content.y + content.h) - py};
  return true;
}

int InputSystem::PointerIdForFinger(SDL_FingerID finger, bool allocate) {
  for (std::size_t i = 0; i < m_fingers.size(); ++i)
    if (m_fingerUsed[i] && m_fingers[i] == finger) return static_cast<int>(i);
  if (!allocate) return -2;
  for (std::size_t i = 0; i < m_fingers.size(); ++i)
    if (!m_fingerUsed[i]) {
      m_fingerUsed[i] = true;
      m_fingers[i] = finger;
      return static_cast<int>(i);
    }
  return -2;  // more fingers than slots: ignored
}

void InputSystem::ReleaseFinger(SDL_FingerID finger) {
  for (std::size_t i = 0; i < m_fingers.size(); ++i)
    if (m_fingerUsed[i] && m_fingers[i] == finger) m_fingerUsed[i] = false;
}

void InputSystem::OpenController(int deviceIndex) {
  if (m_controller || !SDL_IsGameController(deviceIndex)) return;
  m_controller = SDL_GameControllerOpen(deviceIndex);
  if (m_controller)
    Debug::Log(std::string("Input: game controller ") + (SDL_GameControllerName(m_controller)
                                                             ? SDL_GameControllerName(m_controller)
                                                             : "(unnamed)"));
}

void InputSystem::CloseController(SDL_JoystickID instance) {
  if (!m_controller) return;
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(m_controller);
  if (joystick && SDL_JoystickInstanceID(joystick) != instance) return;
  SDL_GameControllerClose(m_controller);
  m_controller = nullptr;
  Input::InjectControllerStick({});
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  Vector2 p;
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !m_focused) {
        m_focused = true;
        Application::SetFocus(true);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_focused) {
        m_focused = false;
        Application::SetFocus(false);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        Application::Quit();
      }
      break;
    case SDL_KEYDOWN:
      Input::InjectKeyDown(FromSdlKey(e.key.keysym.sym), e.key.repeat != 0);
      break;
    case SDL_KEYUP:
      Input::InjectKeyUp(FromSdlKey(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      Input::InjectText(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the finger events serve.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (!ToScreen(e.button.windowID, static_cast<float>(e.button.x),
                    static_cast<float>(e.button.y), false, p))
        break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        down ? Input::InjectPointerDown(p) : Input::InjectPointerUp(p);
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        down ? Input::InjectRightButtonDown(p) : Input::InjectRightButtonUp(p);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (ToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                   static_cast<float>(e.motion.y), false, p))
        Input::InjectPointerMove(p);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::InjectScroll(Input::MousePosition(),
                          {e.wheel.preciseX * sign, e.wheel.preciseY * sign});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = PointerIdForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (!ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true, p)) {
        if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
        break;
      }
      if (e.type == SDL_FINGERDOWN) {
        Input::InjectPointerDown(p, id);
      } else if (e.type == SDL_FINGERMOTION) {
        Input::InjectPointerMove(p, id);
      } else {
        Input::InjectPointerUp(p, id);
        ReleaseFinger(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (m_controller && (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                           e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
        float x = SDL_GameControllerGetAxis(m_controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
        float y = SDL_GameControllerGetAxis(m_controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
        // SDL's stick y grows downwards; pushing the stick forward tips the top down.
        Input::InjectControllerStick({Mathf::Clamp(x, -1, 1), Mathf::Clamp(-y, -1, 1)});
      }
      break;
    default:
      break;
  }
}

KeyCode InputSystem::FromSdlKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    default:
      return KeyCode::None;
  }
}

}  // namespace Engine
