#pragma once
// The game speaks UTF-8, Windows UTF-16; text/utf8.h converts between them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// The game breaks texts with carriage returns, alone or before a line feed;
// Windows controls want both.
std::wstring Lines(std::string_view utf8);

// One line of a text: [begin, end), the line feed that ends it left out.
struct LineSpan {
  std::size_t begin, end;
  bool operator==(const LineSpan&) const = default;
};
// The lines of `text` whose characters are `advance[i]` pixels wide, as the painted
// texts break: at line feeds, and where a line would grow past `maxWidth` (0: never)
// greedily after its last blank or beside its last Chinese character; a word longer than
// the line is cut where it overflows.
std::vector<LineSpan> BreakLines(std::wstring_view text, const std::vector<int>& advance, int maxWidth);

}  // namespace kelvaro::win32
