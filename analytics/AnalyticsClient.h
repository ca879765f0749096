#pragma once
// The analytics client of a school's computer: every event (the game started,
// a level started, won or lost with its level, time and money, errors and
// crashes) is kept as one JSON line in "Analytics/events.jsonl" of the data
// folder. Only when the settings name an endpoint are the events sent, in
// batches, with retries that wait longer after every failure; the count of
// lines already sent is kept in "Analytics/sent.json", so a batch is sent
// again after a failure and never twice after a success. The pupil's name is
// never part of an event.
//
// Writes happen when an event is recorded, never per frame; Tick (once a
// frame) only looks at the clock until a send is due.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/AnalyticsSettings.h"

namespace Engine {
class WebRequest;
}

namespace Analytics {

class AnalyticsClient {
 public:
  static constexpr const char* kFolder = "Analytics";
  static constexpr const char* kEventsFile = "events.jsonl";
  static constexpr const char* kSentFile = "sent.json";
  // Error events per run, at most (a broken file logged every frame must not
  // fill the disk).
  static constexpr int kMaxErrorsPerRun = 20;

  // The process's client.
  static AnalyticsClient& Current();

  // Starts keeping events in `dataFolder`/Analytics with `settings`; `apiKey`
  // goes with every batch sent.
  void Start(const std::filesystem::path& dataFolder, AnalyticsSettings settings,
             std::string apiKey);
  void Stop();
  bool IsStarted() const { return m_started; }

  // Appends one event: {"time": UTC, "event": name, ...fields}. A failed write
  // is logged once as a warning; the game goes on.
  // Only the fields of kFields are kept, and only as numbers, true or false,
  // or (for "report" and "message") text; anything else is left out, so no
  // text the game did not mean to send (a file path, which names the login in
  // the home folder) reaches the log or the endpoint.
  void Record(const std::string& event, nlohmann::json fields = nlohmann::json::object());
  static constexpr const char* kFields[] = {"level",     "time",   "money",  "debt",
                                            "contracts", "report", "message"};
  // An error of the engine log, up to kMaxErrorsPerRun a run, with every
  // file path in it cut out.
  void RecordError(const std::string& message);
  static std::string WithoutPaths(const std::string& message);

  // Sends a batch when one is due (real time in seconds, any origin).
  void Tick(double now);
  // Sends what waits now (at quit, or from tests), unless a send is running.
  void Flush();

  const AnalyticsSettings& Settings() const { return m_settings; }
  std::filesystem::path EventsFile() const { return m_folder / kEventsFile; }
  // Events written and not yet confirmed by the endpoint.
  std::int64_t PendingCount() const { return m_written - m_sent; }
  std::int64_t SentCount() const { return m_sent; }
  int FailedSends() const { return m_failures; }
  bool Sending() const { return static_cast<bool>(m_request); }

 private:
  void SendBatch();
  void OnSent(bool ok, std::int64_t lines);

  bool m_started = false;
  AnalyticsSettings m_settings;
  std::string m_apiKey;
  std::filesystem::path m_folder;
  std::int64_t m_written = 0;  // lines in the events file
  std::int64_t m_sent = 0;     // of them, confirmed by the endpoint
  int m_failures = 0;          // in a row
  int m_errorsThisRun = 0;
  bool m_writeWarned = false;
  bool m_recording = false;
  double m_now = 0;
  double m_nextSend = 0;
  std::shared_ptr<Engine::WebRequest> m_request;
};

}  // namespace Analytics
