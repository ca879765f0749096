#include "framework/Essentials/Debugging/Loggers/FilePolicy.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <stdexcept>
#include <system_error>

#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"

namespace Essentials::Debugging::Loggers {
namespace {

// The first run of decimal digits in `name` as a number. A run too large for the
// next index (INT_MAX and above) counts as no number, so the index cannot wrap.
bool FirstNumberIn(const std::string& name, int& number) {
  std::size_t i = 0;
  while (i < name.size() && (name[i] < '0' || name[i] > '9')) ++i;
  if (i == name.size()) return false;
  long long value = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    value = value * 10 + (name[i] - '0');
    if (value >= INT_MAX) return false;
  }
  number = static_cast<int>(value);
  return true;
}

}  // namespace

FilePolicy::FilePolicy(std::shared_ptr<Settings::DebugSettings> settings)
    : LogPolicy(settings), m_settings(std::move(settings)) {
  if (!m_settings) throw std::invalid_argument("FilePolicy needs debug settings");

  const std::filesystem::path folder = m_settings->FolderPath();
  const int index = GetLastFileIndex(folder);
  m_logFilePath = folder / fmt::format("{}_{}{}", m_settings->LogFileName(), index,
                                       m_settings->FileExtension());

  if (!m_settings->CreateLogFile()) return;
  // Never into a folder or file that is a link (it would lead outside the
  // data folder) nor into a pipe (a write would block).
  try {
    Engine::SafeFile::EnsureFolder(folder);
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("This run has no log file: ") + e.what());
    return;
  }
  // Made here, private to the user (its lines name the data folder, and so
  // the login name), and only when nothing is at the name yet.
  const int made = ::open(m_logFilePath.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (made < 0 && errno == EEXIST) {
    Engine::Debug::LogWarning("Log file " + m_logFilePath.string() +
                              " is there already and is not replaced; this run has no log file");
    return;
  }
  if (made >= 0) {
    ::close(made);
    m_fileStream.open(m_logFilePath, std::ios::binary | std::ios::app);
  }
  if (!m_fileStream.is_open()) {
    // The logger is not listening yet, so this reaches only the engine's echo.
    Engine::Debug::LogWarning("Log file " + m_logFilePath.string() +
                              " could not be created; this run has no log file");
  }
}

// Closing the stream writes what is still buffered.
FilePolicy::~FilePolicy() = default;

int FilePolicy::GetLastFileIndex(const std::filesystem::path& folderPath) {
  std::error_code error;
  if (!std::filesystem::is_directory(folderPath, error)) return 0;

  int largest = 0;
  std::filesystem::directory_iterator it(folderPath, error);
  const std::filesystem::directory_iterator end;
  for (; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) continue;
    int number = 0;
    if (FirstNumberIn(it->path().filename().string(), number) && number > largest) {
      largest = number;
    }
  }
  return largest + 1;
}

std::string FilePolicy::FormatLine(LogLevels level, const std::string& logEntry,
                                   const std::tm& localTime) {
  return fmt::format("[{:02}:{:02}:{:02}] {}: {}\n", localTime.tm_hour, localTime.tm_min,
                     localTime.tm_sec, LogLevelsName(level), logEntry);
}

std::string FilePolicy::Log(LogLevels level, const std::string& logEntry) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string line = FormatLine(level, logEntry, local);
  AddLogEntry(line);
  return line;
}

void FilePolicy::AddLogEntry(const std::string& value) {
  // No flush per line: the stream's buffer decides when bytes reach the disk.
  if (m_settings->CreateLogFile() && m_fileStream.is_open()) {
    m_fileStream.write(value.data(), static_cast<std::streamsize>(value.size()));
  }
}

}  // namespace Essentials::Debugging::Loggers
