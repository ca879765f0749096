#pragma once
// Crash reports: when the game dies of a fatal signal (a segmentation fault, an
// abort, a floating-point or illegal-instruction trap, a bus error), a report
// with the signal and a backtrace is written to "Crashes/" in the data folder
// before the process ends as it would have. At the next start TakeNewReports
// says which reports were written since the last start (and marks them seen).
//
// The handler only uses calls that are safe inside a signal handler: the
// report's path is made when the handler is installed.

#include <filesystem>
#include <string>
#include <vector>

namespace Analytics {

class CrashReporter {
 public:
  static constexpr const char* kFolder = "Crashes";

  // Installs the handler for the fatal signals; reports go to
  // `dataFolder`/Crashes. Calling it again moves the reports' folder.
  static void Install(const std::filesystem::path& dataFolder);
  // Reports written since they were last taken, oldest first; each is marked
  // seen (renamed from ".txt" to ".seen.txt").
  static std::vector<std::filesystem::path> TakeNewReports(const std::filesystem::path& dataFolder);
  // The notice for the pupil's terminal and the log.
  static std::string Notice(const std::filesystem::path& report);
};

}  // namespace Analytics
