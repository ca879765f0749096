#pragma once
// Random generators of the level rules. Each rule that wants a "fresh"
// generator takes one from here; all of them come from one seed per run, so a
// seeded run (tests, the bot) plays the same level the same way.

#include <cstdint>
#include <random>

namespace Gameplay {

class Random {
 public:
  // Seeds the run; until called, the seed comes from the device's entropy.
  static void SetSeed(std::uint64_t seed);
  // A new generator, different from every earlier one of the run.
  static std::mt19937 Fresh();
  // Uniform whole number in [0, count); count must be at least 1.
  static int Range(std::mt19937& generator, int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
  }

 private:
  static std::uint64_t& Seed();
  static inline std::uint64_t s_counter = 0;
};

}  // namespace Gameplay
