#include "engine/Core/WallClock.h"

#include <chrono>
#include <utility>

namespace Engine {
namespace {
std::function<double()>& Source() {
  static std::function<double()> s_source;
  return s_source;
}
}  // namespace

double WallClock::Now() {
  if (const auto& source = Source()) return source();
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point s_start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - s_start).count();
}

void WallClock::SetSource(std::function<double()> source) {
  Source() = std::move(source);
}

bool WallClock::IsReplaced() {
  return static_cast<bool>(Source());
}

}  // namespace Engine
