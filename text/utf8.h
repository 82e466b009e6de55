#pragma once
// Text crosses into the program from places that promise nothing: a store any
// program (or a hand with sqlite3) can write, and systems that speak UTF-16.
// The game, the store and the hosts all convert here, the same way on every
// system: each maximal ill-formed part becomes one U+FFFD, as Unicode
// recommends and as the decoders of the web and of Qt count them. Not the
// Windows conversion functions: what they make of ill-formed input differs
// between Windows and Wine.
#include <string>
#include <string_view>

namespace kelvaro::text {

// `bytes` as valid UTF-8 (stray continuation bytes, truncated, overlong or
// surrogate sequences and code points past U+10FFFF repaired). Valid text
// comes back unchanged.
std::string ValidUtf8(std::string_view bytes);

// UTF-8 to UTF-16, ill-formed parts repaired as ValidUtf8 repairs them.
std::u16string Utf16(std::string_view utf8);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8(std::u16string_view utf16);

// The same in another 16-bit code unit type (Windows' wchar_t).
template <typename Unit>
std::basic_string<Unit> Utf16As(std::string_view utf8) {
  static_assert(sizeof(Unit) == sizeof(char16_t));
  const std::u16string units = Utf16(utf8);
  return std::basic_string<Unit>(units.begin(), units.end());
}
template <typename Unit>
std::string Utf8From(std::basic_string_view<Unit> utf16) {
  static_assert(sizeof(Unit) == sizeof(char16_t));
  return Utf8(std::u16string(utf16.begin(), utf16.end()));
}

// Code points from UTF-16 units that arrive one at a time (typed characters):
// a character beyond 16 bits comes as two halves.
class Utf16Joiner {
 public:
  // The code point that `unit` completes, or 0 while half of one is held and
  // for half a character without its other half.
  char32_t Take(char16_t unit);

 private:
  char16_t high_ = 0;
};

}  // namespace kelvaro::text
