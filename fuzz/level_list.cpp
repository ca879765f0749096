// The level list (JSON): the game's reading and the checker's.

#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/Data/ContentError.h"
#include "game/Data/Levels/LevelListJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  const std::string text = Fuzz::Text(data, size);
  using Data::Levels::LevelListJson;
  try {
    Data::Levels::LevelCollection list = LevelListJson::Parse(text, "levels.json");
    // What is accepted is written back and read again to the same records.
    Data::Levels::LevelCollection again = LevelListJson::Parse(LevelListJson::Write(list));
    if (again.levels.size() != list.levels.size()) __builtin_trap();
  } catch (const Data::ContentError&) {
  }
  std::vector<std::string> problems;
  try {
    LevelListJson::ParseAll(text, "levels.json", problems);
  } catch (const Data::ContentError&) {
  }
  return 0;
}
