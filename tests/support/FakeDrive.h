#pragma once
// A file-hosting service on the loopback interface: "/uc?export=download&id=ID"
// answers with the file registered under ID, or with a not-found page. A file
// can also answer with an error status, break the connection halfway through
// its body, answer only once the test's wall clock (or, without one, real
// time) has moved on by a number of seconds, or never answer at all.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Web/WebRequests.h"
#include "support/ManualWallClock.h"

class FakeDrive {
 public:
  enum class Kind { File, ErrorPage, Broken, Truncated, Late, Never };

  // `clock`: the test's wall clock, which Late and Never files wait on and
  // which stamps each request (see Times).
  explicit FakeDrive(ManualWallClock* clock = nullptr)
      : m_clock(clock), m_startedBefore(Engine::WebRequests::Main().StartedCount()) {
    m_server.Get("/uc", [this](const httplib::Request& req, httplib::Response& res) {
      std::string id = req.has_param("export") && req.get_param_value("export") == "download"
                           ? req.get_param_value("id")
                           : std::string();
      std::pair<Kind, std::string> file;
      double delay = 0;
      bool found = false;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_hits[id];
        ++m_received;
        m_times[id].push_back(m_clock ? m_clock->Now() : 0.0);
        auto it = m_files.find(id);
        if (it != m_files.end()) {
          file = it->second;
          delay = m_delays[id];
          found = true;
        }
      }
      if (!found) {
        res.status = 404;
        res.set_content("<html>no such file</html>", "text/html");
        return;
      }
      auto& [kind, body] = file;
      if (kind == Kind::Never || kind == Kind::Late) {
        // Holds the answer until the clock moves on (or forever), or the server
        // stops. Without a test clock a late answer waits in real time.
        HoldScope hold(m_holding);
        if (m_clock) {
          m_clock->WaitUntil(kind == Kind::Never ? 1e300 : m_clock->Now() + delay, m_stopping);
        } else {
          std::unique_lock<std::mutex> lock(m_mutex);
          auto stopped = [this] { return m_stopping.load(); };
          if (kind == Kind::Never)
            m_stopped.wait(lock, stopped);
          else
            m_stopped.wait_for(lock, std::chrono::duration<double>(delay), stopped);
        }
        if (m_stopping) return;
      }
      if (kind == Kind::Broken) {
        // Promises a body and closes the connection before sending it.
        res.set_content_provider(
            1000, "text/xml", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
      }
      if (kind == Kind::Truncated) {
        // Sends the first half of the body and closes the connection.
        std::string half = body.substr(0, body.size() / 2);
        res.set_content_provider(body.size(), "application/json",
                                 [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset >= half.size()) return false;
                                   sink.write(half.data() + offset, half.size() - offset);
                                   return true;
                                 });
        return;
      }
      if (kind == Kind::ErrorPage) res.status = 500;
      res.set_content(body, "text/plain");
    });
    // One request per connection, so that stopping never waits for an idle one.
    m_server.set_keep_alive_max_count(1);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("loopback server could not bind");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
  }
  ~FakeDrive() {
    m_stopping = true;
    if (m_clock) m_clock->Release();
    { std::lock_guard<std::mutex> lock(m_mutex); }
    m_stopped.notify_all();
    m_server.stop();
    m_thread.join();
  }
  FakeDrive(const FakeDrive&) = delete;
  FakeDrive& operator=(const FakeDrive&) = delete;

  // `delaySeconds`: for Late files, how far the clock must move before the answer.
  void Put(const std::string& id, std::string body, Kind kind = Kind::File,
           double delaySeconds = 0) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[id] = {kind, std::move(body)};
    m_delays[id] = delaySeconds;
  }
  int Hits(const std::string& id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hits[id];
  }
  // The clock's time at each request for `id`.
  std::vector<double> Times(const std::string& id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_times[id];
  }
  // Whether the game now waits on the clock alone: every request it has
  // started since this service was made has reached the service, and every
  // request still running is one the service holds (late or never answered),
  // so none is on its way there or back.
  bool Settled() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Engine::WebRequests& requests = Engine::WebRequests::Main();
    return requests.StartedCount() - m_startedBefore <= m_received &&
           requests.ActiveCount() <= static_cast<std::size_t>(m_holding.load());
  }
  // Turns the test's clock has stayed for a request on its way (NetworkTurn).
  int HoldTurn() { return ++m_holdTurns; }
  void ResetHoldTurns() { m_holdTurns = 0; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
  static std::string ShareLink(const std::string& id) {
    return "https://drive.google.com/file/d/" + id + "/view?usp=sharing";
  }

 private:
  ManualWallClock* m_clock;
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_stopped;
  std::atomic<bool> m_stopping{false};
  std::map<std::string, std::pair<Kind, std::string>> m_files;
  std::map<std::string, double> m_delays;
  std::map<std::string, int> m_hits;
  std::map<std::string, std::vector<double>> m_times;
  struct HoldScope {
    explicit HoldScope(std::atomic<int>& count) : n(count) { ++n; }
    ~HoldScope() { --n; }
    std::atomic<int>& n;
  };
  std::atomic<int> m_holding{0};  // handlers holding their answer now
  std::size_t m_startedBefore;
  std::size_t m_received = 0;
  int m_holdTurns = 0;
};

// One turn of a wait on the network under a test's wall clock: a frame, then a
// short wait for network activity; only when the network stays quiet does the
// clock move on, by `quietStep` seconds. So answers that are on their way
// arrive before any time-out, and pauses and time-outs pass without sleeping.
// With `drive`, the clock also stays while a request is on its way to the
// service or its answer on its way back: on a loaded machine the threads may
// take many turns for that, and the service stamps each request with the
// clock's time. After about 400 such turns (two seconds or more of waits for
// activity) the clock moves on after all, so that a request lost on the way
// cannot stop the test.
inline void NetworkTurn(ManualWallClock& clock, FakeDrive* drive = nullptr,
                        float frameTime = 1.0f / 60, double quietStep = 0.25) {
  Engine::World::RunFrame(frameTime);
  if (Engine::WebRequests::Main().Wait(5)) return;
  if (drive) {
    if (!drive->Settled() && drive->HoldTurn() < 400) return;
    drive->ResetHoldTurns();
  }
  clock.Advance(quietStep);
}
