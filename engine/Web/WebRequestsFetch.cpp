// The browser transport: Emscripten's fetch (an XMLHttpRequest underneath). The
// browser runs the transfers between frames and calls back on the main thread;
// Poll() then hands the finished requests to their handlers, as the desktop's
// libcurl transport does. A browser cannot wait inside a frame, so the waits of
// tools and tests return at once.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Core/WallClock.h"
#include "engine/Log/Debug.h"
#include "engine/Web/WebRequests.h"

namespace Engine {

namespace {
emscripten_fetch_t* Fetch(void* handle) {
  return static_cast<emscripten_fetch_t*>(handle);
}
}  // namespace

WebRequest::~WebRequest() {
  // The server holds a shared reference while the transfer runs; this only
  // guards against misuse.
  if (m_easy) emscripten_fetch_close(Fetch(m_easy));
}

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() {
  for (auto& request : m_active) {
    Release(*request);
    request->m_result = WebRequestResult::ConnectionError;
    request->m_error = "Request aborted";
    request->m_onComplete = nullptr;
  }
}

WebRequests& WebRequests::Main() {
  static WebRequests s_main;
  return s_main;
}

void WebRequests::Send(const std::shared_ptr<WebRequest>& request,
                       WebRequest::CompletionHandler onComplete) {
  CheckSendable(request);
  WebRequest& r = *request;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, r.Method());
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;  // redirects are the browser's job
  // The headers and the body are read before emscripten_fetch() returns.
  const char* headers[] = {"Content-Type", r.m_contentType.c_str(), nullptr};
  if (r.m_post) {
    attr.requestHeaders = headers;
    attr.requestData = r.m_body.data();
    attr.requestDataSize = r.m_body.size();
  }
  // The request's time-out is kept on the wall clock by Poll(), as on the desktop.
  attr.userData = &r;
  // Success and failure alike end the transfer: the status tells them apart.
  auto done = [](emscripten_fetch_t* fetch) {
    auto* finished = static_cast<WebRequest*>(fetch->userData);
    if (!finished || !finished->m_owner) return;
    finished->m_easy = fetch;  // also when it fails inside emscripten_fetch()
    finished->m_owner->Finish(*finished, fetch->status);
  };
  attr.onsuccess = done;
  attr.onerror = done;

  r.m_owner = this;
  r.m_sent = true;
  r.m_sentAt = WallClock::Now();
  r.m_onComplete = std::move(onComplete);
  m_active.push_back(request);
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.m_url.c_str());
  if (!fetch) {
    m_active.pop_back();
    r.m_owner = nullptr;
    throw std::runtime_error("web request could not be started: " + r.m_url);
  }
  // A fetch that failed at once has finished (and been closed) by now.
  if (r.m_owner == this) r.m_easy = fetch;
}

void WebRequests::Release(WebRequest& request) {
  if (request.m_easy) emscripten_fetch_close(Fetch(request.m_easy));  // aborts a running one
  request.m_easy = nullptr;
  request.m_owner = nullptr;
}

// Called by the browser between frames, with the HTTP status (0: no answer).
void WebRequests::Finish(WebRequest& request, int code) {
  auto it = std::find_if(m_active.begin(), m_active.end(),
                         [&](const auto& r) { return r.get() == &request; });
  if (it == m_active.end()) return;
  emscripten_fetch_t* fetch = Fetch(request.m_easy);
  request.m_responseCode = code;
  const auto bytes = static_cast<std::size_t>(fetch->numBytes);
  if (code == 0) {
    request.m_result = WebRequestResult::ConnectionError;
    request.m_error = "Cannot connect to destination host";
  } else if (bytes > kMaxBodyBytes) {
    request.m_result = WebRequestResult::ConnectionError;
    request.m_error = "Response body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
  } else {
    if (fetch->data && bytes) request.m_text.assign(fetch->data, bytes);
    if (code >= 400) {
      request.m_result = WebRequestResult::ProtocolError;
      request.m_error = "HTTP error " + std::to_string(code);
    } else {
      request.m_result = WebRequestResult::Success;
    }
  }
  Release(request);
  m_finished.push_back(std::move(*it));
  m_active.erase(it);
}

void WebRequests::Abort(WebRequest& request) {
  if (request.m_owner != this) return;
  auto it = std::find_if(m_active.begin(), m_active.end(),
                         [&](const auto& r) { return r.get() == &request; });
  if (it == m_active.end()) return;
  Release(request);
  request.m_result = WebRequestResult::ConnectionError;
  request.m_error = "Request aborted";
  m_finished.push_back(std::move(*it));
  m_active.erase(it);
}

bool WebRequests::Wait(int) {
  return false;
}

std::size_t WebRequests::Poll(int) {
  if (m_active.empty() && m_finished.empty()) return 0;  // the usual frame: nothing to do
  EndTimedOut();
  DispatchFinished();
  return m_active.size();
}

}  // namespace Engine

#endif  // __EMSCRIPTEN__
