#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Log/Debug.h"
#include "screenflow/Utility/Timers/TickerObject.h"

namespace Core::Utility {

void TickerObject::Update() {
  if (_timeAlive > m_timeToLive) {
    Engine::Debug::Log("Timer Finished!");
    Engine::Object::Destroy(this);  // at the end of the frame; this frame goes on
  }
  if (m_delayCount >= m_delay) {
    m_action();
    m_delayCount = 0;
  }
  float dt = Engine::Time::DeltaTime();
  m_delayCount += dt;
  _timeAlive += dt;
}

void FixedTickerObjectCondition::Start() {
  _time = Engine::Time::GameTime();
}

void FixedTickerObjectCondition::FixedUpdate() {
  bool holds = boolFunction();
  if (!holds || _destroyingTicker) {
    if (m_endAction) m_endAction();
    _time = Engine::Time::GameTime() - _time;
    Engine::Object::Destroy(this);
    _destroyingTicker = true;
    return;
  }
  if (m_action) m_action();
}

namespace {
Engine::Routine ClockRoutine(ClockObject* clock) {
  co_await Engine::Wait::Seconds(clock->Duration());
  clock->EndAction()();
  Engine::Object::Destroy(clock);
}
}  // namespace

void ClockObject::Start() {
  if (m_startAction) m_startAction();
  StartRoutine(ClockRoutine(this));
}

void TimerObject::Start() {
  m_startedTime = Engine::Time::GameTime();
}
void TimerObject::Update() {
  m_runningTime += Engine::Time::DeltaTime();
}
void TimerObject::FinishTimer() {
  Engine::Object::Destroy(this);
}

void Timers::CreateTicker(Engine::GameObject* obj, float ttl, float delta, TimerAction act) {
  auto* t = obj->AddComponent<TickerObject>();
  t->SetAction(std::move(act));
  t->SetTimeToLive(ttl);
  t->SetDelay(delta);
  t->SetDelayCount(delta);  // so that the first action comes on the first frame
}

void Timers::CreateFixedTickerCondition(Engine::GameObject* obj, std::function<bool()> function,
                                        TimerAction act, TimerAction endAct, std::string message) {
  auto* t = obj->AddComponent<FixedTickerObjectCondition>();
  t->SetAction(std::move(act));
  t->SetEndAction(std::move(endAct));
  t->boolFunction = std::move(function);
  t->message = std::move(message);
}

void Timers::CreateClock(Engine::GameObject* obj, float clock_time, TimerAction initial_act,
                         TimerAction end_act) {
  auto* c = obj->AddComponent<ClockObject>();
  c->SetStartAction(std::move(initial_act));
  c->SetEndAction(std::move(end_act));
  c->SetDuration(clock_time);
}

TimerObject* Timers::CreateTimer(Engine::GameObject* obj) {
  return obj->AddComponent<TimerObject>();
}

}  // namespace Core::Utility
