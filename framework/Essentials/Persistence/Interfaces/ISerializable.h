#pragma once
// Something that turns its state into a JSON object and back.

#include "framework/Essentials/Persistence/Json.h"

namespace Essentials::Persistence::Interfaces {

class ISerializable {
 public:
  virtual ~ISerializable() = default;
  virtual Json Serialize() = 0;
  // `objectJson` is null when there is nothing (or no JSON object) to read.
  virtual bool Deserialize(const Json* objectJson) = 0;
};

}  // namespace Essentials::Persistence::Interfaces
