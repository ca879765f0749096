#pragma once
// One door read from the map.

#include "engine/Math/Math.h"

namespace Data::Hazards {

struct WallData {
  WallData(float timeOpen, float timeClosed, Engine::Vector3 position)
      : timeOpen(timeOpen), timeClosed(timeClosed), position(position) {}

  float timeOpen;            // seconds the door stays open
  float timeClosed;          // seconds it stays closed
  Engine::Vector3 position;  // world position of the door's cell centre

  bool operator==(const WallData&) const = default;
};

}  // namespace Data::Hazards
