#pragma once
// Base of data assets: shared objects that live outside scenes (settings, shared
// values, event assets). OnEnable runs when the asset is first loaded.

#include "engine/Core/Object.h"

namespace Engine {

class ScriptableObject : public Object {
 public:
  using Object::Object;
  virtual void OnEnable() {}
  virtual void OnDisable() {}
};

}  // namespace Engine
