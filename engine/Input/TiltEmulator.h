#pragma once
// Tilt for machines without an accelerometer: the arrow keys (or WASD), a game
// controller's left stick and a drag with either mouse button (a touchpad's
// drag is the left one) each ask for a tilt, and the emulated device eases towards it. The reading
// has the units and axes of a phone's accelerometer: in g, lying flat on a table it reads (0, 0,
// -1); tipping its top edge down makes y positive, its right edge down makes x positive. A full key
// press asks for kMaxTilt g.

#include "engine/Math/Math.h"

namespace Engine {

class TiltEmulator {
 public:
  static constexpr float kMaxTilt = 0.5f;         // g
  static constexpr float kRampPerSecond = 10.0f;  // g per second: full tilt in 0.05 s
  static constexpr float kStickDeadZone = 0.15f;  // share of the stick's travel
  static constexpr float kMouseFullTiltPixels = 150;

  // Each component -1, 0 or 1 (right / up positive); diagonals are normalised.
  void SetKeyDirection(Vector2 direction) { m_keys = direction; }
  // The stick's position, each axis -1..1 with y up.
  void SetStick(Vector2 stick) { m_stick = stick; }
  void BeginMouseDrag(Vector2 position);
  void MoveMouseDrag(Vector2 position);
  void EndMouseDrag();
  bool MouseDragging() const { return m_dragging; }

  // The tilt every source asks for now, at most kMaxTilt long.
  Vector2 Target() const;
  // Moves the tilt towards the target by at most kRampPerSecond * dt.
  void Step(float dt);
  Vector2 Tilt() const { return m_tilt; }
  // The accelerometer reading for the current tilt.
  Vector3 Acceleration() const;
  void Reset();

 private:
  Vector2 m_keys;
  Vector2 m_stick;
  bool m_dragging = false;
  Vector2 m_dragStart;
  Vector2 m_dragNow;
  Vector2 m_tilt;
};

}  // namespace Engine
