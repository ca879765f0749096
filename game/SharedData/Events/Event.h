#pragma once
// An event asset without arguments: components that raise a happening and
// components that react to it share the asset, never each other.

#include "engine/Core/CallbackList.h"
#include "engine/Core/ScriptableObject.h"

namespace SharedData::Events {

class Event : public Engine::ScriptableObject {
 public:
  using Callback = Engine::Callback<void()>;

  void AddCallback(const Callback& callback) { m_listeners.Add(callback); }
  void RemoveCallback(const Callback& callback) { m_listeners.Remove(callback); }
  // Calls every callback once, in the order added, on the list as it was when
  // the raise began. Usable itself as a callback: Engine::Bind(event, &Event::Raise).
  void Raise() {
    if (m_listeners.Empty()) return;
    m_listeners.Invoke();
  }
  std::size_t ListenerCount() const { return m_listeners.Count(); }

 private:
  Engine::CallbackList<void()> m_listeners;
};

}  // namespace SharedData::Events
