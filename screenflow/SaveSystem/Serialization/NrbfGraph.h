#pragma once
// An object graph as a binary-format stream holds it: objects by id (strings,
// class instances with named members, arrays), values that are primitives,
// nulls or references to objects, and the id of the root object.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "screenflow/SaveSystem/Serialization/NrbfTypes.h"

namespace Core::SaveSystem::Serialization {

struct NrbfNull {
  bool operator==(const NrbfNull&) const = default;
};

struct NrbfReference {
  std::int32_t id = 0;
  bool operator==(const NrbfReference&) const = default;
};

// A primitive with its declared type; the field that goes with the type holds
// the value and the others stay at zero.
struct NrbfPrimitive {
  PrimitiveType type = PrimitiveType::Boolean;
  bool boolean = false;               // Boolean
  std::int64_t integer = 0;           // SByte, Int16, Int32, Int64, TimeSpan, DateTime (ticks)
  std::uint64_t unsignedInteger = 0;  // Byte, UInt16, UInt32, UInt64
  double real = 0;                    // Single, Double
  std::string text;                   // Char (one UTF-8 character), Decimal (its digits)

  static NrbfPrimitive Boolean(bool v) {
    NrbfPrimitive p;
    p.boolean = v;
    return p;
  }
  static NrbfPrimitive Signed(PrimitiveType type, std::int64_t v) {
    NrbfPrimitive p;
    p.type = type;
    p.integer = v;
    return p;
  }
  static NrbfPrimitive Unsigned(PrimitiveType type, std::uint64_t v) {
    NrbfPrimitive p;
    p.type = type;
    p.unsignedInteger = v;
    return p;
  }
  static NrbfPrimitive Real(PrimitiveType type, double v) {
    NrbfPrimitive p;
    p.type = type;
    p.real = v;
    return p;
  }
  static NrbfPrimitive Text(PrimitiveType type, std::string v) {
    NrbfPrimitive p;
    p.type = type;
    p.text = std::move(v);
    return p;
  }
  static NrbfPrimitive Int32(std::int32_t v) { return Signed(PrimitiveType::Int32, v); }
  bool operator==(const NrbfPrimitive&) const = default;
};

using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, NrbfReference>;

struct NrbfMember {
  std::string name;
  NrbfValue value;
  bool operator==(const NrbfMember&) const = default;
};

struct NrbfClass {
  // Full type name with its namespace, dot-separated ("Core.SaveSystem.PlayerData").
  std::string name;
  // The library (assembly) that defines the type; empty for a system class.
  std::string library;
  std::vector<NrbfMember> members;

  // The member named `member`, or null.
  const NrbfValue* Find(const std::string& member) const;
  bool operator==(const NrbfClass&) const = default;
};

struct NrbfArray {
  // What the elements are declared as: Primitive (with `primitiveType`), String
  // or Object.
  BinaryType elementType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Boolean;
  // One length per dimension; the elements in row-major order.
  std::vector<std::int32_t> lengths;
  std::vector<NrbfValue> elements;

  static NrbfArray OfPrimitives(PrimitiveType type, std::vector<NrbfValue> elements);
  bool operator==(const NrbfArray&) const = default;
};

using NrbfObject = std::variant<std::string, NrbfClass, NrbfArray>;

struct NrbfGraph {
  std::int32_t rootId = 1;
  std::map<std::int32_t, NrbfObject> objects;

  const NrbfObject* Find(std::int32_t id) const;
  const NrbfObject* Root() const { return Find(rootId); }
  // The object a reference value points to; null for nulls, primitives and
  // missing ids.
  const NrbfObject* Resolve(const NrbfValue& value) const;
  bool operator==(const NrbfGraph&) const = default;
};

}  // namespace Core::SaveSystem::Serialization
