// The registry: the ranking's key read-only from the start, or made read-only under the
// running program.
#include <stdexcept>
#include <string>

#include "tests/reliability/unwritable_store.h"
#include "tests/store/win32_registry_probe.h"
// Last: <windows.h> defines names the store's headers use.
#include <windows.h>

namespace kelvaro::testing {

namespace {

std::string RankingKey(const std::filesystem::path& store) {
  return store::testing::PrivateStoreKey(store) + "\\HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu";
}

void Check(bool done, const std::string& key) {
  if (!done) throw std::runtime_error("cannot change the permissions of " + key);
}

}  // namespace

// The ranking's key read-only under both roots, the machine's and the user's it would
// fall back to. Made volatile first, as the store makes its keys: a key that lasts cannot
// be made under the volatile ones that other tests' stores leave for the session.
void MakeNoStore(const std::filesystem::path& store) {
  for (const char* root : {"\\HKEY_LOCAL_MACHINE", "\\HKEY_CURRENT_USER"}) {
    const std::string key = store::testing::PrivateStoreKey(store) + root + "\\Software\\mtq\\kesu";
    const std::string path = key.substr(key.find('\\') + 1);  // after the root, in ASCII
    HKEY made = nullptr;
    Check(RegCreateKeyExW(HKEY_CURRENT_USER, std::wstring(path.begin(), path.end()).c_str(), 0, nullptr,
                          REG_OPTION_VOLATILE, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &made,
                          nullptr) == ERROR_SUCCESS,
          key);
    RegCloseKey(made);
    Check(store::testing::MakeReadOnly(key), key);
  }
}

void RefuseWrites(const std::filesystem::path& store) {
  const std::string key = RankingKey(store);
  Check(store::testing::MakeReadOnly(key), key);
}

void AllowWrites(const std::filesystem::path& store) {
  store::testing::DeleteKeyTree(store::testing::PrivateStoreKey(store));
}

}  // namespace kelvaro::testing
