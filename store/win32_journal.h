#pragma once

// The record of a scope's writes that the registry backend stores, in one value of its
// own, before it writes any of them: a program ended in the middle leaves the record
// behind, and the next one to open the key writes the values again. One RegSetValueExW
// is all or nothing, so a record is either whole or absent. Free of <windows.h>.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::store::detail {

// The value the record lives in, beside the programs' own; no other program reads it.
inline constexpr wchar_t kJournalValue[] = L"Kelvaro unfinished write";

struct JournalEntry {
  std::wstring name;   // the value's name, as the scope spelled it
  std::uint32_t type;  // REG_SZ, REG_BINARY...
  std::string data;    // the bytes as the registry holds them (REG_SZ: UTF-16LE, terminated)
};

std::string EncodeJournal(const std::vector<JournalEntry>& entries);
// Nothing for bytes that are not a whole record of this kind (damaged, or put there by hand).
std::optional<std::vector<JournalEntry>> DecodeJournal(std::string_view bytes);

}  // namespace kelvaro::store::detail
