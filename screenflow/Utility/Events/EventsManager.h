#pragma once
// A string-keyed event hub. Every id's list starts with the manager's own
// logging step, so each call is logged before its listeners run.

#include <map>
#include <string>

#include "engine/Core/CallbackList.h"
#include "screenflow/Utility/Events/EventParameters.h"
#include "screenflow/Utility/SingletonPattern/Singleton.h"

namespace Core::Utility::Events {

class EventsManager : public SingletonPattern::Singleton<EventsManager> {
  JUROS_COMPONENT(EventsManager)
 public:
  using Action = Engine::Callback<void(EventParameters)>;

  void AddListener(const std::string& eventId, const Action& action);
  // Unknown ids are left alone (and not added).
  void RemoveListener(const std::string& eventId, const Action& action);
  // Throws std::invalid_argument without a calling component.
  void CallEvent(const EventParameters& parameters);
  bool HasEvent(const std::string& eventId) const { return events.count(eventId) > 0; }
  std::size_t ListenerCount(const std::string& eventId) const;

 protected:
  void Init() override;

 private:
  void AddEvent(const std::string& eventId);
  void OnEventCall(EventParameters parameters);

  std::map<std::string, Engine::CallbackList<void(EventParameters)>> events;
};

}  // namespace Core::Utility::Events
