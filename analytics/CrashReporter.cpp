#include "analytics/CrashReporter.h"

#ifndef __EMSCRIPTEN__
#include <execinfo.h>  // a browser has no backtrace: its reports name the signal only
#endif
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"

namespace Analytics {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// The report's path, made in Install: a handler may not allocate.
char g_reportPath[4096] = {};

void WriteText(int fd, const char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV (segmentation fault)";
    case SIGABRT:
      return "SIGABRT (abort)";
    case SIGFPE:
      return "SIGFPE (arithmetic error)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    default:
      return "a fatal signal";
  }
}

void OnFatalSignal(int signal) {
  int fd = open(g_reportPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    WriteText(fd, "Juros stopped on ");
    WriteText(fd, SignalName(signal));
#ifndef __EMSCRIPTEN__
    WriteText(fd, "\n\nBacktrace:\n");
    void* frames[64];
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
#endif
    fsync(fd);
    close(fd);
  }
  // End as the signal would have: the default action, raised again.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

std::string Stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

}  // namespace

void CrashReporter::Install(const std::filesystem::path& dataFolder) {
  std::filesystem::path folder = dataFolder / kFolder;
  try {
    // A link at Crashes/ would put the reports elsewhere.
    Engine::SafeFile::EnsureFolder(folder);
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("Crash reports are not kept: ") + e.what());
    return;
  }
  std::string path =
      (folder / ("crash-" + Stamp() + "-" + std::to_string(getpid()) + ".txt")).string();
  if (path.size() >= sizeof g_reportPath) return;
  std::memcpy(g_reportPath, path.c_str(), path.size() + 1);
  // backtrace() loads its helper library on first use; do that now, not in the handler.
#ifndef __EMSCRIPTEN__
  void* frame[1];
  backtrace(frame, 1);
#endif
  struct sigaction action {};
  action.sa_handler = &OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

std::vector<std::filesystem::path> CrashReporter::TakeNewReports(
    const std::filesystem::path& dataFolder) {
  std::vector<std::filesystem::path> reports;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder / kFolder, ec)) {
    std::string name = entry.path().filename().string();
    bool isReport = name.rfind("crash-", 0) == 0 && name.size() > 4 &&
                    name.compare(name.size() - 4, 4, ".txt") == 0 &&
                    name.find(".seen.") == std::string::npos;
    if (entry.is_regular_file(ec) && isReport) reports.push_back(entry.path());
  }
  std::sort(reports.begin(), reports.end());
  for (auto& report : reports) {
    std::filesystem::path seen = report;
    seen.replace_extension(".seen.txt");
    std::filesystem::rename(report, seen, ec);
    if (!ec) report = seen;
  }
  return reports;
}

std::string CrashReporter::Notice(const std::filesystem::path& report) {
  return "The game stopped unexpectedly last time; a crash report was written to " +
         report.string();
}

}  // namespace Analytics
