#pragma once
// Base of every command container. A container class declares its command table
// with JUROS_COMMANDS_CONTAINER(Type) in its body and defines it in its .cpp
// with JUROS_DEFINE_COMMANDS_CONTAINER(Type) followed by the body of
// `void Type::BindCommands(ContainerClassBuilder<Type>& table)`. The define
// macro also adds the class to the global catalogue that automatic discovery
// walks. JUROS_DEFINE_CONTAINER_CLASS(Type) defines the table alone, for a
// class that is only ever handed over explicitly or kept in its own catalogue.
//
// A static library drops an object file that nothing refers to, and with it the
// catalogue entry: a container meant to be discovered must live in a file the
// program links (or be added to the catalogue at start-up).

#include "framework/Essentials/Debugging/Console/ContainerCatalogue.h"
#include "framework/Essentials/Debugging/Console/ContainerClass.h"
#include "framework/Essentials/Debugging/Console/ContainerClassBuilder.h"

namespace Essentials::Debugging::Console {

class TesselConsole;

class CommandsContainer {
 public:
  virtual ~CommandsContainer() = default;
  CommandsContainer(const CommandsContainer&) = delete;
  CommandsContainer& operator=(const CommandsContainer&) = delete;

  // The command table of the object's own class.
  virtual const ContainerClass& GetClass() const = 0;

  // The console this container works on, when it is tied to one; such a
  // container is never registered with a console that outlives it.
  virtual const TesselConsole* BoundConsole() const { return nullptr; }

 protected:
  CommandsContainer() = default;
};

}  // namespace Essentials::Debugging::Console

#define JUROS_COMMANDS_CONTAINER(Type)                                                            \
 public:                                                                                          \
  static const ::Essentials::Debugging::Console::ContainerClass& StaticClass();                   \
  const ::Essentials::Debugging::Console::ContainerClass& GetClass() const override {             \
    return StaticClass();                                                                         \
  }                                                                                               \
                                                                                                  \
 private:                                                                                         \
  static void BindCommands(::Essentials::Debugging::Console::ContainerClassBuilder<Type>& table); \
                                                                                                  \
 public:

#define JUROS_DEFINE_CONTAINER_CLASS(Type)                                          \
  const ::Essentials::Debugging::Console::ContainerClass& Type::StaticClass() {     \
    static const ::Essentials::Debugging::Console::ContainerClass s_class = [] {    \
      ::Essentials::Debugging::Console::ContainerClassBuilder<Type> builder(#Type); \
      Type::BindCommands(builder);                                                  \
      return builder.Build();                                                       \
    }();                                                                            \
    return s_class;                                                                 \
  }

#define JUROS_DEFINE_COMMANDS_CONTAINER(Type)                \
  JUROS_DEFINE_CONTAINER_CLASS(Type)                         \
  [[maybe_unused]] static const bool s_##Type##InCatalogue = \
      ::Essentials::Debugging::Console::ContainerCatalogue::Global().Add(&Type::StaticClass);
