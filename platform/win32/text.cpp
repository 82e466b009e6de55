/*
 * Converts between UTF-8 and UTF-16, unifies line ends and splits measured text into lines.
 */
#include "platform/win32/text.h"

#include "text/utf8.h"

namespace kelvaro::win32 {

namespace {

// Chinese text may break between any two characters, Latin text at blanks.
bool Ideographic(wchar_t c) { return c >= 0x2E80 && !(c >= 0xD800 && c <= 0xDFFF); }

}  // namespace

std::wstring Wide(std::string_view utf8) { return text::Utf16As<wchar_t>(utf8); }

std::string Utf8(std::wstring_view wide) { return text::Utf8From(wide); }

std::wstring Lines(std::string_view utf8) {
  const std::wstring in = Wide(utf8);
  std::wstring out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'\r') {
      out += L"\r\n";
      // A pair counts as one break, so its line feed is skipped.
      if (i + 1 < in.size() && in[i + 1] == L'\n') ++i;
    } else if (in[i] == L'\n') {
      out += L"\r\n";
    } else {
      out += in[i];
    }
  }
  return out;
}

// `advance` needs an entry for each UTF-16 unit. With 10 pixels each and a maximum of 40, "ab cd"
// overflows at the d and goes back to the blank: [0, 3) and [3, 5).
std::vector<LineSpan> BreakLines(std::wstring_view text, const std::vector<int>& advance, int maxWidth) {
  std::vector<LineSpan> spans;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = begin, lastBreak = 0;
    int width = 0;
    while (end < text.size()) {
      if (text[end] == L'\n') break;
      // `end > begin` lets a character wider than the line stand alone; without it the loop would
      // never advance.
      if (maxWidth > 0 && width + advance[end] > maxWidth && end > begin) {
        if (lastBreak > begin) end = lastBreak;
        break;
      }
      width += advance[end];
      ++end;
      if (end < text.size() && (text[end - 1] == L' ' || Ideographic(text[end - 1]) || Ideographic(text[end])))
        lastBreak = end;
    }
    spans.push_back({begin, end});
    begin = end;
    // A final line feed adds no empty line.
    if (begin < text.size() && text[begin] == L'\n') ++begin;
  }
  return spans;
}

}  // namespace kelvaro::win32
