#include "analytics/AnalyticsSettings.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Analytics {

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool AnalyticsSettings::IsAllowedEndpoint(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  if (StartsWithNoCase(url, "https://")) return url.size() > 8;
  for (const char* local :
       {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (StartsWithNoCase(url, local)) return true;
  return false;
}

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file,
                                          std::vector<std::string>& problems) {
  AnalyticsSettings settings;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return settings;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    problems.push_back(file.string() + ": not valid JSON; nothing will be sent (" + e.what() + ")");
    return settings;
  }
  if (!json.is_object()) {
    problems.push_back(file.string() + ": must hold one JSON object; nothing will be sent");
    return settings;
  }
  for (const auto& item : json.items()) {
    // Named copies: a lambda cannot capture structured bindings on clang 14.
    const std::string key = item.key();
    const nlohmann::json& value = item.value();
    auto number = [&](float min, float max, auto& out) {
      if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
        std::ostringstream s;
        s << file.string() << ": \"" << key << "\" must be a number from " << min << " to " << max;
        problems.push_back(s.str());
        return;
      }
      out = static_cast<std::remove_reference_t<decltype(out)>>(value.get<double>());
    };
    if (key == "endpoint") {
      std::string url = value.is_string() ? value.get<std::string>() : std::string();
      if (url.empty() && value.is_string()) continue;
      if (!IsAllowedEndpoint(url)) {
        problems.push_back(file.string() +
                           ": \"endpoint\" must be an https address (http only to this "
                           "computer); nothing will be sent");
        continue;
      }
      settings.endpoint = url;
    } else if (key == "batchSize") {
      number(1, 1000, settings.batchSize);
    } else if (key == "sendInterval") {
      number(1, 86400, settings.sendInterval);
    } else if (key == "retryDelay") {
      number(0.1f, 3600, settings.retryDelay);
    } else if (key == "maxRetryDelay") {
      number(1, 86400, settings.maxRetryDelay);
    } else {
      problems.push_back(file.string() + ": \"" + key + "\" is not a setting and is ignored");
    }
  }
  return settings;
}

}  // namespace Analytics
