#pragma once
// The web request server: runs any number of HTTP transfers at once over
// libcurl's multi interface (in a browser: over the browser's own fetch),
// without threads of its own. The frame loop calls
// Poll() once a frame on the main thread; each call moves every transfer as far
// as it can go without blocking and then calls the completion handlers of the
// requests that finished, on the calling thread.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Web/WebRequest.h"

namespace Engine {

class WebRequests {
 public:
  WebRequests();
  // Requests still running are aborted without calling their handlers.
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // The process-wide server that WebRequest::SendWebRequest uses and the engine
  // loop polls.
  static WebRequests& Main();

  // Starts `request`; `onComplete` runs from a later Poll() once it is done.
  // Throws std::invalid_argument for a URL that is empty or not http(s), and
  // std::logic_error when the request was sent before.
  void Send(const std::shared_ptr<WebRequest>& request,
            WebRequest::CompletionHandler onComplete = {});

  // Ends `request` as a ConnectionError "Request aborted"; its handler runs from
  // the next Poll(). Does nothing for a request that is not running here.
  void Abort(WebRequest& request);

  // Advances the transfers. With `waitMilliseconds` > 0 it first waits up to that
  // long for network activity (tools and tests; the frame loop passes 0).
  // Returns the number of requests still running.
  std::size_t Poll(int waitMilliseconds = 0);

  // Waits up to `milliseconds` for network activity of the running requests,
  // without advancing them (tools and tests that drive the frame loop). Returns
  // at once when none runs. Returns whether there was activity.
  bool Wait(int milliseconds);

  std::size_t ActiveCount() const { return m_active.size(); }
  // Requests started here since the server was made (tests pair it with the
  // count of requests a loopback service has received).
  std::size_t StartedCount() const { return m_started; }

  // Largest body kept; a longer answer ends the request as a ConnectionError.
  static constexpr std::size_t kMaxBodyBytes = 64u << 20;

 private:
  // Throws as Send() documents for a request that cannot be sent.
  static void CheckSendable(const std::shared_ptr<WebRequest>& request);
  void Finish(WebRequest& request, int code);
  // Ends the requests whose time-out passed on the wall clock.
  void EndTimedOut();
  // Calls the handlers of the finished requests.
  void DispatchFinished();
  void Release(WebRequest& request);
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user);

  void* m_multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> m_active;
  std::vector<std::shared_ptr<WebRequest>> m_finished;
  std::vector<std::shared_ptr<WebRequest>> m_dispatching;
  std::size_t m_started = 0;
};

}  // namespace Engine
