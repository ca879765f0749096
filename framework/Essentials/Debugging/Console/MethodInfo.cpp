#include "framework/Essentials/Debugging/Console/MethodInfo.h"

#include <stdexcept>

namespace Essentials::Debugging::Console {

CommandResult MethodInfo::Invoke(CommandsContainer* instance,
                                 const std::vector<CommandArgument>& args) const {
  if (args.size() != m_parameters.size()) {
    throw std::invalid_argument("method " + m_name + " takes " +
                                std::to_string(m_parameters.size()) + " arguments, not " +
                                std::to_string(args.size()));
  }
  if (!m_isStatic && !instance) {
    throw std::invalid_argument("method " + m_name + " needs a container to run on");
  }
  return m_invoker(instance, args);
}

}  // namespace Essentials::Debugging::Console
