/*
 * Builds a readable class name from runtime type information by demangling it through the C++ ABI
 * and cutting the qualifiers, with the raw name as fallback when demangling fails.
 */
#include "framework/Lib/Algorithms/FiniteStateMachine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Lib::Algorithms::FiniteStateMachine {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  // Drop the qualifiers in front of the last name at template depth 0.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<') {
      depth++;
    } else if (c == '>') {
      depth--;
    } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // For A::B<C::D> start becomes 3, and the colons at depth 1 are ignored, giving B<C::D>.
      start = i + 2;
      ++i;
    }
  }
  return name.substr(start);
}

}  // namespace Lib::Algorithms::FiniteStateMachine
