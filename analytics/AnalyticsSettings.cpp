#include "analytics/AnalyticsSettings.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/IO/SafeFile.h"

namespace Analytics {

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool AnalyticsSettings::IsLoopbackHost(const std::string& host) {
  std::string lower;
  for (unsigned char c : host) lower += static_cast<char>(std::tolower(c));
  if (lower == "localhost" || lower == "[::1]") return true;
  // 127.0.0.0/8 written as four decimal numbers, nothing else (curl would read
  // "127.1" or "0x7f.1" too, but they name no host here).
  int parts = 0, value = -1;
  for (std::size_t i = 0; i <= lower.size(); ++i) {
    const char c = i < lower.size() ? lower[i] : '.';
    if (c == '.') {
      if (value < 0 || value > 255 || (parts == 0 && value != 127)) return false;
      ++parts;
      value = -1;
    } else if (c >= '0' && c <= '9') {
      if (value == 0) return false;  // no leading zeros (octal to some readers)
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 255) return false;
    } else {
      return false;
    }
  }
  return parts == 4;
}

bool AnalyticsSettings::IsAllowedEndpoint(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F || c == '\\') return false;
  const bool secure = StartsWithNoCase(url, "https://");
  if (!secure && !StartsWithNoCase(url, "http://")) return false;
  // The host as the transfer reads it: the authority runs to the first "/",
  // "?" or "#"; user info ("name:password@") is refused outright, since what
  // stands before "@" is not the host ("http://localhost:x@10.0.0.2/" goes
  // to 10.0.0.2).
  const std::string rest = url.substr(secure ? 8 : 7);
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  std::string host = authority, port;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(0, close + 1);
    port = authority.substr(close + 1);
  } else if (const std::size_t colon = authority.find(':'); colon != std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon);
  }
  if (host.empty() || host == "[]") return false;
  if (!port.empty()) {
    if (port.size() < 2 || port.size() > 6 || port[0] != ':' ||
        port.find_first_not_of("0123456789", 1) != std::string::npos)
      return false;
  }
  return secure || IsLoopbackHost(host);
}

namespace {
constexpr std::size_t kMaxFileBytes = 64u << 10;
}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file,
                                          std::vector<std::string>& problems) {
  AnalyticsSettings settings;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return settings;
  // Never waited on (a pipe) nor read through a link.
  std::string text;
  try {
    text = Engine::SafeFile::ReadAll(file, kMaxFileBytes);
  } catch (const Engine::FileError& e) {
    problems.push_back(std::string(e.what()) + "; nothing will be sent");
    return settings;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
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
