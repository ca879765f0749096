#pragma once
// One method as a container's command table declares it: its name, parameters
// (names and types), result type, whether it is public and static, its console
// command marker if it has one, and how to call it on a container.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Essentials/Debugging/Console/CommandArgument.h"
#include "framework/Essentials/Debugging/Console/ConsoleCommandAttribute.h"
#include "framework/Essentials/Debugging/Console/ParameterInfo.h"

namespace Essentials::Debugging::Console {

class CommandsContainer;

class MethodInfo {
 public:
  using Invoker = std::function<CommandResult(CommandsContainer* instance,
                                              const std::vector<CommandArgument>&)>;

  MethodInfo(std::string name, std::vector<ParameterInfo> parameters, ParameterType returnType,
             bool isStatic, Invoker invoker)
      : m_name(std::move(name)),
        m_parameters(std::move(parameters)),
        m_returnType(returnType),
        m_isStatic(isStatic),
        m_invoker(std::move(invoker)) {}

  const std::string& Name() const { return m_name; }
  const std::vector<ParameterInfo>& Parameters() const { return m_parameters; }
  ParameterType ReturnType() const { return m_returnType; }
  bool IsPublic() const { return m_isPublic; }
  bool IsStatic() const { return m_isStatic; }
  const ConsoleCommandAttribute* Attribute() const { return m_attribute ? &*m_attribute : nullptr; }

  void SetPublic(bool isPublic) { m_isPublic = isPublic; }
  void SetAttribute(ConsoleCommandAttribute attribute) { m_attribute = std::move(attribute); }

  // Calls the method with exactly one argument per parameter, each of the
  // parameter's type. `instance` is ignored by a static method.
  CommandResult Invoke(CommandsContainer* instance, const std::vector<CommandArgument>& args) const;

 private:
  std::string m_name;
  std::vector<ParameterInfo> m_parameters;
  ParameterType m_returnType;
  bool m_isStatic;
  bool m_isPublic = true;
  std::optional<ConsoleCommandAttribute> m_attribute;
  Invoker m_invoker;
};

}  // namespace Essentials::Debugging::Console
