#pragma once

#include <string>

namespace Core::UI::Popups {

// A skill of the national curriculum, under its official code.
struct BnccSkill {
  std::string skill;        // its code, shown in bold
  std::string description;  // the curriculum's own words
  std::string note;         // what the game does for it, shown apart
};

}  // namespace Core::UI::Popups
