/*
 * Turns methods of container classes into entries of one console's command table, by two routes.
 * Containers handed over through a static queue are taken by the constructor or, while a registry
 * lives, through a shared event; InitializeTesselCommands instead creates instances of catalogue
 * classes itself. Both routes filter with IsEligible and end in ProcessCommand, which refuses a
 * second signature with the same id and parameter types. The destructor ends the subscription, so
 * the event keeps no binding to a dead registry.
 */
#include "framework/Essentials/Debugging/Console/CommandRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "framework/Essentials/Debugging/Console/CommandsContainer.h"
#include "framework/Essentials/Debugging/Console/TesselConsole.h"
#include "framework/Essentials/Debugging/Console/TypeAlias.h"

namespace Essentials::Debugging::Console {
namespace {

// Cuts out each occurrence, so "ConsoleHelperCommandsContainer" becomes "ConsoleHelperCommands".
// The word must not be empty: an empty match removes nothing and the search would stay in place.
std::string WithoutWord(std::string text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
    text.erase(at, word.size());
  }
  return text;
}

}  // namespace

CommandRegistry::CommandRegistry(TesselConsole& console)
    : CommandRegistry(console, ContainerCatalogue::Global()) {}

CommandRegistry::CommandRegistry(TesselConsole& console, const ContainerCatalogue& catalogue)
    : m_tesselConsole(console), m_catalogue(catalogue) {
  // Registering may hand over more containers; those wait for the next console.
  std::deque<std::shared_ptr<CommandsContainer>> waiting;
  // Swapping empties the shared queue before the loop, so a push made while registering cannot
  // invalidate the iteration.
  waiting.swap(s_registeredContainers);
  for (const auto& container : waiting) RegisterContainerCommands(container);
  // Subscribing comes after the loop: a container handed over during it is queued but not also
  // registered here.
  OnCommandRegistered().Add(Engine::Bind(this, &CommandRegistry::RegisterContainerCommands));
}

CommandRegistry::~CommandRegistry() {
  OnCommandRegistered().Remove(Engine::Bind(this, &CommandRegistry::RegisterContainerCommands));
  // A container that works on this console must not reach a later one.
  std::erase_if(s_registeredContainers, [this](const std::shared_ptr<CommandsContainer>& c) {
    return c->BoundConsole() == &m_tesselConsole;
  });
}

Engine::CallbackList<void(const std::shared_ptr<CommandsContainer>&)>&
CommandRegistry::OnCommandRegistered() {
  static Engine::CallbackList<void(const std::shared_ptr<CommandsContainer>&)> s_event;
  return s_event;
}

// Queued first, then offered to the live registries, so the container also remains available to a
// console made later.
void CommandRegistry::RegisterContainer(std::shared_ptr<CommandsContainer> commandsContainer) {
  if (!commandsContainer) throw std::invalid_argument("RegisterContainer needs a container");
  s_registeredContainers.push_back(commandsContainer);
  auto& event = OnCommandRegistered();
  if (!event.Empty()) event.Invoke(commandsContainer);
}

// An empty parameter list passes, as all_of is true for no elements.
bool CommandRegistry::IsEligible(const MethodInfo& method) {
  if (!method.IsPublic() || method.IsStatic() || !method.Attribute()) return false;
  return std::all_of(method.Parameters().begin(), method.Parameters().end(),
                     [](const ParameterInfo& p) {
                       return IsPrimitive(p.Type) || p.Type == ParameterType::String;
                     });
}

void CommandRegistry::RegisterContainerCommands(
    const std::shared_ptr<CommandsContainer>& container) {
  // A container tied to another console stays with that one: its commands would
  // act on the wrong console here.
  if (!container) return;
  if (container->BoundConsole() && container->BoundConsole() != &m_tesselConsole) return;
  const ContainerClass& type = container->GetClass();
  int sum = 0;
  for (const MethodInfo& method : type.Methods()) {
    // These commands share the one container and its state; a collision adds 0 to the sum.
    if (IsEligible(method)) sum += ProcessCommand(ConsoleCommand(container, method));
  }
  m_tesselConsole.AddEntryToLog(fmt::format("Registered {} commands for container {}.", sum,
                                            WithoutWord(type.Name(), "Container")),
                                ConsoleEntryType::ConsoleMessage);
}

void CommandRegistry::InitializeTesselCommands() {
  const auto started = std::chrono::steady_clock::now();
  int sum = 0;
  for (const ContainerClass* type : m_catalogue.Classes()) {
    if (type->IsAbstract()) continue;
    const ConstructorInfo* only = nullptr;
    int publicConstructors = 0;
    for (const ConstructorInfo& constructor : type->Constructors()) {
      if (!constructor.IsPublic) continue;
      ++publicConstructors;
      only = &constructor;
    }
    // With exactly one public constructor `only` is set, so the checks after the count may
    // dereference it. A class with two public constructors is skipped even if one takes no
    // arguments.
    if (publicConstructors != 1 || only->ParameterCount != 0 || !only->Create) continue;
    for (const MethodInfo& method : type->Methods()) {
      // Each signature runs on an instance of its own.
      if (IsEligible(method)) sum += ProcessCommand(ConsoleCommand(only->Create(), method));
    }
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  if (sum > 0) {
    m_tesselConsole.AddEntryToLog(
        fmt::format("Found {} commands without dependencies and automatically added them in {} "
                    "seconds.",
                    sum, FormatElapsed(elapsed)),
        ConsoleEntryType::ConsoleMessage);
  }
}

int CommandRegistry::ProcessCommand(ConsoleCommand command) {
  CommandTable& table = m_tesselConsole.m_consoleCommands;
  const std::vector<ConsoleCommand>* existing = table.Find(command.Id());
  if (existing) {
    // Parameter types alone decide: the same id with a float and with a string coexists, but two
    // float versions collide even if their parameter names differ, and the first one stays.
    const std::string signature = GetMethodSignature(command.CommandMethod());
    for (const ConsoleCommand& other : *existing) {
      if (GetMethodSignature(other.CommandMethod()) == signature) {
        m_tesselConsole.AddEntryToLog("Command Signature Collision with Id: " + command.Id() +
                                          ". Latest Command will be ignored.",
                                      ConsoleEntryType::ConsoleMessage);
        return 0;
      }
    }
  }
  // Signatures may grow the table, so `existing` must not be used from here on.
  table.Signatures(command.Id()).push_back(std::move(command));
  return 1;
}

std::string CommandRegistry::GetMethodSignature(const MethodInfo& methodInfo) {
  std::string signature;
  const auto& parameters = methodInfo.Parameters();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) signature += " ";
    signature += TypeAlias::GetPrimitiveTypeAlias(parameters[i].Type);
  }
  return signature;
}

// 1234 ms gives 1 second and 234 / 10 = 23, so "01.23". Whole minutes are dropped: 61005 ms gives
// "01.00".
std::string CommandRegistry::FormatElapsed(std::chrono::nanoseconds elapsed) {
  const long long milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  const long long seconds = (milliseconds / 1000) % 60;
  const long long hundredths = (milliseconds % 1000) / 10;
  return fmt::format("{:02}.{:02}", seconds, hundredths);
}

}  // namespace Essentials::Debugging::Console
