/*
 * Each Timer keeps only its start time, so elapsed time is a plain subtraction.
 */
#include "game/Data/Timer.h"

#include "engine/Core/Time.h"

namespace Data {

Timer::Timer() : m_startTime(Engine::Time::GameTime()) {}

float Timer::ElapsedTime() const {
  return Engine::Time::GameTime() - m_startTime;
}

void Timer::Reset() {
  m_startTime = Engine::Time::GameTime();
}

}  // namespace Data
