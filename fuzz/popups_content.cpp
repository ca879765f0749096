// The popups' content file (JSON texts, links and lessons of the menu popups).

#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "screenflow/UI/Popups/Content/PopupsContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  std::vector<std::string> problems;
  try {
    Core::UI::Popups::PopupsContent::Parse(Fuzz::Text(data, size), "popups.json", problems);
  } catch (const std::runtime_error&) {
    // What Load turns into one problem: the popups keep their built-in texts.
  }
  return 0;
}
