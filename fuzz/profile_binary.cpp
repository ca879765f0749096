// The player profile in the binary object format (MS-NRBF).

#include <exception>

#include "fuzz/FuzzSupport.h"
#include "screenflow/SaveSystem/BinarySaveLoader.h"
#include "screenflow/SaveSystem/Serialization/BinaryFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  using namespace Core::SaveSystem;
  try {
    Serialization::BinaryFormatter formatter;
    BinarySaveLoader::FromGraph(formatter.Deserialize(Fuzz::Text(data, size)));
  } catch (const std::exception&) {
    // What the profile manager catches: the file is kept aside, a new profile starts.
  }
  return 0;
}
