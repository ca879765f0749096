#pragma once
// A comparable callback: an object with one of its member functions, a free
// function, or a lambda with an identity of its own. Two callbacks are equal when
// they name the same object and the same method (or the same free function, or
// are copies of the same lambda callback). This is what lets a subscriber remove
// exactly what it added, which a bare std::function cannot do.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

namespace detail {
inline std::uint64_t NextLambdaId() {
  static std::atomic<std::uint64_t> s_next{1};
  return s_next++;
}
}  // namespace detail

template <class Sig>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;

  template <class T>
  Callback(T* object, R (T::*method)(Args...)) : m_object(object) {
    StoreMethod(method);
    m_invoke = [object, method](Args... args) -> R {
      return (object->*method)(std::forward<Args>(args)...);
    };
  }

  template <class T>
  Callback(const T* object, R (T::*method)(Args...) const) : m_object(object) {
    StoreMethod(method);
    m_invoke = [object, method](Args... args) -> R {
      return (object->*method)(std::forward<Args>(args)...);
    };
  }

  Callback(R (*function)(Args...)) {  // NOLINT: implicit on purpose
    StoreMethod(function);
    m_invoke = function;
  }

  // Wraps any callable; the result equals only itself and its copies.
  template <class F>
  static Callback Lambda(F&& f) {
    Callback c;
    c.m_lambdaId = detail::NextLambdaId();
    c.m_invoke = std::forward<F>(f);
    return c;
  }

  R operator()(Args... args) const {
    if (!m_invoke) throw std::logic_error("empty callback called");
    return m_invoke(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return static_cast<bool>(m_invoke); }
  const void* Target() const { return m_object; }

  bool operator==(const Callback& other) const {
    return m_object == other.m_object && m_method == other.m_method &&
           m_lambdaId == other.m_lambdaId &&
           static_cast<bool>(m_invoke) == static_cast<bool>(other.m_invoke);
  }

 private:
  template <class P>
  void StoreMethod(P pointer) {
    static_assert(sizeof(P) <= sizeof(m_method), "method pointer too large");
    std::memcpy(m_method.data(), &pointer, sizeof(P));
  }

  const void* m_object = nullptr;
  std::array<unsigned char, 16> m_method{};
  std::uint64_t m_lambdaId = 0;
  std::function<R(Args...)> m_invoke;
};

// Shorthand: Engine::Bind(this, &Foo::OnBar).
template <class T, class R, class... Args>
Callback<R(Args...)> Bind(T* object, R (T::*method)(Args...)) {
  return Callback<R(Args...)>(object, method);
}
template <class T, class R, class... Args>
Callback<R(Args...)> Bind(const T* object, R (T::*method)(Args...) const) {
  return Callback<R(Args...)>(object, method);
}

}  // namespace Engine
