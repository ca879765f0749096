#pragma once
// One spike trap read from the map.

#include "engine/Math/Math.h"

namespace Data::Hazards {

struct SpikeData {
  SpikeData(float timeActive, float timeInactive, Engine::Vector3 position)
      : timeActive(timeActive), timeInactive(timeInactive), position(position) {}

  float timeActive;          // seconds the spikes stay out
  float timeInactive;        // seconds they stay retracted
  Engine::Vector3 position;  // world position of the trap's cell centre

  bool operator==(const SpikeData&) const = default;
};

}  // namespace Data::Hazards
