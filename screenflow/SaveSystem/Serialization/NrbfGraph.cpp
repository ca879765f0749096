/*
 * Looks up members and objects as pointers into the graph's own storage, and builds
 * one-dimensional primitive arrays.
 */
#include "screenflow/SaveSystem/Serialization/NrbfGraph.h"

namespace Core::SaveSystem::Serialization {

const NrbfValue* NrbfClass::Find(const std::string& member) const {
  // The first of duplicate names wins; growing `members` can invalidate the returned pointer.
  for (const NrbfMember& m : members)
    if (m.name == member) return &m.value;
  return nullptr;
}

NrbfArray NrbfArray::OfPrimitives(PrimitiveType type, std::vector<NrbfValue> elements) {
  NrbfArray array;
  array.elementType = BinaryType::Primitive;
  array.primitiveType = type;
  // Must precede the move, which takes the contents; three elements give {3}.
  array.lengths = {static_cast<std::int32_t>(elements.size())};
  array.elements = std::move(elements);
  return array;
}

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
  auto it = objects.find(id);
  // Inserting other ids leaves this pointer valid, as map nodes stay put.
  return it == objects.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfGraph::Resolve(const NrbfValue& value) const {
  if (auto* ref = std::get_if<NrbfReference>(&value)) return Find(ref->id);
  return nullptr;
}

}  // namespace Core::SaveSystem::Serialization
