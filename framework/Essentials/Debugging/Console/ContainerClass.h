#pragma once
// What the console knows about a command container class, since C++ has no
// reflection: its name, whether it is abstract, its constructors and its
// methods, in the order the class declares them (its own first, then those it
// inherits). Built once per class by ContainerClassBuilder.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Essentials/Debugging/Console/MethodInfo.h"

namespace Essentials::Debugging::Console {

class CommandsContainer;

struct ConstructorInfo {
  std::size_t ParameterCount = 0;
  bool IsPublic = true;
  // Set for a parameterless constructor of a concrete class.
  std::function<std::shared_ptr<CommandsContainer>()> Create;
};

class ContainerClass {
 public:
  ContainerClass(std::string name, bool isAbstract, std::vector<ConstructorInfo> constructors,
                 std::vector<MethodInfo> methods)
      : m_name(std::move(name)),
        m_isAbstract(isAbstract),
        m_constructors(std::move(constructors)),
        m_methods(std::move(methods)) {}

  const std::string& Name() const { return m_name; }
  bool IsAbstract() const { return m_isAbstract; }
  const std::vector<ConstructorInfo>& Constructors() const { return m_constructors; }
  const std::vector<MethodInfo>& Methods() const { return m_methods; }

 private:
  std::string m_name;
  bool m_isAbstract;
  std::vector<ConstructorInfo> m_constructors;
  std::vector<MethodInfo> m_methods;
};

}  // namespace Essentials::Debugging::Console
