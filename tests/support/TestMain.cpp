#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Tests never need a display or a sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Saves and profiles of tests that set no data folder of their own stay in
  // the build folder, never in the user's.
  setenv("JUROS_DATA_DIR", JUROS_TEST_OUTPUT "/default-data", 0);
#ifdef JUROS_LSAN_SUPPRESSIONS
  // The sanitizer build: the games these tests start name the system
  // libraries' own leaks at exit in the suppressions file. Their windows draw
  // in software: the GL driver (Mesa) that an accelerated window surface
  // loads is unloaded when the window closes, and what it kept then looks
  // leaked under no module name a suppression could match. The plain build
  // keeps the GL path.
  setenv("LSAN_OPTIONS", "suppressions=" JUROS_LSAN_SUPPRESSIONS ":print_suppressions=0", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
