#pragma once
// Routines: functions that resume on later frames, written as C++20 coroutines.
//
//   Engine::Routine Blink(Engine::Component* self) {
//     co_await Engine::Wait::Seconds(0.5f);      // game time: stands still at time scale 0
//     co_await Engine::Wait::NextFrame();
//     co_await Engine::Wait::EndOfFrame();
//     co_await Engine::Wait::Until([&] { return done; });
//     co_await Engine::Wait::RealSeconds(1.0f);  // unscaled frame time
//     co_await Engine::Wait::WallSeconds(2.0f);  // the wall clock (network waits)
//   }
//   component->StartRoutine(Blink(component));
//
// Keep what a wait holds alive in a named awaiter when it captures anything that
// owns memory (GCC 12 may destroy a temporary inside a co_await twice):
//     Engine::WaitAwaiter done = Engine::Wait::Until([request] { return request->IsDone(); });
//     co_await done;
//
// A routine runs at once up to its first wait. Waiting routines resume after the
// frame's Update calls (end-of-frame waits at the end of the frame).

#if __has_include(<coroutine>)
#include <coroutine>
#else
// Emscripten's C++ library (Debian's 3.1.6) still keeps the coroutine types in
// std::experimental; the compiler accepts either.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

namespace coro {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif
}  // namespace coro

enum class WaitKind {
  None,
  NextFrame,
  EndOfFrame,
  Seconds,
  RealSeconds,
  WallSeconds,
  Until,
  While
};

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // target game, unscaled or wall-clock time
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(coro::coroutine_handle<promise_type> h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(m_handle); }
  bool Done() const { return !m_handle || m_handle.done(); }
  // Resumes once; returns the exception the routine threw, if any.
  std::exception_ptr Resume() {
    if (Done()) return nullptr;
    m_handle.promise().wait = {};
    m_handle.resume();
    return m_handle.promise().error;
  }
  WaitState& Wait() { return m_handle.promise().wait; }

 private:
  void Destroy() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  coro::coroutine_handle<promise_type> m_handle;
};

// What a routine awaits; the scheduler reads the wait from the promise.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait = std::move(state);
  }
  void await_resume() const noexcept {}
};

namespace Wait {
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Seconds(float seconds);
WaitAwaiter RealSeconds(float seconds);
// Seconds on the wall clock (WallClock): real time even when headless frames
// run without sleeping. For waits on the network, not on the game.
WaitAwaiter WallSeconds(double seconds);
WaitAwaiter Until(std::function<bool()> condition);
WaitAwaiter While(std::function<bool()> condition);
}  // namespace Wait

using RoutineHandle = std::uint64_t;

}  // namespace Engine
