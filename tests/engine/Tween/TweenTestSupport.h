#pragma once
// Shared helpers of the tween tests: a private manager driven frame by frame, and
// a capture of the engine log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log/Debug.h"
#include "engine/Tween/TweenManager.h"

namespace TweenTesting {

struct LogLine {
  std::string message;
  Engine::LogType type;
};

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_echo = Engine::Debug::GetEcho();
    Engine::Debug::SetEcho(Engine::Debug::Echo::None);
    m_listener = Engine::Debug::MessageHandler::Lambda(
        [this](const std::string& message, const std::string&, Engine::LogType type) {
          log.push_back({message, type});
        });
    Engine::Debug::MessageReceived().Add(m_listener);
  }
  void TearDown() override {
    Engine::Debug::MessageReceived().Remove(m_listener);
    Engine::Debug::SetEcho(m_echo);
  }

  // n frames of `dt` seconds of both scaled and unscaled time.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) tweens.Update(dt, dt);
  }

  // A float tween of `value`.
  Engine::Tween FloatTo(float& value, float end, float duration) {
    return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
  }

  int CountLog(Engine::LogType type) const {
    int n = 0;
    for (const LogLine& l : log) n += l.type == type ? 1 : 0;
    return n;
  }

  Engine::TweenManager tweens;
  std::vector<LogLine> log;

 private:
  Engine::Debug::MessageHandler m_listener;
  Engine::Debug::Echo m_echo = Engine::Debug::Echo::All;
};

}  // namespace TweenTesting
