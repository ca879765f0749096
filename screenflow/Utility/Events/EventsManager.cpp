#include "screenflow/Utility/Events/EventsManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Log/Debug.h"

namespace Core::Utility::Events {

std::string EventParameters::ToString() const {
  std::string objectName =
      callOrigin && callOrigin->gameObject() ? callOrigin->gameObject()->Name() : "";
  std::string scriptName = callOrigin ? callOrigin->Name() : "";
  return fmt::format("ID: {}\nGameObject: {}\nScript: {}", eventId, objectName, scriptName);
}

void EventsManager::Init() {
  Singleton::Init();
  events.clear();
}

void EventsManager::AddEvent(const std::string& eventId) {
  if (events.count(eventId)) return;
  events[eventId].Add(Engine::Bind(this, &EventsManager::OnEventCall));
}

void EventsManager::AddListener(const std::string& eventId, const Action& action) {
  AddEvent(eventId);
  events[eventId].Add(action);
}

void EventsManager::RemoveListener(const std::string& eventId, const Action& action) {
  auto it = events.find(eventId);
  if (it == events.end()) return;
  it->second.Remove(action);
}

void EventsManager::CallEvent(const EventParameters& parameters) {
  if (!parameters.callOrigin)
    throw std::invalid_argument("CallEvent needs the component that calls the event");
  AddEvent(parameters.eventId);
  events[parameters.eventId].Invoke(parameters);
}

std::size_t EventsManager::ListenerCount(const std::string& eventId) const {
  auto it = events.find(eventId);
  return it == events.end() ? 0 : it->second.Count() - 1;
}

void EventsManager::OnEventCall(EventParameters parameters) {
  Engine::Debug::Log(
      fmt::format("Event Call on EventsManager\nEvent ID: {}\nCall From: {}\nWith {} listeners",
                  parameters.eventId, parameters.callOrigin->gameObject()->Name(),
                  ListenerCount(parameters.eventId)));
}

}  // namespace Core::Utility::Events
