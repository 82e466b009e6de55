/*
 * Interpolates smoothly between seeded random values on a repeating lattice, and layers finer
 * copies into fractal noise, divided by their total weight.
 */
#include "rng.h"

#include <cmath>

namespace artgen {

Noise1D::Noise1D(std::uint64_t seed, int points) {
  Rng rng(seed);
  values_.reserve(points);
  for (int i = 0; i < points; ++i) values_.push_back(rng.range(-1.0, 1.0));
}

double Noise1D::at(double x) const {
  const int n = int(values_.size());
  const double fl = std::floor(x);
  const double t = x - fl;
  // % keeps the sign in C++, hence the extra + n: with 64 points, x = -0.5 gives -1, then 63.
  const int i = ((int(fl) % n) + n) % n;
  const double a = values_[i];
  const double b = values_[(i + 1) % n];
  const double s = t * t * (3.0 - 2.0 * t);
  return a + (b - a) * s;
}

double Noise1D::fractal(double x, int octaves) const {
  double sum = 0.0, amp = 1.0, norm = 0.0, freq = 1.0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * at(x * freq + o * 17.31);
    norm += amp;
    amp *= 0.5;
    freq *= 2.0;
  }
  return sum / norm;
}

}  // namespace artgen
