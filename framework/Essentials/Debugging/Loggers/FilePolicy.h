#pragma once
// Writes every line to this run's numbered log file ("log_8.log") in the log
// folder when log files are on. Older files are left alone and never deleted.

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/Essentials/Debugging/Loggers/LogPolicy.h"

namespace Essentials::Debugging::Loggers {

class FilePolicy : public LogPolicy {
 public:
  // Chooses the file name, and creates the folder and the file when log files
  // are on.
  explicit FilePolicy(std::shared_ptr<Settings::DebugSettings> settings);
  ~FilePolicy() override;

  // "[hh:mm:ss] Level: message\n" at the local time; written and returned.
  std::string Log(LogLevels level, const std::string& logEntry) override;
  void AddLogEntry(const std::string& value);

  // One past the largest number that starts a digit run in a file name of the
  // folder; 0 when the folder does not exist.
  static int GetLastFileIndex(const std::filesystem::path& folderPath);

  // The line for `level` and `logEntry` at the clock time `localTime`.
  static std::string FormatLine(LogLevels level, const std::string& logEntry,
                                const std::tm& localTime);

  // The file of this run (chosen even when log files are off).
  const std::filesystem::path& LogFilePath() const { return m_logFilePath; }
  bool IsWriting() const { return m_fileStream.is_open(); }

 private:
  std::shared_ptr<Settings::DebugSettings> m_settings;
  std::filesystem::path m_logFilePath;
  std::ofstream m_fileStream;
};

}  // namespace Essentials::Debugging::Loggers
