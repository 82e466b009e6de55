#pragma once
// How the game writes numbers into captions and reads them back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::game {

// "29", "-3"
std::string PlainDecimal(int n);
// " 29", "-3": a blank stands where a minus sign would.
std::string SpacedDecimal(int n);
// The number a text begins with (blanks first are skipped; sign, digits,
// fraction and exponent), or 0 when it begins with none.
double LeadingNumber(std::string_view text);
// A stored score: its leading number rounded half to even and held to the
// 16-bit range (hand-edited stores can hold anything).
std::int16_t ScoreFromText(const std::optional<std::string>& text);
// Leading and trailing blanks removed; nothing reads as "".
std::string Trimmed(const std::optional<std::string>& text);

}  // namespace kelvaro::game
