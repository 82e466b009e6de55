#include "platform/win32/text.h"

#include "text/utf8.h"

namespace kelvaro::win32 {

std::wstring Wide(std::string_view utf8) { return text::Utf16As<wchar_t>(utf8); }

std::string Utf8(std::wstring_view wide) { return text::Utf8From(wide); }

std::wstring Lines(std::string_view utf8) {
  const std::wstring in = Wide(utf8);
  std::wstring out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'\r') {
      out += L"\r\n";
      if (i + 1 < in.size() && in[i + 1] == L'\n') ++i;
    } else if (in[i] == L'\n') {
      out += L"\r\n";
    } else {
      out += in[i];
    }
  }
  return out;
}

}  // namespace kelvaro::win32
