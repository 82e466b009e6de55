/*
 * Wraps registry calls in standard strings and optionals; the codes that QueryValue and SetValue
 * give back can be put into words by Describe.
 */
#include "store/win32_access.h"

#include <algorithm>
#include <cwctype>

#include "store/win32_keys.h"

namespace kelvaro::store::detail {

std::string Describe(LONG code) {
  // Stays null when the system has no words for the code; only the number is then reported.
  wchar_t* text = nullptr;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text != nullptr ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (std::iswspace(message.back()) || message.back() == L'.')) message.pop_back();
  return Utf8FromWide(message) + " (error " + std::to_string(code) + ")";
}

std::wstring Folded(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

bool KeyExists(HKEY base, const std::wstring& path) {
  Key k;
  return RegOpenKeyExW(base, path.c_str(), 0, KEY_QUERY_VALUE | kView, &k.handle) == ERROR_SUCCESS;
}

std::optional<RawValue> QueryValue(HKEY key, const wchar_t* name, bool textOnly, LONG& rc) {
  RawValue value;
  value.data.resize(128);
  for (;;) {
    DWORD bytes = static_cast<DWORD>(value.data.size());
    rc = RegQueryValueExW(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.data.data()), &bytes);
    // The type is set even when the data did not fit; non-text of up to 128 bytes still returns
    // its data.
    if (rc == ERROR_MORE_DATA && textOnly && value.type != REG_SZ) {
      rc = ERROR_SUCCESS;
      value.data.clear();
      return value;
    }
    if (rc == ERROR_MORE_DATA) {
      // A 300-byte value fails first with bytes at 300, then fits a 302-byte buffer and is cut to
      // 300; looping covers a value that grows between calls.
      value.data.resize(bytes + 2);
      continue;
    }
    // The code in rc lets the caller tell an absent value (ERROR_FILE_NOT_FOUND) from a failed
    // read.
    if (rc != ERROR_SUCCESS) return std::nullopt;
    value.data.resize(bytes);
    return value;
  }
}

LONG SetValue(HKEY key, const std::wstring& name, DWORD type, std::string_view data) {
  return RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                        static_cast<DWORD>(data.size()));
}

}  // namespace kelvaro::store::detail
