#include "framework/Essentials/Persistence/GameObjects/GameObjectSurrogate.h"

#include <stdexcept>

namespace Essentials::Persistence::GameObjects {

namespace {
const Json& Property(const std::string& owner, const Json* object, const char* name) {
  if (!object || !object->is_object())
    throw std::invalid_argument(owner + " has no saved object to load");
  auto it = object->find(name);
  if (it == object->end())
    throw std::invalid_argument(owner + ": the saved object lacks \"" + name + "\"");
  return *it;
}
}  // namespace

float GameObjectSurrogate::Number(const Json* object, const char* name) const {
  const Json& value = Property(SurrogateKey(), object, name);
  if (!value.is_number())
    throw std::invalid_argument(SurrogateKey() + ": \"" + name + "\" is not a number");
  return value.get<float>();
}

bool GameObjectSurrogate::Boolean(const Json* object, const char* name) const {
  const Json& value = Property(SurrogateKey(), object, name);
  if (!value.is_boolean())
    throw std::invalid_argument(SurrogateKey() + ": \"" + name + "\" is not a boolean");
  return value.get<bool>();
}

const Json& GameObjectSurrogate::Object(const Json* object, const char* name) const {
  const Json& value = Property(SurrogateKey(), object, name);
  if (!value.is_object())
    throw std::invalid_argument(SurrogateKey() + ": \"" + name + "\" is not an object");
  return value;
}

}  // namespace Essentials::Persistence::GameObjects
