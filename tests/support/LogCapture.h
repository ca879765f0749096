#pragma once
// Collects what the engine log stream reports while it lives.

#include <string>
#include <vector>

#include "engine/Log/Debug.h"

struct LogCapture {
  struct Entry {
    std::string message;
    Engine::LogType type;
  };
  std::vector<Entry> entries;

  LogCapture() { Engine::Debug::MessageReceived().Add(Engine::Bind(this, &LogCapture::On)); }
  ~LogCapture() { Engine::Debug::MessageReceived().Remove(Engine::Bind(this, &LogCapture::On)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void On(const std::string& message, const std::string&, Engine::LogType type) {
    entries.push_back({message, type});
  }
  int Count(const std::string& message) const {
    int n = 0;
    for (auto& e : entries) n += e.message == message;
    return n;
  }
  std::vector<std::string> Messages(Engine::LogType type) const {
    std::vector<std::string> out;
    for (auto& e : entries)
      if (e.type == type) out.push_back(e.message);
    return out;
  }
};
