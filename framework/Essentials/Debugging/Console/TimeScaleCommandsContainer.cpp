#include "framework/Essentials/Debugging/Console/TimeScaleCommandsContainer.h"

#include "engine/Core/Time.h"
#include "framework/Essentials/Debugging/Console/InvariantNumber.h"

namespace Essentials::Debugging::Console {

JUROS_DEFINE_COMMANDS_CONTAINER(TimeScaleCommandsContainer)

void TimeScaleCommandsContainer::BindCommands(
    ContainerClassBuilder<TimeScaleCommandsContainer>& table) {
  using Self = TimeScaleCommandsContainer;
  table.Constructor<>();
  table.Method("SetTimeScale", &Self::SetTimeScale, "value")
      .Attribute({"timescale", "Sets the TimeScale to the given value"});
  table.Method("GetTimeScale", &Self::GetTimeScale)
      .Attribute({"timescale", "Prints the current TimeScale"});
}

std::string TimeScaleCommandsContainer::SetTimeScale(float value) {
  Engine::Time::SetTimeScale(value);
  return "Timescale is now: " + InvariantNumber::ShortestFloat(Engine::Time::TimeScale());
}

std::string TimeScaleCommandsContainer::GetTimeScale() {
  return "Timescale: " + InvariantNumber::ShortestFloat(Engine::Time::TimeScale());
}

}  // namespace Essentials::Debugging::Console
