#pragma once
// A shared value: a data asset holding one value that tells its subscribers
// whenever it is written, so that writers and readers need not know each other.

#include "engine/Core/CallbackList.h"
#include "engine/Core/ScriptableObject.h"

namespace SharedData::Values {

template <class T>
class AbstractValue : public Engine::ScriptableObject {
 public:
  using Callback = Engine::Callback<void(T)>;

  AbstractValue() = default;
  explicit AbstractValue(T initial) : m_value(std::move(initial)) {}

  const T& Value() const { return m_value; }

  // Stores the value, then calls every subscriber with it, in subscription
  // order, on the list as it was when the write began. No comparison with the
  // old value: writing the same value notifies again.
  void SetValue(T value) {
    m_value = std::move(value);
    if (m_onValueChanged.Empty()) return;
    m_onValueChanged.Invoke(m_value);
  }

  void AddOnValueChanged(const Callback& function) { m_onValueChanged.Add(function); }
  void RemoveOnValueChanged(const Callback& function) { m_onValueChanged.Remove(function); }
  std::size_t SubscriberCount() const { return m_onValueChanged.Count(); }

 protected:
  T m_value{};
  Engine::CallbackList<void(T)> m_onValueChanged;
};

}  // namespace SharedData::Values
