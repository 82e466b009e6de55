#pragma once
// The game's random numbers in every real host: seeded from the clock once,
// uniform in [0, 1) on a 2^-53 grid.
#include <chrono>
#include <cstdint>
#include <random>

namespace kelvaro::platform {

class Random {
 public:
  void Seed() { rng_.seed(std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count())); }
  // The top 53 bits of a draw: every double in [0, 1) on a 2^-53 grid, never 1.
  double Next() { return double(rng_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 rng_{0x4b656c7661726fULL};
};

}  // namespace kelvaro::platform
