#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Tests never need a display or a sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Saves and profiles of tests that set no data folder of their own stay in
  // the build folder, never in the user's.
  setenv("JUROS_DATA_DIR", JUROS_TEST_OUTPUT "/default-data", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
