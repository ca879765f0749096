#pragma once
// The settings of the developer console and of the log file, shared by the logger
// and every console component. The console's area and font size change at run
// time and persist across runs in the console settings file when
// m_storeConsoleSettingsOnDisk is on: read when the asset is enabled, written when
// the application quits.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/ScriptableObject.h"
#include "engine/Math/Math.h"

namespace Essentials::Debugging::Settings {

class DebugSettings : public Engine::ScriptableObject {
 public:
  // Resource lookup of the shipped asset: "Debugging/Tessel Debugging Settings".
  static inline const std::string s_settingsFileName = "Tessel Debugging Settings";
  static inline const std::string s_settingsSubFolderName = "Debugging";

  DebugSettings();
  ~DebugSettings() override;
  DebugSettings(const DebugSettings&) = delete;
  DebugSettings& operator=(const DebugSettings&) = delete;

  // The asset every user of the settings works with: the registered one, or a
  // fresh default instance when none is registered.
  static std::shared_ptr<DebugSettings> GetDebugSettings();

  // Applies the console settings file and starts listening for the quit notice.
  void OnEnable() override;
  void OnDisable() override;

  // A console settings file larger than this is not one.
  static constexpr std::size_t kMaxFileBytes = 64u << 10;

  // Applies the text of a console settings file: all five numbers or none
  // (throws std::exception, changing nothing, when the text is not JSON or
  // lacks one), each brought within what the console window can show. Returns
  // one line per number that was brought within range.
  std::vector<std::string> ApplyStoredSettings(const std::string& text);

  // Writes the console settings file (font size, position, size).
  void StoreSettings();
  // Applies the log settings file when it exists: a JSON object whose keys
  // "createLogFile" (true or false), "logSubFolder", "logFileName" and
  // "logFileExtension" (texts) replace the fields of the same name; absent keys
  // keep theirs. A file that cannot be used changes nothing and is named in a
  // warning. The sub-folder must stay inside the data folder (relative, no
  // ".."); the name and extension hold no path separator.
  void ApplyLogSettingsFile(const std::filesystem::path& path);

  // What the console window can show: text from barely readable to very large,
  // a window from the resizer's smallest to a 4K screen, placed no further than
  // a screen's width or height away from its anchor. The setters below and the
  // settings file are held within these (a value that is not a number changes
  // nothing), so what is written back is always usable.
  static constexpr float kMinFontSize = 6, kMaxFontSize = 72;
  static constexpr Engine::Vector2 kMinConsoleSize{160, 90}, kMaxConsoleSize{3840, 2160};
  static constexpr Engine::Vector2 kMaxConsoleOffset{3840, 2160};

  void OverwriteConsoleSize(Engine::Vector2 newSize);
  void OverwriteConsolePosition(Engine::Vector2 newPosition);

  bool CreateLogFile() const { return m_createLogFile; }
  Engine::Color SelectedColor() const { return m_selectedColor; }
  Engine::Color UnselectedColor() const { return m_unselectedColor; }
  Engine::Vector2 ConsoleSize() const { return m_consoleSize; }
  Engine::Vector2 ConsolePosition() const { return m_consolePosition; }
  std::int32_t LogBufferSize() const { return m_logBufferSize; }
  Engine::Color UserEntryColor() const { return m_userEntryColor; }
  Engine::Color ConsoleMessageColor() const { return m_consoleMessageColor; }
  Engine::Color ErrorMessageColor() const { return m_errorMessageColor; }
  Engine::Color WarningMessageColor() const { return m_warningMessageColor; }
  const std::string& FileExtension() const { return m_logFileExtension; }
  const std::string& LogFileName() const { return m_logFileName; }
  float FontSize() const { return m_fontSize; }
  void SetFontSize(float size);
  // The persistent data folder, joined with the log sub-folder when there is one.
  std::filesystem::path FolderPath() const;

  // Authoring: what the shipped asset sets instead of the defaults.
  const std::string& LogSubFolder() const { return m_logSubFolder; }
  bool StoreConsoleSettingsOnDisk() const { return m_storeConsoleSettingsOnDisk; }
  void SetCreateLogFile(bool on) { m_createLogFile = on; }
  void SetLogSubFolder(std::string folder) { m_logSubFolder = std::move(folder); }
  void SetLogFileName(std::string name) { m_logFileName = std::move(name); }
  void SetLogFileExtension(std::string extension) { m_logFileExtension = std::move(extension); }
  void SetSelectedColor(Engine::Color c) { m_selectedColor = c; }
  void SetUnselectedColor(Engine::Color c) { m_unselectedColor = c; }
  void SetUserEntryColor(Engine::Color c) { m_userEntryColor = c; }
  void SetConsoleMessageColor(Engine::Color c) { m_consoleMessageColor = c; }
  void SetErrorMessageColor(Engine::Color c) { m_errorMessageColor = c; }
  void SetWarningMessageColor(Engine::Color c) { m_warningMessageColor = c; }
  void SetLogBufferSize(std::int32_t size) { m_logBufferSize = size; }
  void SetStoreConsoleSettingsOnDisk(bool on) { m_storeConsoleSettingsOnDisk = on; }

  std::string TypeName() const override { return "DebugSettings"; }

 private:
  void ReadStoredSettings();

  bool m_createLogFile = false;
  std::string m_logSubFolder = "Logs";
  std::string m_logFileName = "log";
  std::string m_logFileExtension = ".log";
  Engine::Color m_selectedColor{1.0f, 0.65f, 0.0f, 1.0f};
  Engine::Color m_unselectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color m_userEntryColor{0.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color m_consoleMessageColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color m_errorMessageColor{1.0f, 0.0f, 0.0f, 1.0f};
  Engine::Color m_warningMessageColor{1.0f, 0.65f, 0.0f, 1.0f};
  Engine::Vector2 m_consolePosition{2.5f, 2.5f};
  Engine::Vector2 m_consoleSize{400.0f, 200.0f};
  std::int32_t m_logBufferSize = 256;
  float m_fontSize = 13.5f;
  bool m_storeConsoleSettingsOnDisk = true;

  bool m_listensForQuit = false;
};

}  // namespace Essentials::Debugging::Settings
