#pragma once
// Writes and reads object graphs in the .NET Remoting Binary Format (MS-NRBF),
// the format of the profile's binary loader.
//
// A written stream is: the header (root id, header id -1, version 1.0), then
// the root object and every object it reaches, each once, then the message end.
// Classes are written with their member names and types (with the library
// record before the first class of each library), strings inline where first
// referenced, other objects after the one that refers to them, one-dimensional
// arrays as single-array records, other arrays as general array records.
//
// The reader takes any stream of the format's object records: classes with or
// without member types, classes that reuse earlier metadata, strings, every
// array record, primitives, nulls and runs of nulls, references, libraries
// anywhere. Remoting method calls are refused. It checks every length against
// the bytes that are left and refuses streams of more than kMaxValues values (far more than a
// profile holds),
// so damaged or hostile input ends in an error, never in a crash or a huge
// allocation.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "screenflow/SaveSystem/Serialization/NrbfGraph.h"

namespace Core::SaveSystem::Serialization {

// A stream that does not hold a well-formed graph; the message says what was
// wrong and at which byte.
class NrbfFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinaryFormatter {
 public:
  static constexpr std::size_t kMaxValues = std::size_t{1} << 16;
  static constexpr int kMaxDepth = 64;

  // Throws std::invalid_argument when the graph is not writable: a missing
  // root, a reference to a missing object, array lengths that do not match
  // the elements, a primitive whose value does not fit its type.
  std::string Serialize(const NrbfGraph& graph) const;
  // Throws NrbfFormatError for anything but one well-formed graph.
  NrbfGraph Deserialize(std::string_view bytes) const;
};

}  // namespace Core::SaveSystem::Serialization
