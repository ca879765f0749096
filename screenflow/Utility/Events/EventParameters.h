#pragma once

#include <string>

#include "engine/Core/Component.h"

namespace Core::Utility::Events {

// What an events-manager call carries: the event id and the component calling.
class EventParameters {
 public:
  EventParameters(std::string eventId, Engine::Component* callOrigin)
      : eventId(std::move(eventId)), callOrigin(callOrigin) {}

  // "ID: {0}\nGameObject: {1}\nScript: {2}"; a component's name is its object's.
  std::string ToString() const;

  std::string eventId;
  Engine::Component* callOrigin;
};

}  // namespace Core::Utility::Events
