#pragma once

#include <string>

namespace Core::UI::Popups {

// A general or specific competence of the national curriculum.
struct BnccCompetence {
  std::string competence;   // its label, shown in bold
  std::string description;  // the curriculum's own words
  std::string note;         // what the game does for it, shown apart
};

}  // namespace Core::UI::Popups
