#pragma once
// Records what reaches the engine log while it lives, and keeps it off stderr.

#include <string>
#include <vector>

#include "engine/Log/Debug.h"

namespace FrameworkTests {

class LogCapture {
 public:
  struct Entry {
    std::string message;
    Engine::LogType type;
  };

  LogCapture() : m_previousEcho(Engine::Debug::GetEcho()) {
    Engine::Debug::SetEcho(Engine::Debug::Echo::None);
    m_handler = Engine::Debug::MessageHandler::Lambda(
        [this](const std::string& message, const std::string&, Engine::LogType type) {
          entries.push_back({message, type});
        });
    Engine::Debug::MessageReceived().Add(m_handler);
  }
  ~LogCapture() {
    Engine::Debug::MessageReceived().Remove(m_handler);
    Engine::Debug::SetEcho(m_previousEcho);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Messages(Engine::LogType type) const {
    std::vector<std::string> out;
    for (const Entry& e : entries)
      if (e.type == type) out.push_back(e.message);
    return out;
  }
  std::vector<std::string> Errors() const { return Messages(Engine::LogType::Error); }

  std::vector<Entry> entries;

 private:
  Engine::Debug::Echo m_previousEcho;
  Engine::Debug::MessageHandler m_handler;
};

}  // namespace FrameworkTests
