#pragma once
// The Windows registry seen past the store, for the registry backend's tests. Free of
// <windows.h>, so a test may include it beside store/registry.h. Key names are full,
// beginning with the root's name ("HKEY_CURRENT_USER\\Software\\..."), in the 64-bit view.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro::store::testing {

struct RawValue {
  unsigned long type;
  std::string bytes;  // as the registry holds them: REG_SZ in UTF-16LE
};

std::optional<RawValue> ReadRawValue(std::string_view key, std::string_view name);
bool WriteRawValue(std::string_view key, std::string_view name, unsigned long type, std::string_view bytes);
bool KeyExists(std::string_view key);
// Creates the key and leaves everyone only reading it (and changing its permissions or
// deleting it, for the clean-up): a standard user's HKEY_LOCAL_MACHINE.
bool MakeReadOnly(std::string_view key);
// Creates the key and leaves it to no one, but for the clean-up.
bool MakeUnreadable(std::string_view key);
void DeleteKeyTree(std::string_view key);

// Where a Registry made with `store` keeps its keys (the root's name follows).
std::string PrivateStoreKey(const std::filesystem::path& store);

// Text as UTF-16LE bytes, as the registry keeps REG_SZ.
std::string Utf16Bytes(std::u16string_view text);

}  // namespace kelvaro::store::testing
