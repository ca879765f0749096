#pragma once
// The one callback-list type of the program: append on subscribe (duplicates
// allowed), remove the last equal entry on unsubscribe, and call in subscription
// order on the list as it was when the call began.
//
// The entries live in a shared vector that is copied only when it is changed
// while a call is walking it, so raising an event allocates nothing.

#include <memory>
#include <vector>

#include "engine/Core/Callback.h"

namespace Engine {

template <class Sig>
class CallbackList;

template <class R, class... Args>
class CallbackList<R(Args...)> {
 public:
  using CallbackType = Callback<R(Args...)>;

  CallbackList() : m_entries(std::make_shared<std::vector<CallbackType>>()) {}
  CallbackList(const CallbackList& other)
      : m_entries(std::make_shared<std::vector<CallbackType>>(*other.m_entries)) {}
  CallbackList& operator=(const CallbackList& other) {
    if (this != &other) m_entries = std::make_shared<std::vector<CallbackType>>(*other.m_entries);
    return *this;
  }

  void Add(const CallbackType& callback) { Writable().push_back(callback); }

  // Removes the last entry equal to `callback`; returns false when there is none.
  bool Remove(const CallbackType& callback) {
    const auto& entries = *m_entries;
    for (std::size_t i = entries.size(); i-- > 0;) {
      if (entries[i] == callback) {
        auto& w = Writable();
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }

  void Clear() { Writable().clear(); }
  std::size_t Count() const { return m_entries->size(); }
  bool Empty() const { return m_entries->empty(); }
  const std::vector<CallbackType>& Entries() const { return *m_entries; }

  // Calls every entry of the list as it is now. For a non-void signature the
  // result is the last entry's; an empty list is the caller's error there.
  R Invoke(Args... args) const {
    std::shared_ptr<const std::vector<CallbackType>> snapshot = m_entries;
    if constexpr (std::is_void_v<R>) {
      for (const auto& c : *snapshot) c(args...);
    } else {
      if (snapshot->empty())
        throw std::logic_error("callback list with a result raised with no callbacks");
      R result{};
      for (const auto& c : *snapshot) result = c(args...);
      return result;
    }
  }

 private:
  std::vector<CallbackType>& Writable() {
    // A call in progress holds a second reference: give it the old vector.
    if (m_entries.use_count() > 1)
      m_entries = std::make_shared<std::vector<CallbackType>>(*m_entries);
    return *m_entries;
  }

  std::shared_ptr<std::vector<CallbackType>> m_entries;
};

}  // namespace Engine
