#pragma once
// Fills a console's command table. Containers that can be created without
// arguments are found by automatic discovery in a catalogue of container
// classes; the others are handed over with RegisterContainer, which queues them
// for consoles still to come and registers them at once with every live one.

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "engine/Core/CallbackList.h"
#include "framework/Essentials/Debugging/Console/ConsoleCommand.h"
#include "framework/Essentials/Debugging/Console/ContainerCatalogue.h"

namespace Essentials::Debugging::Console {

class CommandsContainer;
class TesselConsole;

using RegisterCommand = Engine::Callback<void(const std::shared_ptr<CommandsContainer>& container)>;

class CommandRegistry {
 public:
  // Registers every container waiting in the queue, then listens for more.
  CommandRegistry(TesselConsole& console, const ContainerCatalogue& catalogue);
  explicit CommandRegistry(TesselConsole& console);
  ~CommandRegistry();
  CommandRegistry(const CommandRegistry&) = delete;
  CommandRegistry& operator=(const CommandRegistry&) = delete;

  static void RegisterContainer(std::shared_ptr<CommandsContainer> commandsContainer);
  static Engine::CallbackList<void(const std::shared_ptr<CommandsContainer>&)>&
  OnCommandRegistered();
  // The containers handed over and not yet taken by a new registry.
  static const std::deque<std::shared_ptr<CommandsContainer>>& RegisteredContainers() {
    return s_registeredContainers;
  }

  void RegisterContainerCommands(const std::shared_ptr<CommandsContainer>& container);
  void InitializeTesselCommands();
  // 1 when the signature was added, 0 when it collided with one under its id.
  int ProcessCommand(ConsoleCommand command);

  // The short names of the parameter types joined by single spaces.
  static std::string GetMethodSignature(const MethodInfo& methodInfo);
  // Whether `method` is a command: public, not static, marked, and taking only
  // primitive types and strings.
  static bool IsEligible(const MethodInfo& method);
  // "ss.ff": seconds of the minute and truncated hundredths.
  static std::string FormatElapsed(std::chrono::nanoseconds elapsed);

 private:
  static inline std::deque<std::shared_ptr<CommandsContainer>> s_registeredContainers;

  TesselConsole& m_tesselConsole;
  const ContainerCatalogue& m_catalogue;
};

}  // namespace Essentials::Debugging::Console
