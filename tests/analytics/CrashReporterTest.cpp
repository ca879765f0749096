// A fatal signal leaves a crash report with a backtrace in the data folder,
// and the next start finds it once.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analytics/CrashReporter.h"

namespace fs = std::filesystem;
using Analytics::CrashReporter;

TEST(CrashReporter, AFatalSignalWritesAReportThatTheNextStartFindsOnce) {
  fs::path data = fs::path(JUROS_TEST_OUTPUT) / "analytics" / "crash";
  fs::remove_all(data);
  fs::create_directories(data);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CrashReporter::Install(data);
    raise(SIGSEGV);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the process must still end by its signal";
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  auto reports = CrashReporter::TakeNewReports(data);
  ASSERT_EQ(reports.size(), 1u);
  std::ifstream in(reports[0]);
  std::stringstream stream;
  stream << in.rdbuf();
  const std::string text = stream.str();
  EXPECT_NE(text.find("SIGSEGV"), std::string::npos) << text;
  EXPECT_NE(text.find("Backtrace:"), std::string::npos);
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 3) << "frames listed";
  EXPECT_NE(CrashReporter::Notice(reports[0]).find(reports[0].string()), std::string::npos);
  EXPECT_TRUE(CrashReporter::TakeNewReports(data).empty()) << "said once";
}
