#pragma once
// Event assets with arguments and with a result.

#include "engine/Core/CallbackList.h"
#include "engine/Core/ScriptableObject.h"

namespace SharedData::Events::Generics {

template <class T1>
class OneParameterEvent : public Engine::ScriptableObject {
 public:
  using Callback = Engine::Callback<void(T1)>;
  void AddCallback(const Callback& callback) { m_listeners.Add(callback); }
  void RemoveCallback(const Callback& callback) { m_listeners.Remove(callback); }
  void Raise(T1 data) {
    if (m_listeners.Empty()) return;
    m_listeners.Invoke(data);
  }
  std::size_t ListenerCount() const { return m_listeners.Count(); }

 private:
  Engine::CallbackList<void(T1)> m_listeners;
};

template <class T1, class T2>
class TwoParameterEvent : public Engine::ScriptableObject {
 public:
  using Callback = Engine::Callback<void(T1, T2)>;
  void AddCallback(const Callback& callback) { m_listeners.Add(callback); }
  void RemoveCallback(const Callback& callback) { m_listeners.Remove(callback); }
  void Raise(T1 data1, T2 data2) {
    if (m_listeners.Empty()) return;
    m_listeners.Invoke(data1, data2);
  }
  std::size_t ListenerCount() const { return m_listeners.Count(); }

 private:
  Engine::CallbackList<void(T1, T2)> m_listeners;
};

// Raise calls every listener; the result is the last listener's, and every
// response callback then receives it. Raising with no listener is the caller's
// error (std::logic_error): there would be no result.
template <class T1, class TResult>
class OneParameterEventWithReturn : public Engine::ScriptableObject {
 public:
  using Callback = Engine::Callback<TResult(T1)>;
  using Response = Engine::Callback<void(TResult)>;
  void AddCallback(const Callback& callback) { m_listeners.Add(callback); }
  void RemoveCallback(const Callback& callback) { m_listeners.Remove(callback); }
  void AddResponse(const Response& action) { m_eventResponse.Add(action); }
  void RemoveResponse(const Response& action) { m_eventResponse.Remove(action); }
  TResult Raise(T1 data) {
    TResult result = m_listeners.Invoke(data);
    if (!m_eventResponse.Empty()) m_eventResponse.Invoke(result);
    return result;
  }

 private:
  Engine::CallbackList<TResult(T1)> m_listeners;
  Engine::CallbackList<void(TResult)> m_eventResponse;
};

}  // namespace SharedData::Events::Generics
