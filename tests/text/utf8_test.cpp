// One conversion for the game, the store and the Windows host: whatever the
// bytes, the same repaired text on every system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"

namespace kelvaro::text {
namespace {

// One replacement stands for the longest start of a character that could still have been
// completed: F0 9F 98 at the end gives one. E0 80 AF gives three, since 80 cannot follow E0 and
// the bytes left over are strays.
TEST(Utf8, ill_formed_parts_become_one_replacement_each_in_utf8_and_in_utf16) {
  struct Case {
    const char* what;
    // Strings with a length rather than char pointers, so that the last case can carry its NUL and
    // have all 3 units compared.
    std::string bytes;
    std::string valid;
    std::u16string utf16;
  } cases[] = {
      {"ASCII", "abc", "abc", u"abc"},
      {"Chinese", "李白", "李白", u"李白"},
      {"beyond 16 bits", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80", u"a\U0001F600"},
      {"U+FFFD itself", "\xEF\xBF\xBD", "\xEF\xBF\xBD", u"\uFFFD"},
      {"Latin-1 bytes", "Jos\xE9", "Jos\uFFFD", u"Jos\uFFFD"},
      {"stray continuation bytes", "a\x80\x80", "a\uFFFD\uFFFD", u"a\uFFFD\uFFFD"},
      {"truncated at the end", "ok\xF0\x9F\x98", "ok\uFFFD", u"ok\uFFFD"},
      {"truncated before a blank", "\xE4\xB8 x", "\uFFFD x", u"\uFFFD x"},
      {"overlong slash", "\xC0\xAF", "\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes F5 to FF", "\xF5\xFF", "\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
      {"a NUL inside", std::string("a\0b", 3), std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.bytes), c.valid) << c.what;
    EXPECT_EQ(Utf16(c.bytes), c.utf16) << c.what;
    // The replacements are ordinary U+FFFD units by now, so the way back must give the same
    // repaired text.
    EXPECT_EQ(Utf8(Utf16(c.bytes)), c.valid) << c.what << ": back from UTF-16";
  }
}

// The halves are given as numbers because a literal may not name a surrogate. Only the unpaired
// half is replaced; the letter next to it stays.
TEST(Utf8, unpaired_surrogates_of_utf16_become_replacements) {
  EXPECT_EQ(Utf8(std::u16string{0xD83D, u'a'}), "\uFFFDa");
  EXPECT_EQ(Utf8(std::u16string{u'a', 0xDE00}), "a\uFFFD");
  EXPECT_EQ(Utf8(std::u16string{0xD83D}), "\uFFFD");
  EXPECT_EQ(Utf8(std::u16string{0xDE00, 0xD83D}), "\uFFFD\uFFFD") << "halves in the wrong order";
  EXPECT_EQ(Utf16As<char16_t>("中"), u"中");
}

// Units go in one at a time, and a 0 from Take means that no code point is whole yet: D83D gives
// 0, then DE00 gives 1F600. Unlike Utf8, the joiner drops unpaired halves without a replacement.
TEST(Utf8, typed_units_join_into_code_points) {
  struct Case {
    std::vector<char16_t> units;
    std::vector<char32_t> codes;
  } cases[] = {
      {{u'a'}, {U'a'}},
      {{0x4E2D}, {0x4E2D}},
      {{0xD83D, 0xDE00}, {0x1F600}},
      {{0xDE00}, {}},                         // the second half alone is nothing
      {{0xD83D, u'a'}, {U'a'}},               // a first half without its second is dropped
      {{0xD83D, 0xD83D, 0xDE00}, {0x1F600}},  // the later first half counts
  };
  for (const Case& c : cases) {
    // New for each case, since a joiner holds a first half between calls.
    Utf16Joiner joiner;
    std::vector<char32_t> codes;
    for (char16_t u : c.units)
      if (const char32_t code = joiner.Take(u)) codes.push_back(code);
    EXPECT_EQ(codes, c.codes) << "first unit " << int(c.units.front());
  }
}

}  // namespace
}  // namespace kelvaro::text
