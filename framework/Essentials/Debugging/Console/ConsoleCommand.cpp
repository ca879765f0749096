/*
 * Ties a command marker to a method and the container it runs on, and describes the pair as text.
 * The constructor refuses a method without a marker or without a container it needs, so the other
 * methods do not check again. Parameter names and types are read from the method on each call,
 * while id and description are copies.
 */
#include "framework/Essentials/Debugging/Console/ConsoleCommand.h"

#include <stdexcept>

#include "framework/Essentials/Debugging/Console/CommandsContainer.h"
#include "framework/Essentials/Debugging/Console/TypeAlias.h"

namespace Essentials::Debugging::Console {

ConsoleCommand::ConsoleCommand(std::shared_ptr<CommandsContainer> instance,
                               const MethodInfo& commandMethod)
    : m_commandMethod(&commandMethod), m_instance(std::move(instance)) {
  const ConsoleCommandAttribute* attribute = commandMethod.Attribute();
  if (!attribute) {
    throw std::invalid_argument("method " + commandMethod.Name() + " is not a console command");
  }
  // A static method runs without an object, so only the others need a container.
  if (!m_instance && !commandMethod.IsStatic()) {
    throw std::invalid_argument("command " + attribute->Id + " needs a container");
  }
  m_id = attribute->Id;
  m_description = attribute->Description;
}

CommandResult ConsoleCommand::Invoke(const std::vector<CommandArgument>& args) const {
  // The shared pointer held here keeps the container alive behind the raw pointer passed on.
  return m_commandMethod->Invoke(m_instance.get(), args);
}

std::string ConsoleCommand::GetCommandUsage() const {
  const auto& parameters = m_commandMethod->Parameters();
  std::string usage = "Usage: " + m_id + " ";
  for (const auto& parameter : parameters) usage += parameter.Name + " ";
  // Without parameters the first line is the whole result, such as "Usage: close " with its
  // trailing space.
  if (parameters.empty()) return usage;
  usage += "\nParameter Info:\n";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) usage += "\n";
    usage +=
        "\t - " + parameters[i].Name + ": " + TypeAlias::GetPrimitiveTypeAlias(parameters[i].Type);
  }
  return usage;
}

std::string ConsoleCommand::GetNamedSignature() const {
  std::string signature = m_id;
  for (const auto& parameter : m_commandMethod->Parameters()) signature += " " + parameter.Name;
  return signature;
}

}  // namespace Essentials::Debugging::Console
