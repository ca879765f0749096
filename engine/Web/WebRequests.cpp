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
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("libcurl could not be initialised");
    return true;
  }();
  (void)s_initialised;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

CURLM* Multi(void* handle) {
  return static_cast<CURLM*>(handle);
}
CURL* Easy(void* handle) {
  return static_cast<CURL*>(handle);
}

}  // namespace

const char* WebRequestResultName(WebRequestResult result) {
  switch (result) {
    case WebRequestResult::InProgress:
      return "InProgress";
    case WebRequestResult::Success:
      return "Success";
    case WebRequestResult::ConnectionError:
      return "ConnectionError";
    case WebRequestResult::ProtocolError:
      return "ProtocolError";
  }
  return "Unknown";
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
  for (unsigned char c : contentType)
    if (c < 0x20 || c == 0x7F)
      throw std::invalid_argument("a content type must hold no control characters");
  auto request = std::make_shared<WebRequest>(std::move(url));
  request->m_post = true;
  request->m_body = std::move(body);
  request->m_contentType = std::move(contentType);
  return request;
}

WebRequest::WebRequest(std::string url) : m_url(std::move(url)) {}

WebRequest::~WebRequest() {
  // The server holds a shared reference while the transfer runs, so a request
  // is never destroyed with a live handle; this only guards against misuse.
  if (m_easy) curl_easy_cleanup(Easy(m_easy));
  if (m_headers) curl_slist_free_all(static_cast<curl_slist*>(m_headers));
}

void WebRequest::SetTimeout(float seconds) {
  if (m_sent) throw std::logic_error("the timeout of a web request must be set before it is sent");
  if (!(seconds >= 0) || std::isinf(seconds))
    throw std::invalid_argument("web request timeout must be a finite number of seconds >= 0");
  m_timeoutSeconds = seconds;
}

void WebRequest::SendWebRequest(CompletionHandler onComplete) {
  std::shared_ptr<WebRequest> self = weak_from_this().lock();
  if (!self) throw std::logic_error("a web request must be made by WebRequest::Get() to be sent");
  WebSystem::Install();  // the frame loop polls the process-wide server
  WebRequests::Main().Send(self, std::move(onComplete));
}

void WebRequest::Abort() {
  if (m_owner) m_owner->Abort(*this);
}

WebRequests::WebRequests() {
  EnsureCurlGlobalInit();
  m_multi = curl_multi_init();
  if (!m_multi) throw std::runtime_error("libcurl multi handle could not be created");
}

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

std::size_t WebRequests::Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* request = static_cast<WebRequest*>(user);
  const std::size_t bytes = size * count;
  if (request->m_text.size() + bytes > kMaxBodyBytes) return 0;  // ends the transfer
  request->m_text.append(data, bytes);
  return bytes;
}

void WebRequests::Send(const std::shared_ptr<WebRequest>& request,
                       WebRequest::CompletionHandler onComplete) {
  if (!request) throw std::invalid_argument("web request is null");
  if (request->m_sent) throw std::logic_error("web request was already sent: " + request->m_url);
  if (!StartsWithNoCase(request->m_url, "http://") && !StartsWithNoCase(request->m_url, "https://"))
    throw std::invalid_argument("web request URL must start with http:// or https://: \"" +
                                request->m_url + "\"");

  CURL* easy = curl_easy_init();
  if (!easy) throw std::runtime_error("libcurl easy handle could not be created");
  WebRequest& r = *request;
  curl_easy_setopt(easy, CURLOPT_URL, r.m_url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequests::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.m_errorBuffer);
  // File-hosting share links answer with redirects to the real download.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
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
}

void WebRequests::Release(WebRequest& request) {
  if (!request.m_easy) return;
  curl_multi_remove_handle(Multi(m_multi), Easy(request.m_easy));
  curl_easy_cleanup(Easy(request.m_easy));
  request.m_easy = nullptr;
  if (request.m_headers) curl_slist_free_all(static_cast<curl_slist*>(request.m_headers));
  request.m_headers = nullptr;
  request.m_owner = nullptr;
}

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
    request.m_timedOut = code == CURLE_OPERATION_TIMEDOUT;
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
  m_finished.push_back(std::move(*it));
  m_active.erase(it);
}

bool WebRequests::Wait(int milliseconds) {
  if (m_active.empty() || milliseconds <= 0) return false;
  int events = 0;
  curl_multi_poll(Multi(m_multi), nullptr, 0, milliseconds, &events);
  return events > 0;
}

void WebRequests::EndTimedOut() {
  const double now = WallClock::Now();
  for (std::size_t i = 0; i < m_active.size();) {
    WebRequest& request = *m_active[i];
    const double limit = request.m_timeoutSeconds;
    if (limit > 0 && now - request.m_sentAt >= limit) {
      Release(request);
      request.m_result = WebRequestResult::ConnectionError;
      request.m_timedOut = true;
      request.m_error = "Timed out after " + std::to_string(static_cast<int>(std::ceil(limit))) +
                        " s without a complete answer";
      m_finished.push_back(std::move(m_active[i]));
      m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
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
      const int code = message->data.result;  // read before the handle goes away
      auto it = std::find_if(m_active.begin(), m_active.end(),
                             [&](const auto& r) { return r.get() == request; });
      if (it == m_active.end()) continue;
      Finish(*request, code);
      m_finished.push_back(std::move(*it));
      m_active.erase(it);
    }
    EndTimedOut();
  }

  // Handlers run after the bookkeeping, on a list of their own, so that a
  // handler may send the next request or abort another one.
  m_dispatching.swap(m_finished);
  for (auto& request : m_dispatching) {
    WebRequest::CompletionHandler handler = std::move(request->m_onComplete);
    request->m_onComplete = nullptr;
    if (!handler) continue;
    try {
      handler(*request);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
  m_dispatching.clear();
  return m_active.size();
}

}  // namespace Engine
