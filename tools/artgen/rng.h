#pragma once
// A tiny seeded generator: the art must come out byte-identical on every run,
// so nothing here may depend on the C library's rand() or on the clock.
#include <cstdint>
#include <vector>

namespace artgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

  std::uint64_t next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return int(next() % std::uint64_t(n)); }

 private:
  std::uint64_t state_;
};

// Smooth 1-D value noise in [-1, 1], used for ridge lines and shorelines.
class Noise1D {
 public:
  Noise1D(std::uint64_t seed, int points = 64);
  double at(double x) const;                        // x in lattice units
  double fractal(double x, int octaves = 4) const;  // sum of octaves, ~[-1, 1]

 private:
  std::vector<double> values_;
};

}  // namespace artgen
