#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/Resources.h"
#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/RegularFile.h"
#include "framework/Essentials/Debugging/Settings/DebugSettingsPersistence.h"

namespace Essentials::Debugging::Settings {
namespace {

// Numbers are the 32-bit values the asset holds, so the file shows them in their
// shortest form (0.65, not 0.6499999761581421) with ".0" on whole numbers.
using SettingsJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                          std::int64_t, std::uint64_t, float>;

// `value` within [low, high]; `old` when it is not a number.
float Within(float value, float low, float high, float old) {
  if (std::isnan(value)) return old;
  return std::clamp(value, low, high);
}

// A number of the file, brought within [low, high]; a value outside is
// reported (once per key) and replaced by the nearest bound.
float ReadNumber(const SettingsJson& object, const char* key, const std::string& name, float low,
                 float high, std::vector<std::string>& clamped) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) {
    throw std::runtime_error("missing number \"" + name + "\"");
  }
  const double value = it->get<double>();
  if (std::isnan(value)) throw std::runtime_error("\"" + name + "\" is not a number");
  if (value < low || value > high) {
    const float bound = value < low ? low : high;
    clamped.push_back("\"" + name + "\" " + it->dump() + " is outside " + SettingsJson(low).dump() +
                      " to " + SettingsJson(high).dump() + ", " + SettingsJson(bound).dump() +
                      " is used");
    return bound;
  }
  return static_cast<float>(value);
}

Engine::Vector2 ReadVector(const SettingsJson& object, const char* key, Engine::Vector2 low,
                           Engine::Vector2 high, std::vector<std::string>& clamped) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_object()) {
    throw std::runtime_error(std::string("missing object \"") + key + "\"");
  }
  return {ReadNumber(*it, "x", std::string(key) + ".x", low.x, high.x, clamped),
          ReadNumber(*it, "y", std::string(key) + ".y", low.y, high.y, clamped)};
}

}  // namespace

DebugSettings::DebugSettings() : Engine::ScriptableObject(s_settingsFileName) {}

DebugSettings::~DebugSettings() {
  if (m_listensForQuit) {
    Engine::Application::Quitting().Remove(Engine::Bind(this, &DebugSettings::StoreSettings));
  }
}

std::shared_ptr<DebugSettings> DebugSettings::GetDebugSettings() {
  return Engine::SettingsUtils::GetSettings<DebugSettings>(s_settingsSubFolderName,
                                                           s_settingsFileName);
}

void DebugSettings::OnEnable() {
  ReadStoredSettings();
  if (!m_listensForQuit) {
    Engine::Application::Quitting().Add(Engine::Bind(this, &DebugSettings::StoreSettings));
    m_listensForQuit = true;
  }
}

void DebugSettings::OnDisable() {
  if (m_listensForQuit) {
    Engine::Application::Quitting().Remove(Engine::Bind(this, &DebugSettings::StoreSettings));
    m_listensForQuit = false;
  }
}

void DebugSettings::SetFontSize(float size) {
  m_fontSize = Within(size, kMinFontSize, kMaxFontSize, m_fontSize);
}

void DebugSettings::OverwriteConsoleSize(Engine::Vector2 newSize) {
  m_consoleSize = {Within(newSize.x, kMinConsoleSize.x, kMaxConsoleSize.x, m_consoleSize.x),
                   Within(newSize.y, kMinConsoleSize.y, kMaxConsoleSize.y, m_consoleSize.y)};
}

void DebugSettings::OverwriteConsolePosition(Engine::Vector2 newPosition) {
  m_consolePosition = {
      Within(newPosition.x, -kMaxConsoleOffset.x, kMaxConsoleOffset.x, m_consolePosition.x),
      Within(newPosition.y, -kMaxConsoleOffset.y, kMaxConsoleOffset.y, m_consolePosition.y)};
}

std::filesystem::path DebugSettings::FolderPath() const {
  const std::filesystem::path& root = Engine::Application::PersistentDataPath();
  if (m_logSubFolder.empty()) return root;
  return root / m_logSubFolder;
}

void DebugSettings::StoreSettings() {
  if (!m_storeConsoleSettingsOnDisk) return;

  SettingsJson document = SettingsJson::object();
  document["fontSize"] = m_fontSize;
  document["position"] = {{"x", m_consolePosition.x}, {"y", m_consolePosition.y}};
  document["size"] = {{"x", m_consoleSize.x}, {"y", m_consoleSize.y}};

  // Runs from the quit notice: a folder or file that cannot be written is
  // reported, never thrown at the quitting application.
  // Replaced whole (a full disk keeps the old file), never through a link or
  // into a pipe (which would block the quit).
  const std::filesystem::path path = DebugSettingsPersistence::persistenceFilePath();
  try {
    Engine::SafeFile::EnsureFolder(DebugSettingsPersistence::persistenceFileFolder());
    Engine::SafeFile::WriteAll(path, document.dump(2));
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning("Console settings could not be written to " + path.string() + " (" +
                              e.what() + ")");
  }
}

void DebugSettings::ApplyLogSettingsFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return;
  try {
    const nlohmann::json file =
        nlohmann::json::parse(Engine::SafeFile::ReadAll(path, kMaxFileBytes));
    if (!file.is_object()) throw std::runtime_error("it holds no JSON object");
    bool create = m_createLogFile;
    std::string folder = m_logSubFolder, name = m_logFileName, extension = m_logFileExtension;
    auto text = [&file](const char* key, std::string& out) {
      auto it = file.find(key);
      if (it == file.end()) return;
      if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
      out = it->get<std::string>();
    };
    if (auto it = file.find("createLogFile"); it != file.end()) {
      if (!it->is_boolean()) throw std::runtime_error("\"createLogFile\" is not true or false");
      create = it->get<bool>();
    }
    text("logSubFolder", folder);
    text("logFileName", name);
    text("logFileExtension", extension);
    const std::filesystem::path sub(folder);
    if (sub.is_absolute() || sub.has_root_name())
      throw std::runtime_error("\"logSubFolder\" must be a folder inside the data folder");
    for (const auto& part : sub)
      if (part == "..")
        throw std::runtime_error("\"logSubFolder\" must be a folder inside the data folder");
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        extension.find_first_of("/\\") != std::string::npos)
      throw std::runtime_error("\"logFileName\" and \"logFileExtension\" must be plain names");
    m_createLogFile = create;
    m_logSubFolder = folder;
    m_logFileName = name;
    m_logFileExtension = extension;
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning("Log settings " + path.string() +
                              " cannot be used, the defaults stay: " + e.what());
  }
}

std::vector<std::string> DebugSettings::ApplyStoredSettings(const std::string& text) {
  SettingsJson document = SettingsJson::parse(text);
  if (!document.is_object()) throw std::runtime_error("not a JSON object");
  std::vector<std::string> clamped;
  float fontSize =
      ReadNumber(document, "fontSize", "fontSize", kMinFontSize, kMaxFontSize, clamped);
  Engine::Vector2 position =
      ReadVector(document, "position", -kMaxConsoleOffset, kMaxConsoleOffset, clamped);
  Engine::Vector2 size = ReadVector(document, "size", kMinConsoleSize, kMaxConsoleSize, clamped);
  m_fontSize = fontSize;
  m_consolePosition = position;
  m_consoleSize = size;
  return clamped;
}

void DebugSettings::ReadStoredSettings() {
  if (!m_storeConsoleSettingsOnDisk) return;
  const std::filesystem::path path = DebugSettingsPersistence::persistenceFilePath();
  if (Engine::KindOfFile(path) == Engine::FileKind::Missing) return;

  // All five numbers or none: a broken file leaves the asset as it is. Numbers
  // the window cannot show are brought within range (and so written back).
  try {
    for (const std::string& line :
         ApplyStoredSettings(Engine::SafeFile::ReadAll(path, kMaxFileBytes)))
      Engine::Debug::LogWarning("Console settings file " + path.string() + ": " + line);
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning("Console settings file " + path.string() +
                              " was ignored: " + e.what());
  }
}

}  // namespace Essentials::Debugging::Settings
