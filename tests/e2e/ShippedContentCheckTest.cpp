// `juros check` on the content the game ships with, as a content author runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(ShippedContentCheck, FindsNoProblem) {
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                        std::string(JUROS_BINARY) + "' check --content '" + JUROS_CONTENT_DIR +
                        "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  int raw = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0) << out;
  EXPECT_NE(out.find("no problems"), std::string::npos) << out;
  EXPECT_EQ(out.find("level "), std::string::npos) << "no line names a level: " << out;
}

}  // namespace
