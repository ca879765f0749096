#pragma once

#include <string>

namespace Core::UI::Popups {

// A skill of the national curriculum, under its official code.
struct BnccSkill {
  std::string skill;  // its code, shown in bold
  std::string description;
};

}  // namespace Core::UI::Popups
