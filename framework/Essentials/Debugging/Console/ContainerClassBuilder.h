#pragma once
// The registration table of a command container class. A container lists, in
// its BindCommands, its constructors and the methods tools may call, and marks
// the console commands among them:
//
//   void
//   TimeScaleCommandsContainer::BindCommands(ContainerClassBuilder<TimeScaleCommandsContainer>& t)
//   {
//     t.Constructor<>();
//     t.Method("SetTimeScale", &TimeScaleCommandsContainer::SetTimeScale, "value")
//         .Attribute({"timescale", "Sets the TimeScale to the given value"});
//   }
//
// Parameter types come from the method's own signature; parameter names are
// given one per parameter (checked at compile time). NonPublic() records a
// method that is not part of the class's public face; StaticMethod() a class
// function. Neither is ever a command.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Essentials/Debugging/Console/ContainerClass.h"

namespace Essentials::Debugging::Console {

namespace detail {

template <class A>
std::remove_cvref_t<A> ArgumentAs(const CommandArgument& argument) {
  using U = std::remove_cvref_t<A>;
  static_assert(!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                "command parameters are taken by value or by const reference");
  if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, bool> ||
                std::is_same_v<U, std::int32_t> || std::is_same_v<U, float>) {
    return std::get<U>(argument);
  } else if constexpr (std::is_same_v<U, std::string_view>) {
    return std::string_view(std::get<std::string>(argument));
  } else {
    // The console parses no other type, so such a signature never matches.
    throw std::logic_error("a console argument cannot be of this parameter type");
  }
}

template <class R>
CommandResult ToResult(R&& result) {
  using U = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<U, std::string>) {
    return CommandResult(std::forward<R>(result));
  } else if constexpr (std::is_same_v<U, ConsoleEntry>) {
    return CommandResult(std::forward<R>(result));
  } else {
    return std::monostate{};
  }
}

template <class R, class... A, class F>
CommandResult Call(F&& call, const std::vector<CommandArgument>& args) {
  return [&]<std::size_t... I>(std::index_sequence<I...>)->CommandResult {
    (void)args;
    if constexpr (std::is_void_v<R>) {
      call(ArgumentAs<A>(args[I])...);
      return std::monostate{};
    } else {
      return ToResult(call(ArgumentAs<A>(args[I])...));
    }
  }
  (std::index_sequence_for<A...>{});
}

template <class... A>
std::vector<ParameterInfo> ParametersOf(std::vector<std::string> names) {
  std::vector<ParameterType> types{ParameterTypeOf<A>()...};
  std::vector<ParameterInfo> parameters;
  for (std::size_t i = 0; i < types.size(); ++i) parameters.push_back({names[i], types[i]});
  return parameters;
}

}  // namespace detail

class CommandsContainer;

template <class T>
class ContainerClassBuilder {
 public:
  explicit ContainerClassBuilder(std::string name) : m_name(std::move(name)) {}

  // A constructor taking `A...`. Only a public parameterless constructor of a
  // concrete class lets automatic discovery create the container.
  template <class... A>
  ContainerClassBuilder& Constructor(bool isPublic = true) {
    ConstructorInfo info;
    info.ParameterCount = sizeof...(A);
    info.IsPublic = isPublic;
    if constexpr (sizeof...(A) == 0 && !std::is_abstract_v<T>) {
      info.Create = [] { return std::shared_ptr<CommandsContainer>(new T()); };
    }
    m_constructors.push_back(std::move(info));
    return *this;
  }

  template <class R, class... A, class... Names>
  ContainerClassBuilder& Method(std::string name, R (T::*method)(A...), Names... parameterNames) {
    static_assert(sizeof...(Names) == sizeof...(A), "one name per parameter");
    auto invoker = [method](CommandsContainer* instance, const std::vector<CommandArgument>& args) {
      T& self = dynamic_cast<T&>(*instance);
      return detail::Call<R, A...>(
          [&](auto&&... values) -> decltype(auto) {
            return (self.*method)(std::forward<decltype(values)>(values)...);
          },
          args);
    };
    return Add(std::move(name), detail::ParametersOf<A...>({std::string(parameterNames)...}),
               ParameterTypeOf<R>(), false, std::move(invoker));
  }

  template <class R, class... A, class... Names>
  ContainerClassBuilder& Method(std::string name, R (T::*method)(A...) const,
                                Names... parameterNames) {
    static_assert(sizeof...(Names) == sizeof...(A), "one name per parameter");
    auto invoker = [method](CommandsContainer* instance, const std::vector<CommandArgument>& args) {
      const T& self = dynamic_cast<const T&>(*instance);
      return detail::Call<R, A...>(
          [&](auto&&... values) -> decltype(auto) {
            return (self.*method)(std::forward<decltype(values)>(values)...);
          },
          args);
    };
    return Add(std::move(name), detail::ParametersOf<A...>({std::string(parameterNames)...}),
               ParameterTypeOf<R>(), false, std::move(invoker));
  }

  template <class R, class... A, class... Names>
  ContainerClassBuilder& StaticMethod(std::string name, R (*function)(A...),
                                      Names... parameterNames) {
    static_assert(sizeof...(Names) == sizeof...(A), "one name per parameter");
    auto invoker = [function](CommandsContainer*, const std::vector<CommandArgument>& args) {
      return detail::Call<R, A...>(
          [&](auto&&... values) -> decltype(auto) {
            return function(std::forward<decltype(values)>(values)...);
          },
          args);
    };
    return Add(std::move(name), detail::ParametersOf<A...>({std::string(parameterNames)...}),
               ParameterTypeOf<R>(), true, std::move(invoker));
  }

  // Marks the method added last as a console command.
  ContainerClassBuilder& Attribute(ConsoleCommandAttribute attribute) {
    Last("Attribute").SetAttribute(std::move(attribute));
    return *this;
  }

  // The method added last is not public.
  ContainerClassBuilder& NonPublic() {
    Last("NonPublic").SetPublic(false);
    return *this;
  }

  // The methods of the base container B follow this class's own.
  template <class B>
  ContainerClassBuilder& Inherits() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
    m_bases.push_back(&B::StaticClass);
    return *this;
  }

  ContainerClass Build() const {
    std::vector<MethodInfo> methods = m_methods;
    for (auto base : m_bases) {
      const auto& inherited = base().Methods();
      methods.insert(methods.end(), inherited.begin(), inherited.end());
    }
    return ContainerClass(m_name, std::is_abstract_v<T>, m_constructors, std::move(methods));
  }

 private:
  ContainerClassBuilder& Add(std::string name, std::vector<ParameterInfo> parameters,
                             ParameterType returnType, bool isStatic, MethodInfo::Invoker invoker) {
    m_methods.emplace_back(std::move(name), std::move(parameters), returnType, isStatic,
                           std::move(invoker));
    return *this;
  }

  MethodInfo& Last(const char* what) {
    if (m_methods.empty()) {
      throw std::logic_error(std::string(what) + " needs a method before it in the table of " +
                             m_name);
    }
    return m_methods.back();
  }

  std::string m_name;
  std::vector<ConstructorInfo> m_constructors;
  std::vector<MethodInfo> m_methods;
  std::vector<const ContainerClass& (*)()> m_bases;
};

}  // namespace Essentials::Debugging::Console
