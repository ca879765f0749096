#include "engine/Input/Input.h"

#include <array>
#include <cstring>

#include "engine/Input/TiltEmulator.h"

namespace Engine {

namespace {

struct RawEvent {
  enum class Kind : std::uint8_t { Pointer, Keyboard, RightDown, RightUp, MouseMove, Stick };
  Kind kind = Kind::Pointer;
  PointerInput pointer;
  KeyboardInput keyboard;
  Vector2 position;
};

constexpr int kMouseButtons = 3;
constexpr int kFingerTilt = 100;

struct InputState {
  std::array<bool, kKeyCodeCount> held{};
  std::array<bool, kKeyCodeCount> down{};
  std::array<bool, kKeyCodeCount> up{};
  bool keyboardEnabled = true;

  Vector2 mousePosition;
  std::array<bool, kMouseButtons> mouseHeld{};
  std::array<bool, kMouseButtons> mouseDown{};
  std::array<bool, kMouseButtons> mouseUp{};
  int touchCount = 0;

  std::vector<RawEvent> pending;
  std::vector<PointerInput> framePointers;
  std::vector<KeyboardInput> frameKeys;

  bool simulatedAcceleration = false;
  Vector3 simulated;
  bool sensorAccelerometer = false;
  Vector3 sensorReading;
  bool tiltEmulation = true;
  TiltEmulator tilt;
  // What drags the emulated tilt: the mouse button 0 (left) or 1 (right), a
  // finger (kFingerTilt, the one in tiltFinger), or nothing (-1).
  int tiltButton = -1;
  int tiltFinger = -1;
  Vector2 stick;
  Vector3 acceleration{0, 0, -1};

  Gyroscope gyro;
  bool sensorGyroscope = false;
  Vector3 gyroRate;
  bool simulatedAttitude = false;

  InputState() {
    pending.reserve(64);
    framePointers.reserve(32);
    frameKeys.reserve(32);
  }
};

InputState& S() {
  static InputState s_state;
  return s_state;
}

int Index(KeyCode key) {
  int i = static_cast<int>(key);
  return (i > 0 && i < kKeyCodeCount) ? i : 0;
}

bool Held(KeyCode key) {
  return S().held[Index(key)];
}

void Push(const RawEvent& e) {
  S().pending.push_back(e);
}

void PushPointer(PointerInput::Kind kind, Vector2 screen, int id, Vector2 scroll = {}) {
  RawEvent e;
  e.kind = RawEvent::Kind::Pointer;
  e.pointer.kind = kind;
  e.pointer.pointerId = id;
  e.pointer.position = screen;
  e.pointer.scroll = scroll;
  Push(e);
}

void UpdateAcceleration() {
  InputState& s = S();
  if (s.simulatedAcceleration) {
    s.acceleration = s.simulated;
  } else if (s.sensorAccelerometer) {
    s.acceleration = s.sensorReading;
  } else if (s.tiltEmulation) {
    s.acceleration = s.tilt.Acceleration();
  } else {
    s.acceleration = {};
  }
}

void HandlePointer(const PointerInput& p) {
  InputState& s = S();
  if (p.pointerId == kMousePointerId) {
    s.mousePosition = p.position;
    s.tilt.MoveMouseDrag(p.position);
    // A drag with the left button tilts as the right one does: on a touchpad
    // that is the drag there is.
    if (p.kind == PointerInput::Kind::Down) {
      s.mouseHeld[0] = true;
      s.mouseDown[0] = true;
      if (s.tiltButton < 0) {
        s.tiltButton = 0;
        s.tilt.BeginMouseDrag(p.position);
      }
    } else if (p.kind == PointerInput::Kind::Up) {
      s.mouseHeld[0] = false;
      s.mouseUp[0] = true;
      if (s.tiltButton == 0) {
        s.tiltButton = -1;
        s.tilt.EndMouseDrag();
      }
    }
  } else if (p.kind == PointerInput::Kind::Down) {
    ++s.touchCount;
    // On a touch screen the first finger's drag tilts as a mouse drag does
    // (a phone without a tilt sensor has nothing else).
    if (s.tiltButton < 0) {
      s.tiltButton = kFingerTilt;
      s.tiltFinger = p.pointerId;
      s.tilt.BeginMouseDrag(p.position);
    }
  } else if (p.kind == PointerInput::Kind::Up) {
    s.touchCount = std::max(0, s.touchCount - 1);
    if (s.tiltButton == kFingerTilt && s.tiltFinger == p.pointerId) {
      s.tiltButton = -1;
      s.tiltFinger = -1;
      s.tilt.EndMouseDrag();
    }
  } else if (s.tiltButton == kFingerTilt && s.tiltFinger == p.pointerId) {
    s.tilt.MoveMouseDrag(p.position);
  }
  s.framePointers.push_back(p);
}

void HandleKeyboard(const KeyboardInput& k) {
  InputState& s = S();
  int i = Index(k.key);
  if (k.kind == KeyboardInput::Kind::KeyDown && i != 0) {
    if (!s.held[i]) s.down[i] = true;
    s.held[i] = true;
  } else if (k.kind == KeyboardInput::Kind::KeyUp && i != 0) {
    if (s.held[i]) s.up[i] = true;
    s.held[i] = false;
  }
  s.frameKeys.push_back(k);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  return S().keyboardEnabled && Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return S().keyboardEnabled && S().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return S().keyboardEnabled && S().up[Index(key)];
}
bool Input::KeyboardEnabled() {
  return S().keyboardEnabled;
}
void Input::SetKeyboardEnabled(bool enabled) {
  S().keyboardEnabled = enabled;
}

Vector2 Input::MousePosition() {
  return S().mousePosition;
}
bool Input::GetMouseButton(int button) {
  return button >= 0 && button < kMouseButtons && S().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < kMouseButtons && S().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < kMouseButtons && S().mouseUp[button];
}
int Input::TouchCount() {
  return S().touchCount;
}

const std::vector<PointerInput>& Input::PointerEvents() {
  return S().framePointers;
}
const std::vector<KeyboardInput>& Input::KeyboardEvents() {
  return S().frameKeys;
}

Vector3 Input::Acceleration() {
  return S().acceleration;
}
bool Input::AccelerometerAvailable() {
  const InputState& s = S();
  return s.simulatedAcceleration || s.sensorAccelerometer || s.tiltEmulation;
}
bool Input::HasAccelerometerSensor() {
  return S().sensorAccelerometer;
}
bool Input::GyroscopeAvailable() {
  return S().sensorGyroscope || S().simulatedAttitude;
}
Gyroscope& Input::Gyro() {
  return S().gyro;
}
void Input::SetTiltEmulation(bool enabled) {
  S().tiltEmulation = enabled;
  if (!enabled) {
    S().tilt.Reset();
    S().tiltButton = -1;
  }
  UpdateAcceleration();
}
bool Input::TiltEmulation() {
  return S().tiltEmulation;
}
bool Input::AccelerationEmulated() {
  const InputState& s = S();
  return !s.simulatedAcceleration && !s.sensorAccelerometer && s.tiltEmulation;
}

void Input::SetSimulatedAcceleration(Vector3 g) {
  S().simulatedAcceleration = true;
  S().simulated = g;
  UpdateAcceleration();
}
void Input::ClearSimulatedAcceleration() {
  S().simulatedAcceleration = false;
  UpdateAcceleration();
}
void Input::SetSimulatedAttitude(Quaternion attitude) {
  S().simulatedAttitude = true;
  S().gyro.SetAttitude(attitude);
}
void Input::ClearSimulatedAttitude() {
  S().simulatedAttitude = false;
  S().gyro.SetAttitude(Quaternion::Identity());
}

void Input::InjectPointerDown(Vector2 screen, int pointerId) {
  PushPointer(PointerInput::Kind::Down, screen, pointerId);
}
void Input::InjectPointerMove(Vector2 screen, int pointerId) {
  PushPointer(PointerInput::Kind::Move, screen, pointerId);
}
void Input::InjectPointerUp(Vector2 screen, int pointerId) {
  PushPointer(PointerInput::Kind::Up, screen, pointerId);
}
void Input::InjectScroll(Vector2 screen, Vector2 wheelSteps) {
  PushPointer(PointerInput::Kind::Scroll, screen, kMousePointerId, wheelSteps);
}
void Input::InjectDrag(Vector2 from, Vector2 to, int steps, int pointerId) {
  steps = std::max(1, steps);
  InjectPointerDown(from, pointerId);
  for (int i = 1; i <= steps; ++i)
    InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps), pointerId);
  InjectPointerUp(to, pointerId);
}
void Input::InjectRightButtonDown(Vector2 screen) {
  RawEvent e;
  e.kind = RawEvent::Kind::RightDown;
  e.position = screen;
  Push(e);
}
void Input::InjectRightButtonUp(Vector2 screen) {
  RawEvent e;
  e.kind = RawEvent::Kind::RightUp;
  e.position = screen;
  Push(e);
}
void Input::InjectMouseMove(Vector2 screen) {
  RawEvent e;
  e.kind = RawEvent::Kind::MouseMove;
  e.position = screen;
  Push(e);
}
void Input::InjectKeyDown(KeyCode key, bool repeat) {
  RawEvent e;
  e.kind = RawEvent::Kind::Keyboard;
  e.keyboard.kind = KeyboardInput::Kind::KeyDown;
  e.keyboard.key = key;
  e.keyboard.repeat = repeat;
  Push(e);
}
void Input::InjectKeyUp(KeyCode key) {
  RawEvent e;
  e.kind = RawEvent::Kind::Keyboard;
  e.keyboard.kind = KeyboardInput::Kind::KeyUp;
  e.keyboard.key = key;
  Push(e);
}
void Input::InjectText(std::string_view utf8) {
  while (!utf8.empty()) {
    std::size_t n = std::min(utf8.size(), KeyboardInput::kMaxText - 1);
    // Never split a character: step back over continuation bytes.
    if (n < utf8.size())
      while (n > 1 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    RawEvent e;
    e.kind = RawEvent::Kind::Keyboard;
    e.keyboard.kind = KeyboardInput::Kind::Text;
    std::memcpy(e.keyboard.text, utf8.data(), n);
    e.keyboard.length = static_cast<std::uint8_t>(n);
    Push(e);
    utf8.remove_prefix(n);
  }
}
void Input::InjectControllerStick(Vector2 stick) {
  RawEvent e;
  e.kind = RawEvent::Kind::Stick;
  e.position = stick;
  Push(e);
}

void Input::ResetState() {
  InputState& s = S();
  bool accel = s.sensorAccelerometer, gyro = s.sensorGyroscope;
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.keyboardEnabled = true;
  s.mousePosition = {};
  s.mouseHeld.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.touchCount = 0;
  s.pending.clear();
  s.framePointers.clear();
  s.frameKeys.clear();
  s.simulatedAcceleration = false;
  s.simulated = {};
  s.tiltEmulation = true;
  s.tilt.Reset();
  s.tiltButton = -1;
  s.stick = {};
  s.gyro.Reset();
  s.simulatedAttitude = false;
  s.sensorAccelerometer = accel;
  s.sensorGyroscope = gyro;
  UpdateAcceleration();
}

void Input::BeginFrame(float dt) {
  InputState& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.framePointers.clear();
  s.frameKeys.clear();
  for (const RawEvent& e : s.pending) {
    switch (e.kind) {
      case RawEvent::Kind::Pointer:
        HandlePointer(e.pointer);
        break;
      case RawEvent::Kind::Keyboard:
        HandleKeyboard(e.keyboard);
        break;
      case RawEvent::Kind::RightDown:
        s.mousePosition = e.position;
        s.mouseHeld[1] = s.mouseDown[1] = true;
        if (s.tiltButton < 0) {
          s.tiltButton = 1;
          s.tilt.BeginMouseDrag(e.position);
        }
        break;
      case RawEvent::Kind::RightUp:
        s.mousePosition = e.position;
        s.mouseHeld[1] = false;
        s.mouseUp[1] = true;
        if (s.tiltButton == 1) {
          s.tiltButton = -1;
          s.tilt.EndMouseDrag();
        }
        break;
      case RawEvent::Kind::MouseMove:
        s.mousePosition = e.position;
        s.tilt.MoveMouseDrag(e.position);
        break;
      case RawEvent::Kind::Stick:
        s.stick = e.position;
        break;
    }
  }
  s.pending.clear();

  Vector2 keys;
  if (s.keyboardEnabled) {
    keys.x = static_cast<float>((Held(KeyCode::RightArrow) || Held(KeyCode::D)) -
                                (Held(KeyCode::LeftArrow) || Held(KeyCode::A)));
    keys.y = static_cast<float>((Held(KeyCode::UpArrow) || Held(KeyCode::W)) -
                                (Held(KeyCode::DownArrow) || Held(KeyCode::S)));
  }
  s.tilt.SetKeyDirection(keys);
  s.tilt.SetStick(s.stick);
  if (s.tiltEmulation) s.tilt.Step(dt);
  UpdateAcceleration();

  if (!s.simulatedAttitude && s.sensorGyroscope && s.gyro.Enabled())
    s.gyro.Integrate(s.gyroRate, dt, s.acceleration);
}

void Input::SetSensorAcceleration(bool present, Vector3 g) {
  S().sensorAccelerometer = present;
  S().sensorReading = g;
}

void Input::SetSensorGyroscope(bool present, Vector3 rate) {
  S().sensorGyroscope = present;
  S().gyroRate = rate;
}

}  // namespace Engine
