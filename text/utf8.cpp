/*
 * Converts text one code point at a time: Decode reads one from UTF-8, Append writes one back, and
 * the string functions loop over these with surrogate arithmetic for the UTF-16 side. Decode
 * consumes at least one byte per call, so those loops end even on broken input. The joiner does
 * the same pairing for units that arrive separately, and its held high half is the only state kept
 * between calls.
 */
#include "text/utf8.h"

namespace kelvaro::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool High(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool Low(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point at `at`, moving `at` past it; an ill-formed part reads as
// U+FFFD and is passed over whole. The second byte's range depends on the
// lead byte: that is where overlongs, surrogates and code points past
// U+10FFFF are refused.
char32_t Decode(std::string_view s, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  int following = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    following = 1, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    following = 2, code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    following = 3, code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kReplacement;
  }
  for (int taken = 0; taken < following; ++taken) {
    if (at >= s.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(s[at]);
    // The refused byte is not consumed, so it is read again as a lead: E4 41 gives U+FFFD and then
    // "A".
    if (next < (taken == 0 ? low : 0x80) || next > (taken == 0 ? high : 0xBF)) return kReplacement;
    code = code << 6 | (next & 0x3F);
    ++at;
  }
  return code;
}

// Does not check for surrogates itself; Decode returns none, and Utf8 replaces unpaired ones
// before calling.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3F));
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  // Only a starting size, since one bad byte grows into the three bytes of U+FFFD.
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) Append(out, Decode(bytes, at));
  return out;
}

std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = Decode(utf8, at);
    if (c < 0x10000) {
      out += char16_t(c);
    } else {
      // U+1F600 less 0x10000 is 0xF600: the top bits 0x3D give D83D, the low ten 0x200 give DE00.
      out += char16_t(0xD800 + ((c - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t u = utf16[i];
    if (High(u) && i + 1 < utf16.size() && Low(utf16[i + 1])) {
      Append(out, 0x10000 + ((u - 0xD800) << 10) + (char32_t(utf16[++i]) - 0xDC00));
    } else {
      Append(out, High(u) || Low(u) ? kReplacement : u);
    }
  }
  return out;
}

// A second high half replaces the held one and an ordinary unit discards it, so an orphaned half
// vanishes here instead of becoming U+FFFD as in Utf8.
char32_t Utf16Joiner::Take(char16_t unit) {
  if (High(unit)) {
    high_ = unit;
    return 0;
  }
  const char16_t high = high_;
  high_ = 0;
  if (!Low(unit)) return unit;
  if (!high) return 0;
  return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
}

}  // namespace kelvaro::text
