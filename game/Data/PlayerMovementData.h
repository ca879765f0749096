#pragma once
// The player's movement tuning from the level list, applied to the player of
// every level when present.

namespace Data {

struct PlayerMovementData {
  float maxSpeedMagnitude = 0;              // highest speed of the player's body
  float movementForce = 0;                  // force per unit of input, each physics step
  float linearDrag = 0;                     // linear drag of the player's rigid body
  float minimumMagnitudeAccelerometer = 0;  // dead zone of the scaled tilt vector
  float accelerometerSensitivity = 0;       // factor applied to the raw tilt reading

  bool operator==(const PlayerMovementData&) const = default;
};

}  // namespace Data
