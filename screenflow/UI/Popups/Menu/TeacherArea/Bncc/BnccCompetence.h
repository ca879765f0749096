#pragma once

#include <string>

namespace Core::UI::Popups {

// A general or specific competence of the national curriculum.
struct BnccCompetence {
  std::string competence;  // its label, shown in bold
  std::string description;
};

}  // namespace Core::UI::Popups
