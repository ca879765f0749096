#pragma once
// A saving component: turns one aspect of its object (placement, sprite look,
// active flag, a game component's state) into a small JSON object and back.
// Its key on the object is its class name, "_" and its id.

#include <string>

#include "engine/Core/Component.h"
#include "framework/Essentials/Persistence/Json.h"

namespace Essentials::Persistence::GameObjects {

class GameObjectSurrogate : public Engine::Component {
 public:
  const std::string& Id() const { return m_id; }
  void SetId(std::string id) { m_id = std::move(id); }
  // "<class name>_<id>", for example "TransformSurrogate_".
  std::string SurrogateKey() const { return TypeName() + "_" + m_id; }

  virtual Json Save() = 0;
  // `saveable` is null when the record's entry is not a JSON object. Throws
  // std::invalid_argument when a property it needs is missing.
  virtual bool Load(const Json* saveable) = 0;

 protected:
  // A number property of `object`; throws std::invalid_argument naming it.
  float Number(const Json* object, const char* name) const;
  bool Boolean(const Json* object, const char* name) const;
  const Json& Object(const Json* object, const char* name) const;

  std::string m_id;
};

}  // namespace Essentials::Persistence::GameObjects
