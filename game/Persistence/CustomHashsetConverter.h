#pragma once
// A JSON form of a set of strings: an object with one property per element,
// named by the element and holding it as its value. The save path does not use
// it (the level controller writes its open contracts as an array in a string).

#include <set>
#include <string>
#include <typeinfo>

#include "framework/Essentials/Persistence/Json.h"

namespace Persistence {

class CustomHashsetConverter {
 public:
  using Json = Essentials::Persistence::Json;
  // True only for a set of strings.
  static bool CanConvert(const std::type_info& objectType) {
    return objectType == typeid(std::set<std::string>);
  }
  static Json WriteJson(const std::set<std::string>& value) {
    Json json = Json::object();
    for (const std::string& element : value) json[element] = element;
    return json;
  }
  // The property names of one JSON object (values ignored); throws
  // std::invalid_argument for anything else.
  static std::set<std::string> ReadJson(const Json& reader);
};

}  // namespace Persistence
