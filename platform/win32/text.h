#pragma once
// The game speaks UTF-8, Windows UTF-16; text/utf8.h converts between them.
#include <string>
#include <string_view>

namespace kelvaro::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// The game breaks texts with carriage returns, alone or before a line feed;
// Windows controls want both.
std::wstring Lines(std::string_view utf8);

}  // namespace kelvaro::win32
