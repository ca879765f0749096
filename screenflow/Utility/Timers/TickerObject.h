#pragma once
// Self-removing helpers attached to an existing object: a periodic ticker, a
// ticker that runs while a condition holds, a clock and a running timer. All
// times are game time; removal takes effect at the end of the frame.

#include <functional>
#include <string>

#include "engine/Core/Callback.h"
#include "engine/Core/Component.h"

namespace Core::Utility {

using TimerAction = std::function<void()>;

// Runs Action on its first frame and then every Delay seconds, until it has
// lived longer than TimeToLive.
class TickerObject : public Engine::Component {
  JUROS_COMPONENT(TickerObject)
 public:
  float TimeToLive() const { return m_timeToLive; }
  void SetTimeToLive(float v) { m_timeToLive = v; }
  float Delay() const { return m_delay; }
  void SetDelay(float v) { m_delay = v; }
  const TimerAction& Action() const { return m_action; }
  void SetAction(TimerAction a) { m_action = std::move(a); }
  float DelayCount() const { return m_delayCount; }
  void SetDelayCount(float v) { m_delayCount = v; }
  float TimeAlive() const { return _timeAlive; }

  void Update() override;

 private:
  float m_timeToLive = 0;
  float m_delay = 0;
  TimerAction m_action;
  float m_delayCount = 0;
  float _timeAlive = 0;
};

// On every physics step: while boolFunction holds, Action; once it fails,
// EndAction and removal. Steps that fall between the end and the removal run
// the end step again.
class FixedTickerObjectCondition : public Engine::Component {
  JUROS_COMPONENT(FixedTickerObjectCondition)
 public:
  const TimerAction& Action() const { return m_action; }
  void SetAction(TimerAction a) { m_action = std::move(a); }
  const TimerAction& EndAction() const { return m_endAction; }
  void SetEndAction(TimerAction a) { m_endAction = std::move(a); }

  std::function<bool()> boolFunction;
  std::string message;  // the caller's label, only stored

  bool DestroyingTicker() const { return _destroyingTicker; }
  float TickerTime() const { return _time; }

  void Start() override;
  void FixedUpdate() override;

 private:
  TimerAction m_action;
  TimerAction m_endAction;
  bool _destroyingTicker = false;
  float _time = 0;
};

// Calls StartAction when it starts and EndAction after Duration seconds.
class ClockObject : public Engine::Component {
  JUROS_COMPONENT(ClockObject)
 public:
  float Duration() const { return m_duration; }
  void SetDuration(float v) { m_duration = v; }
  const TimerAction& StartAction() const { return m_startAction; }
  void SetStartAction(TimerAction a) { m_startAction = std::move(a); }
  const TimerAction& EndAction() const { return m_endAction; }
  void SetEndAction(TimerAction a) { m_endAction = std::move(a); }

  void Start() override;

 private:
  float m_duration = 0;
  TimerAction m_startAction;
  TimerAction m_endAction;
};

// Counts the seconds since it started, until FinishTimer.
class TimerObject : public Engine::Component {
  JUROS_COMPONENT(TimerObject)
 public:
  float startedTime() const { return m_startedTime; }
  float runningTime() const { return m_runningTime; }
  void FinishTimer();

  void Start() override;
  void Update() override;

 private:
  float m_startedTime = 0;
  float m_runningTime = 0;
};

class Timers {
 public:
  static void CreateTicker(Engine::GameObject* obj, float ttl, float delta, TimerAction act);
  static void CreateFixedTickerCondition(Engine::GameObject* obj, std::function<bool()> function,
                                         TimerAction act, TimerAction endAct, std::string message);
  static void CreateClock(Engine::GameObject* obj, float clock_time, TimerAction initial_act,
                          TimerAction end_act);
  static TimerObject* CreateTimer(Engine::GameObject* obj);
};

}  // namespace Core::Utility
