#pragma once
// One registered signature of a command: the marker's id and description, the
// method, and the container it runs on.

#include <memory>
#include <string>
#include <vector>

#include "framework/Essentials/Debugging/Console/CommandArgument.h"
#include "framework/Essentials/Debugging/Console/MethodInfo.h"

namespace Essentials::Debugging::Console {

class CommandsContainer;

class ConsoleCommand {
 public:
  // `commandMethod` must carry a console command marker and outlive the command
  // (the tables of container classes live for the whole run).
  ConsoleCommand(std::shared_ptr<CommandsContainer> instance, const MethodInfo& commandMethod);

  const std::string& Id() const { return m_id; }
  const std::string& Description() const { return m_description; }
  const MethodInfo& CommandMethod() const { return *m_commandMethod; }
  const std::shared_ptr<CommandsContainer>& Instance() const { return m_instance; }

  CommandResult Invoke(const std::vector<CommandArgument>& args) const;

  // "Usage: timescale value \nParameter Info:\n\t - value: float".
  std::string GetCommandUsage() const;
  // "help commandId"; the id alone without parameters.
  std::string GetNamedSignature() const;

 private:
  std::string m_id;
  std::string m_description;
  const MethodInfo* m_commandMethod;
  std::shared_ptr<CommandsContainer> m_instance;
};

}  // namespace Essentials::Debugging::Console
