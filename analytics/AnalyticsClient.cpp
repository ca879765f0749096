#include "analytics/AnalyticsClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"
#include "engine/Web/WebRequest.h"

namespace Analytics {

namespace {

std::string UtcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The event log's text; empty when it is missing or cannot be read (a pipe or
// a link put there is refused, never waited on or followed).
std::string ReadEvents(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
  try {
    return Engine::SafeFile::ReadAll(file);
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("Analytics: the event log cannot be read (") + e.what() +
                              ")");
    return {};
  }
}

std::int64_t CountLines(const std::string& text) {
  return static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

AnalyticsClient& AnalyticsClient::Current() {
  static AnalyticsClient s_client;
  return s_client;
}

void AnalyticsClient::Start(const std::filesystem::path& dataFolder, AnalyticsSettings settings,
                            std::string apiKey) {
  Stop();
  m_settings = std::move(settings);
  m_apiKey = std::move(apiKey);
  m_folder = dataFolder / kFolder;
  m_written = CountLines(ReadEvents(EventsFile()));
  m_sent = 0;
  try {
    std::filesystem::path sentFile = m_folder / kSentFile;
    std::error_code ec;
    if (std::filesystem::exists(sentFile, ec)) {
      auto json = nlohmann::json::parse(Engine::SafeFile::ReadAll(sentFile));
      m_sent = std::clamp<std::int64_t>(json.value("sent", std::int64_t{0}), 0, m_written);
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("Analytics: the count of sent events cannot be read (") +
                              e.what() + "); events are sent again from the start");
  }
  m_failures = 0;
  m_errorsThisRun = 0;
  m_writeWarned = false;
  m_nextSend = 0;
  m_started = true;
  Engine::Debug::Log(m_settings.SendsAnything()
                         ? "Analytics: events are kept and sent to " + m_settings.endpoint
                         : std::string("Analytics: events are kept on this computer only"));
}

void AnalyticsClient::Stop() {
  if (m_request) {
    auto request = std::move(m_request);
    m_request.reset();
    request->Abort();
  }
  m_started = false;
}

void AnalyticsClient::Record(const std::string& event, nlohmann::json fields) {
  if (!m_started || m_recording) return;
  m_recording = true;  // a warning logged below must not record itself again
  nlohmann::json line = nlohmann::json::object();
  // "at" is when it happened (UTC); an event's own fields ("time": the
  // seconds a level took) never replace it.
  line["at"] = UtcNow();
  line["event"] = event;
  if (fields.is_object())
    for (const char* key : kFields) {
      auto it = fields.find(key);
      if (it == fields.end()) continue;
      const bool text = std::string_view(key) == "report" || std::string_view(key) == "message";
      if (it->is_number() || it->is_boolean() || (text && it->is_string())) line[key] = *it;
    }
  try {
    Engine::SafeFile::EnsureFolder(m_folder);
    Engine::SafeFile::Append(EventsFile(), line.dump() + '\n');
    ++m_written;
  } catch (const std::exception& e) {
    if (!m_writeWarned) Engine::Debug::LogWarning(std::string("Analytics: ") + e.what());
    m_writeWarned = true;
  }
  m_recording = false;
}

std::string AnalyticsClient::WithoutPaths(const std::string& message) {
  // A path is a run of characters holding a slash, up to the blanks, quotes
  // or brackets around it; "/home/ana/.local/share/juros/save.json:" becomes
  // "<path>:".
  std::string out;
  std::size_t at = 0;
  auto boundary = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\'' || c == '"' || c == '(' || c == ')' ||
           c == '[' || c == ']' || c == ',' || c == ';';
  };
  while (at < message.size()) {
    std::size_t end = at;
    while (end < message.size() && !boundary(message[end])) ++end;
    std::string word = message.substr(at, end - at);
    if (word.find('/') != std::string::npos || word.find('\\') != std::string::npos) {
      std::string tail;
      while (!word.empty() && (word.back() == ':' || word.back() == '.')) {
        tail.insert(tail.begin(), word.back());
        word.pop_back();
      }
      out += "<path>" + tail;
    } else {
      out += word;
    }
    if (end < message.size()) out += message[end];
    at = end + 1;
  }
  return out;
}

void AnalyticsClient::RecordError(const std::string& message) {
  if (m_errorsThisRun >= kMaxErrorsPerRun) return;
  ++m_errorsThisRun;
  Record("error", {{"message", WithoutPaths(message).substr(0, 300)}});
}

void AnalyticsClient::Tick(double now) {
  m_now = now;
  if (!m_started || !m_settings.SendsAnything() || m_request || PendingCount() <= 0) return;
  if (now >= m_nextSend) SendBatch();
}

void AnalyticsClient::Flush() {
  if (!m_started || !m_settings.SendsAnything() || m_request || PendingCount() <= 0) return;
  SendBatch();
}

void AnalyticsClient::SendBatch() {
  std::istringstream in(ReadEvents(EventsFile()));
  std::string line;
  std::int64_t index = 0, lines = 0;
  nlohmann::json events = nlohmann::json::array();
  while (lines < m_settings.batchSize && std::getline(in, line)) {
    if (index++ < m_sent) continue;
    ++lines;
    try {
      events.push_back(nlohmann::json::parse(line));
    } catch (const nlohmann::json::exception&) {
      // A line cut short by a power cut: counted as sent, never sent.
    }
  }
  if (lines == 0) return;
  nlohmann::json body = {{"key", m_apiKey}, {"events", std::move(events)}};
  try {
    m_request = Engine::WebRequest::Post(m_settings.endpoint, body.dump());
    m_request->SetTimeout(20);
    std::weak_ptr<Engine::WebRequest> sent = m_request;
    m_request->SendWebRequest([this, sent, lines](Engine::WebRequest& request) {
      // A send that Stop abandoned answers to nobody.
      if (sent.lock().get() != m_request.get() || !m_request) return;
      m_request.reset();
      // Only a 2xx answer took the events: a redirect (never followed with
      // the body) leaves them to be sent again.
      const long code = request.ResponseCode();
      OnSent(request.Result() == Engine::WebRequestResult::Success && code >= 200 && code < 300,
             lines);
    });
  } catch (const std::exception& e) {
    m_request.reset();
    Engine::Debug::LogWarning(std::string("Analytics: the events cannot be sent: ") + e.what());
    OnSent(false, lines);
  }
}

void AnalyticsClient::OnSent(bool ok, std::int64_t lines) {
  if (!ok) {
    ++m_failures;
    double delay = std::min<double>(m_settings.retryDelay * std::pow(2.0, m_failures - 1),
                                    m_settings.maxRetryDelay);
    m_nextSend = m_now + delay;
    Engine::Debug::LogWarning("Analytics: sending failed; trying again in " +
                              std::to_string(static_cast<int>(std::ceil(delay))) + " s");
    return;
  }
  m_failures = 0;
  m_sent += lines;
  try {
    Engine::SafeFile::EnsureFolder(m_folder);
    Engine::SafeFile::WriteAll(m_folder / kSentFile, nlohmann::json{{"sent", m_sent}}.dump());
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("Analytics: ") + e.what());
  }
  m_nextSend = PendingCount() >= m_settings.batchSize ? m_now : m_now + m_settings.sendInterval;
}

}  // namespace Analytics
