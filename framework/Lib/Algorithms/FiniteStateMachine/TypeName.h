#pragma once
// The readable class name of a type, without namespaces: "IdleState" for
// Game::AI::IdleState. Template arguments are kept.

#include <string>
#include <typeinfo>

namespace Lib::Algorithms::FiniteStateMachine {

std::string ShortTypeName(const std::type_info& type);

}  // namespace Lib::Algorithms::FiniteStateMachine
