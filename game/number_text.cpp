#include "game/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kelvaro::game {

std::string PlainDecimal(int n) { return std::to_string(n); }

std::string SpacedDecimal(int n) {
  if (n < 0) return std::to_string(n);
  // Appended rather than `" " + text`, whose insert at the front mingw's g++ -O3 takes
  // for an overlapping copy (-Wrestrict).
  std::string spaced(1, ' ');
  spaced += std::to_string(n);
  return spaced;
}

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  auto digitsAt = [&](std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && std::isdigit(static_cast<unsigned char>(text[at + n]))) ++n;
    return n;
  };
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t whole = digitsAt(i);
  i += whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    fraction = digitsAt(i + 1);
    if (whole + fraction > 0) i += 1 + fraction;
  }
  if (whole + fraction == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (std::size_t exp = digitsAt(j); exp > 0) i = j + exp;
  }
  // strtod on a copy that ends where the number does: no locale surprises
  // beyond the decimal point, which the C locale of a fresh process keeps.
  std::string number(text.substr(start, i - start));
  double v = std::strtod(number.c_str(), nullptr);
  return std::isfinite(v) ? v : (v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max());
}

std::int16_t ScoreFromText(const std::optional<std::string>& text) {
  if (!text) return 0;
  double v = std::nearbyint(LeadingNumber(*text));  // default rounding mode: halves to even
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<std::int16_t>(v);
}

std::string Trimmed(const std::optional<std::string>& text) {
  if (!text) return {};
  std::size_t b = text->find_first_not_of(' ');
  if (b == std::string::npos) return {};
  std::size_t e = text->find_last_not_of(' ');
  return text->substr(b, e - b + 1);
}

}  // namespace kelvaro::game
