#include "engine/UI/EventTrigger.h"

#include <stdexcept>

namespace Engine {

EventTrigger::Listeners& EventTrigger::Entry(EventTriggerType type) {
  auto i = static_cast<std::size_t>(type);
  if (i >= m_entries.size()) throw std::invalid_argument("EventTrigger: unknown event type");
  return m_entries[i];
}

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) {
  m_entries[static_cast<std::size_t>(type)].Invoke(data);
}

}  // namespace Engine
