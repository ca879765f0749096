// The parts of web requests that are the same for every transport (libcurl on
// the desktop, the browser's fetch on the web).

#include <cctype>
#include <cmath>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Core/WallClock.h"
#include "engine/Log/Debug.h"
#include "engine/Web/WebRequests.h"
#include "engine/Web/WebSystem.h"

namespace Engine {

namespace {
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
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

void WebRequests::CheckSendable(const std::shared_ptr<WebRequest>& request) {
  if (!request) throw std::invalid_argument("web request is null");
  if (request->m_sent) throw std::logic_error("web request was already sent: " + request->m_url);
  if (!StartsWithNoCase(request->m_url, "http://") && !StartsWithNoCase(request->m_url, "https://"))
    throw std::invalid_argument("web request URL must start with http:// or https://: \"" +
                                request->m_url + "\"");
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

void WebRequests::DispatchFinished() {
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
}

}  // namespace Engine
