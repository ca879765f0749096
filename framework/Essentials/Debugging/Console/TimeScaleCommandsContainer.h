#pragma once
// "timescale value" sets the global time scale; "timescale" prints it. Found by
// automatic discovery: it needs nothing to be created.

#include <string>

#include "framework/Essentials/Debugging/Console/CommandsContainer.h"

namespace Essentials::Debugging::Console {

class TimeScaleCommandsContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(TimeScaleCommandsContainer)

 public:
  TimeScaleCommandsContainer() = default;

  // Throws std::invalid_argument for a scale the engine refuses (below 0, above
  // 100).
  std::string SetTimeScale(float value);
  std::string GetTimeScale();
};

}  // namespace Essentials::Debugging::Console
