/*
 * Seeds each generator with both halves of the 64-bit run seed plus a running counter, so setting
 * the same seed again repeats the whole series.
 */
#include "game/Gameplay/Random.h"

namespace Gameplay {

std::uint64_t& Random::Seed() {
  static std::uint64_t s_seed = std::random_device{}();
  return s_seed;
}

void Random::SetSeed(std::uint64_t seed) {
  Seed() = seed;
  s_counter = 0;
}

std::mt19937 Random::Fresh() {
  std::seed_seq seq{static_cast<std::uint32_t>(Seed()), static_cast<std::uint32_t>(Seed() >> 32),
                    static_cast<std::uint32_t>(s_counter++)};
  return std::mt19937(seq);
}

}  // namespace Gameplay
