/*
 * Reads, writes, locks and deletes registry keys by direct Windows calls, so that tests can check
 * the store without going through it. A full key name is split into its predefined root and a path
 * in UTF-16, and a key is opened for one call and closed again. Keys whose permissions a test took
 * away go through DeleteKeyTree, which gives the access back before deleting.
 */
#include "tests/store/win32_registry_probe.h"

#include <windows.h>
#include <sddl.h>

#include <utility>
#include <vector>

namespace kelvaro::store::testing {
namespace {

std::wstring Wide(std::string_view text) {
  std::wstring out(text.size(), L'\0');
  // UTF-8 text never has more UTF-16 units than bytes, so text.size() units are enough: the three
  // bytes of a Chinese character make one unit. For empty text the call returns 0 and the result
  // stays empty.
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                              static_cast<int>(out.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Splits "HKEY_CURRENT_USER\\a\\b" into the predefined key and "a\\b".
std::pair<HKEY, std::wstring> Split(std::string_view key) {
  const std::string_view root = key.substr(0, key.find('\\'));
  std::string_view rest = key.size() > root.size() ? key.substr(root.size() + 1) : "";
  // Any other root leaves the null handle, on which the registry calls fail.
  HKEY handle = nullptr;
  if (root == "HKEY_CURRENT_USER") handle = HKEY_CURRENT_USER;
  if (root == "HKEY_LOCAL_MACHINE") handle = HKEY_LOCAL_MACHINE;
  return {handle, Wide(rest)};
}

// Without this flag a 32-bit program would be led to a separate view of
// HKEY_LOCAL_MACHINE\Software.
constexpr REGSAM kView = KEY_WOW64_64KEY;

}  // namespace

std::optional<RawValue> ReadRawValue(std::string_view key, std::string_view name) {
  auto [root, path] = Split(key);
  HKEY k = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE | kView, &k) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD size = 0;
  const std::wstring value = Wide(name);
  std::optional<RawValue> out;
  // The first call asks only for the size, the second fills the buffer. A value that grew in
  // between fails there and reads as nullopt.
  if (RegQueryValueExW(k, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::string bytes(size, '\0');
    if (RegQueryValueExW(k, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) ==
        ERROR_SUCCESS) {
      bytes.resize(size);
      out = RawValue{type, bytes};
    }
  }
  RegCloseKey(k);
  return out;
}

bool WriteRawValue(std::string_view key, std::string_view name, unsigned long type, std::string_view bytes) {
  auto [root, path] = Split(key);
  HKEY k = nullptr;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | kView, nullptr, &k, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The bytes go in as given, so a caller that wants a terminator has to pass it.
  LONG rc = RegSetValueExW(k, Wide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                           static_cast<DWORD>(bytes.size()));
  RegCloseKey(k);
  return rc == ERROR_SUCCESS;
}

// Gives false as well for a key that is there but may not be queried.
bool KeyExists(std::string_view key) {
  auto [root, path] = Split(key);
  HKEY k = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE | kView, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

namespace {

bool SetKeySecurity(std::string_view key, const wchar_t* sddl) {
  auto [root, path] = Split(key);
  HKEY k = nullptr;
  // Creates the key when it is missing. A key already locked by this function refuses
  // KEY_ALL_ACCESS, so locking it a second time gives false.
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | kView, nullptr, &k, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  PSECURITY_DESCRIPTOR sd = nullptr;
  bool ok = ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr) &&
            RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd) == ERROR_SUCCESS;
  LocalFree(sd);
  RegCloseKey(k);
  return ok;
}

}  // namespace

// Everyone: read, change permissions, delete; nothing else, so no values or subkeys.
bool MakeReadOnly(std::string_view key) { return SetKeySecurity(key, L"D:P(A;;KRWDSD;;;WD)"); }

// Everyone: change permissions and delete, for the clean-up; not even reading.
bool MakeUnreadable(std::string_view key) { return SetKeySecurity(key, L"D:P(A;;WDSD;;;WD)"); }

// Both locking functions leave WRITE_DAC to everyone, so the first open works on a locked key too.
// Without the access given back, the contents of an unreadable key could not be listed for
// deletion.
void DeleteKeyTree(std::string_view key) {
  auto [root, path] = Split(key);
  HKEY k = nullptr;
  // Give the key back its ordinary permissions first, in case a test took them away.
  if (RegOpenKeyExW(root, path.c_str(), 0, WRITE_DAC | kView, &k) == ERROR_SUCCESS) {
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;KA;;;WD)", SDDL_REVISION_1, &sd, nullptr)) {
      RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd);
      LocalFree(sd);
    }
    RegCloseKey(k);
  }
  RegDeleteTreeW(root, path.c_str());
  RegDeleteKeyExW(root, path.c_str(), kView, 0);
}

std::string PrivateStoreKey(const std::filesystem::path& store) {
  std::string name = store.string();
  // A backslash would start a subkey, so a\b.sqlite3 becomes the single key name a/b.sqlite3.
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return "HKEY_CURRENT_USER\\Software\\Kelvaro\\Stores\\" + name;
}

std::string Utf16Bytes(std::u16string_view text) {
  std::string out;
  // The low byte goes first: U+6C99 gives 99, then 6C. No terminator is added.
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

}  // namespace kelvaro::store::testing
