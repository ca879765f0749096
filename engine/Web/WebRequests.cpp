// The desktop transport: libcurl's multi interface.
#ifndef __EMSCRIPTEN__

#include "engine/Web/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Core/WallClock.h"
#include "engine/Log/Debug.h"
#include "engine/Web/WebSystem.h"

namespace Engine {

namespace {

// curl_global_init is not thread-safe and must run before any other curl call;
// a function-local static runs it exactly once.
void EnsureCurlGlobalInit() {
  static const bool s_initialised = [] {
    // A throw here leaves the static uninitialised, so the next WebRequests constructor tries the
    // initialisation again.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("libcurl could not be initialised");
    return true;
  }();
  (void)s_initialised;
}

// The header keeps curl's handles as void* so that its users need not include curl; these two
// helpers cast them back.
CURLM* Multi(void* handle) {
  return static_cast<CURLM*>(handle);
}
CURL* Easy(void* handle) {
  return static_cast<CURL*>(handle);
}

}  // namespace

WebRequest::~WebRequest() {
  // The server holds a shared reference while the transfer runs, so a request
  // is never destroyed with a live handle; this only guards against misuse.
  if (m_easy) curl_easy_cleanup(Easy(m_easy));
  // Also frees the list left by a Send() whose curl_multi_add_handle failed: m_headers is stored
  // before that call, m_easy only after it.
  if (m_headers) curl_slist_free_all(static_cast<curl_slist*>(m_headers));
}

WebRequests::WebRequests() {
  EnsureCurlGlobalInit();
  m_multi = curl_multi_init();
  if (!m_multi) throw std::runtime_error("libcurl multi handle could not be created");
}

// Each easy handle has to leave the multi handle before that is cleaned up. Whoever still holds
// one of these requests finds it done, as a ConnectionError, and its handler is dropped uncalled.
WebRequests::~WebRequests() {
  for (auto& request : m_active) {
    Release(*request);
    request->m_result = WebRequestResult::ConnectionError;
    request->m_error = "Request aborted";
    request->m_onComplete = nullptr;
  }
  curl_multi_cleanup(Multi(m_multi));
}

WebRequests& WebRequests::Main() {
  static WebRequests s_main;
  return s_main;
}

// curl hands over the body in chunks, and any return other than the chunk's size stops the
// transfer with CURLE_WRITE_ERROR, which Finish() turns into the message. A body of exactly
// 67,108,864 bytes still fits; with 67,100,000 held, a chunk of 16,384 is refused whole.
std::size_t WebRequests::Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* request = static_cast<WebRequest*>(user);
  const std::size_t bytes = size * count;
  if (request->m_text.size() + bytes > kMaxBodyBytes) return 0;  // ends the transfer
  request->m_text.append(data, bytes);
  return bytes;
}

void WebRequests::Send(const std::shared_ptr<WebRequest>& request,
                       WebRequest::CompletionHandler onComplete) {
  CheckSendable(request);

  CURL* easy = curl_easy_init();
  if (!easy) throw std::runtime_error("libcurl easy handle could not be created");
  WebRequest& r = *request;
  curl_easy_setopt(easy, CURLOPT_URL, r.m_url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequests::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.m_errorBuffer);
  // File-hosting share links answer a download with redirects to the real
  // file: a GET follows them, but never from https down to http. A POST
  // follows none: a redirect would carry its body (the events and the build's
  // key) to wherever the answer points, so a 3xx answer is its result.
  const bool secure = r.m_url.compare(0, 8, "https://") == 0;
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.m_post ? 0L : 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);         // no SIGALRM from the resolver
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
  // The request's own time-out is kept on the wall clock by Poll(), not by
  // curl, so that tests can move that clock.

  if (r.m_post) {
    // The body stays in the request, which outlives the transfer.
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.m_body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.m_body.size()));
    std::string header = "Content-Type: " + r.m_contentType;
    curl_slist* headers = curl_slist_append(nullptr, header.c_str());
    r.m_headers = headers;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  }

  if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    throw std::runtime_error("web request could not be started: " + r.m_url);
  }
  r.m_easy = easy;
  r.m_owner = this;
  r.m_sent = true;
  r.m_sentAt = WallClock::Now();
  r.m_onComplete = std::move(onComplete);
  m_active.push_back(request);
  ++m_started;
}

// The handle leaves the multi handle before it is destroyed, and the header list goes last because
// the handle refers to it. Clearing m_owner makes a later Abort() do nothing.
void WebRequests::Release(WebRequest& request) {
  if (!request.m_easy) return;
  curl_multi_remove_handle(Multi(m_multi), Easy(request.m_easy));
  curl_easy_cleanup(Easy(request.m_easy));
  request.m_easy = nullptr;
  if (request.m_headers) curl_slist_free_all(static_cast<curl_slist*>(request.m_headers));
  request.m_headers = nullptr;
  request.m_owner = nullptr;
}

// Reads the outcome while the handle is still alive, then releases it. The request stays in
// m_active; Poll() moves it on.
void WebRequests::Finish(WebRequest& request, int curlCode) {
  long status = 0;
  curl_easy_getinfo(Easy(request.m_easy), CURLINFO_RESPONSE_CODE, &status);
  request.m_responseCode = status;
  const auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) {
    if (status >= 400) {
      request.m_result = WebRequestResult::ProtocolError;
      request.m_error = "HTTP error " + std::to_string(status);
    } else {
      request.m_result = WebRequestResult::Success;
    }
  } else {
    request.m_result = WebRequestResult::ConnectionError;
    // Also true when curl's own 30-second connect limit runs out, even for a request without a
    // time-out.
    request.m_timedOut = code == CURLE_OPERATION_TIMEDOUT;
    // The refused chunk was never appended, so the text alone does not exceed the limit. Adding
    // the largest chunk curl delivers tells this case apart: 67,100,000 + 16,384 is above
    // 67,108,864.
    if (code == CURLE_WRITE_ERROR && request.m_text.size() + CURL_MAX_WRITE_SIZE > kMaxBodyBytes)
      request.m_error = "Response body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    else
      request.m_error = request.m_errorBuffer[0] ? request.m_errorBuffer : curl_easy_strerror(code);
  }
  Release(request);
}

void WebRequests::Abort(WebRequest& request) {
  if (request.m_owner != this) return;
  auto it = std::find_if(m_active.begin(), m_active.end(),
                         [&](const auto& r) { return r.get() == &request; });
  if (it == m_active.end()) return;
  Release(request);
  request.m_result = WebRequestResult::ConnectionError;
  request.m_error = "Request aborted";
  // Queued rather than called here, so the handler never runs inside Abort().
  m_finished.push_back(std::move(*it));
  m_active.erase(it);
}

bool WebRequests::Wait(int milliseconds) {
  if (m_active.empty() || milliseconds <= 0) return false;
  int events = 0;
  curl_multi_poll(Multi(m_multi), nullptr, 0, milliseconds, &events);
  return events > 0;
}

std::size_t WebRequests::Poll(int waitMilliseconds) {
  if (m_active.empty() && m_finished.empty()) return 0;  // the usual frame: nothing to do

  if (!m_active.empty()) {
    if (waitMilliseconds > 0)
      curl_multi_poll(Multi(m_multi), nullptr, 0, waitMilliseconds, nullptr);
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      WebRequest* request = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
      // Finish() removes the handle from the multi handle, after which the message may no longer
      // be read.
      const int code = message->data.result;  // read before the handle goes away
      auto it = std::find_if(m_active.begin(), m_active.end(),
                             [&](const auto& r) { return r.get() == request; });
      if (it == m_active.end()) continue;
      Finish(*request, code);
      m_finished.push_back(std::move(*it));
      m_active.erase(it);
    }
    // Runs after the finished transfers were collected, so one that completed in this very poll
    // keeps its real outcome.
    EndTimedOut();
  }

  // Outside the block above, because aborting the last running request leaves m_active empty with
  // a handler still to call.
  DispatchFinished();
  // Read after the handlers, so a request sent by one of them is counted.
  return m_active.size();
}

}  // namespace Engine

#endif  // __EMSCRIPTEN__
