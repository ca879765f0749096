#pragma once
// The marker that makes a container method a console command: the word typed to
// run it and the text that help shows for it.

#include <string>

namespace Essentials::Debugging::Console {

struct ConsoleCommandAttribute {
  ConsoleCommandAttribute(std::string id, std::string description)
      : Id(std::move(id)), Description(std::move(description)) {}

  std::string Id;
  std::string Description;
};

}  // namespace Essentials::Debugging::Console
