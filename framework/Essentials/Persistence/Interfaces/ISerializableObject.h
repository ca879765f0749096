#pragma once
// A serializable thing with an identity of its own.

#include <string>

#include "framework/Essentials/Persistence/Interfaces/ISerializable.h"

namespace Essentials::Persistence::Interfaces {

class ISerializableObject : public ISerializable {
 public:
  virtual std::string ObjectId() const = 0;
};

}  // namespace Essentials::Persistence::Interfaces
