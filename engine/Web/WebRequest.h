#pragma once
// One HTTP request (GET, or POST with a body) and, once it is done, its outcome. Requests are sent
// through a WebRequests server, which drives the transfer from its Poll() on the
// main thread and calls the completion handler there.
//
// The outcome tells three cases apart: the server answered with a success status
// (Success), the server answered with an error status and maybe a body such as a
// not-found page (ProtocolError, the body is still in Text()), or no answer came
// at all: refused, unknown host, timed out, aborted (ConnectionError).

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class WebRequests;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError };

const char* WebRequestResultName(WebRequestResult result);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using CompletionHandler = std::function<void(WebRequest&)>;

  // A GET request for `url` (http or https). The URL is checked when sent.
  static std::shared_ptr<WebRequest> Get(std::string url);
  // A POST request for `url` sending `body` with the given content type.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType = "application/json");

  explicit WebRequest(std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return m_url; }
  // "GET" or "POST".
  const char* Method() const { return m_post ? "POST" : "GET"; }
  const std::string& Body() const { return m_body; }

  // Seconds the whole transfer may take, on the wall clock (WallClock); 0
  // means no limit (the default). Settable only before the request is sent. A
  // request that runs longer ends as a ConnectionError with TimedOut().
  float Timeout() const { return m_timeoutSeconds; }
  void SetTimeout(float seconds);

  // Sends through the process-wide server, WebRequests::Main(), which the frame
  // loop then polls (WebSystem). The request must be owned by a shared_ptr (made
  // by Get()), since the server keeps it alive.
  void SendWebRequest(CompletionHandler onComplete = {});
  // Stops a running transfer; it completes as a ConnectionError on the next poll.
  void Abort();

  bool IsSent() const { return m_sent; }
  bool IsDone() const { return m_result != WebRequestResult::InProgress; }
  WebRequestResult Result() const { return m_result; }
  // The HTTP status of the answer, 0 when none came.
  long ResponseCode() const { return m_responseCode; }
  // The body of the answer, whatever its status.
  const std::string& Text() const { return m_text; }
  // Empty on success; otherwise what went wrong, in English.
  const std::string& Error() const { return m_error; }
  bool TimedOut() const { return m_timedOut; }

 private:
  friend class WebRequests;

  std::string m_url;
  bool m_post = false;
  std::string m_body;
  std::string m_contentType;
  float m_timeoutSeconds = 0;
  double m_sentAt = 0;  // wall-clock time of sending
  bool m_sent = false;
  bool m_timedOut = false;
  WebRequestResult m_result = WebRequestResult::InProgress;
  long m_responseCode = 0;
  std::string m_text;
  std::string m_error;
  CompletionHandler m_onComplete;

  // Transfer state, owned by the server while the request runs.
  WebRequests* m_owner = nullptr;
  void* m_easy = nullptr;     // libcurl's easy handle, or the browser's fetch
  void* m_headers = nullptr;  // libcurl's header list
  char m_errorBuffer[256] = {};
};

}  // namespace Engine
