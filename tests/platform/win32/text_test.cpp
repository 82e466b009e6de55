// Where the painted texts of the Win32 host break into lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/text.h"

namespace kelvaro::win32 {
namespace {

struct BreakCase {
  const char* what;
  std::wstring text;
  // Zero switches wrapping off, so only line feeds break the text.
  int maxWidth;  // every character 10 px wide
  // Half-open index ranges into text: {0, 2} and {3, 5} leave out the line feed at index 2.
  std::vector<LineSpan> lines;
};

// In the second case 40 px holds the text up to c, and d would reach 50, so the break goes back to
// just after the blank at index 2, giving {0, 3}.
const BreakCase kBreaks[] = {
    {"a text that fits is one line", L"ab cd", 100, {{0, 5}}},
    {"Latin breaks after its last blank, which stays on the line", L"ab cd", 40, {{0, 3}, {3, 5}}},
    {"a word longer than the line is cut where it overflows", L"abcdef", 25, {{0, 2}, {2, 4}, {4, 6}}},
    {"Chinese breaks between any two characters", L"一二三四五", 35, {{0, 3}, {3, 5}}},
    {"Latin breaks before a Chinese character", L"ab一二", 25, {{0, 2}, {2, 4}}},
    {"and after one", L"一ab", 25, {{0, 1}, {1, 3}}},
    {"a line feed ends a line and belongs to none", L"ab\ncd", 0, {{0, 2}, {3, 5}}},
    {"empty lines stay, a final line feed adds none", L"\n\nab\n", 0, {{0, 0}, {1, 1}, {2, 4}}},
    {"no width: never broken but at line feeds", L"abc def ghi", 0, {{0, 11}}},
    {"a line wider than one character still takes one", L"abc", 5, {{0, 1}, {1, 2}, {2, 3}}},
    {"an empty text has no lines", L"", 50, {}},
};

TEST(Win32Text, lines_break_at_blanks_beside_chinese_and_at_line_feeds) {
  for (const BreakCase& c : kBreaks) {
    SCOPED_TRACE(c.what);
    // One fixed advance for each wchar_t keeps the expected breaks independent of fonts.
    const std::vector<int> advance(c.text.size(), 10);
    const std::vector<LineSpan> lines = BreakLines(c.text, advance, c.maxWidth);
    // A wrong count ends the whole test, later cases included, because the loop indexes both lists
    // with the same i.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].begin, c.lines[i].begin) << "line " << i;
      EXPECT_EQ(lines[i].end, c.lines[i].end) << "line " << i;
    }
  }
}

}  // namespace
}  // namespace kelvaro::win32
