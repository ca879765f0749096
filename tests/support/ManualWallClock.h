#pragma once
// A wall clock that moves only when the test moves it: installed for the
// lifetime of the object, the steady clock comes back after. Readable from any
// thread (loopback servers read it to answer "late").

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/Core/WallClock.h"

class ManualWallClock {
 public:
  explicit ManualWallClock(double start = 1000.0) : m_now(start) {
    Engine::WallClock::SetSource([this] { return Now(); });
  }
  ~ManualWallClock() { Engine::WallClock::SetSource({}); }
  ManualWallClock(const ManualWallClock&) = delete;
  ManualWallClock& operator=(const ManualWallClock&) = delete;

  double Now() const { return m_now.load(); }
  void Advance(double seconds) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_now.store(m_now.load() + seconds);
    }
    m_moved.notify_all();
  }
  // Blocks the calling thread (a server's) until the clock reads `time`, or
  // `released` turns true.
  void WaitUntil(double time, const std::atomic<bool>& released) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_moved.wait(lock, [&] { return m_now.load() >= time || released.load(); });
  }
  // Wakes every WaitUntil (after `released` was set).
  void Release() { m_moved.notify_all(); }

 private:
  std::atomic<double> m_now;
  std::mutex m_mutex;
  std::condition_variable m_moved;
};
