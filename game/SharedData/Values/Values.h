#pragma once
// The concrete shared values. The reference-typed ones hold a shared reference:
// changing the list or map in place notifies nobody; writing the reference does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "game/SharedData/Values/AbstractValue.h"

namespace SharedData::Values {

class BoolValue : public AbstractValue<bool> {
 public:
  using AbstractValue::AbstractValue;
};
class FloatValue : public AbstractValue<float> {
 public:
  using AbstractValue::AbstractValue;
};
class IntValue : public AbstractValue<int> {
 public:
  using AbstractValue::AbstractValue;
};
class StringValue : public AbstractValue<std::string> {
 public:
  using AbstractValue::AbstractValue;
};
class GameObjectValue : public AbstractValue<Engine::GameObject*> {
 public:
  using AbstractValue::AbstractValue;
};
// A growable list of integers, despite the name.
class IntArrayValue : public AbstractValue<std::shared_ptr<std::vector<int>>> {
 public:
  using AbstractValue::AbstractValue;
};
class IntBoolDictionary : public AbstractValue<std::shared_ptr<std::map<int, bool>>> {
 public:
  using AbstractValue::AbstractValue;
};

}  // namespace SharedData::Values
