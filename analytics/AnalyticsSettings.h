#pragma once
// How the analytics client sends its events. Nothing is ever sent unless a
// school sets `endpoint`: the events then go, in batches, to that https
// address (plain http only to this computer, for tests). Read from
// "Analytics/analytics settings.json" in the data folder; a missing file
// leaves everything off.

#include <filesystem>
#include <string>
#include <vector>

namespace Analytics {

struct AnalyticsSettings {
  static constexpr const char* kFileName = "analytics settings.json";

  std::string endpoint;
  // Events per request, at most.
  int batchSize = 50;
  // Seconds between sends while events wait.
  float sendInterval = 30;
  // Seconds before the first retry after a failed send; each further failure
  // doubles the wait, up to `maxRetryDelay`.
  float retryDelay = 5;
  float maxRetryDelay = 300;

  bool SendsAnything() const { return !endpoint.empty(); }

  // Whether `url` may receive events: https anywhere, http only to this
  // computer (a loopback host: localhost, 127.x.x.x, [::1]), decided on the
  // host the address names; an address with user info is refused.
  static bool IsAllowedEndpoint(const std::string& url);
  static bool IsLoopbackHost(const std::string& host);
  // The settings file's values; problems (broken JSON, a refused endpoint,
  // numbers out of range) go to `problems` and leave the defaults.
  static AnalyticsSettings Load(const std::filesystem::path& file,
                                std::vector<std::string>& problems);
};

}  // namespace Analytics
