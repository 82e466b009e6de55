/*
 * Turns a root and key path of the store into the open handles to read from and write to. Place
 * gets the base handle from Root, and for HKEY_LOCAL_MACHINE lets PlaceMachineKey try the
 * machine's key and choose between it and the user's. That choice is kept by folded path, so the
 * probe and its notes run once for a key, and the answer stands until Copied changes it.
 */
#include "store/win32_places.h"

#include <utility>

#include "store/roots.h"
#include "store/win32_keys.h"

namespace kelvaro::store::detail {

namespace {

// The predefined handles are these very numbers, sign-extended to a pointer.
HKEY PredefinedKey(std::uint32_t root) {
  // The step through LONG makes the number negative before it is widened: 0x80000002 becomes
  // 0xFFFFFFFF80000002 in a 64-bit handle, where a direct cast would give 0x0000000080000002.
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

}  // namespace

KeyPlaces::KeyPlaces(std::wstring privateBase, Findings& findings)
    : privateBase_(std::move(privateBase)), findings_(findings),
      createOptions_(privateBase_.empty() ? REG_OPTION_NON_VOLATILE : REG_OPTION_VOLATILE) {}

KeyPlaces::~KeyPlaces() {
  // Only keys that Root opened for a private store are in this map; predefined roots never enter
  // it. Placements handed out earlier hold these same handles, so they end here too.
  for (auto& [root, key] : privateRoots_) RegCloseKey(key);
}

// The key that stands for `root`: the predefined one, or the private store's.
HKEY KeyPlaces::Root(std::uint32_t root) {
  const std::string_view name = NameOfRoot(root);
  if (name.empty()) return nullptr;
  if (privateBase_.empty()) return PredefinedKey(root);
  if (auto it = privateRoots_.find(root); it != privateRoots_.end()) return it->second;
  HKEY key = nullptr;
  const std::wstring path = privateBase_ + L"\\" + WideFromUtf8(name);
  LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, createOptions_, KEY_ALL_ACCESS | kView,
                            nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) {
    findings_.Problem("HKEY_CURRENT_USER\\" + Utf8FromWide(path) + ": " + Describe(rc));
    return nullptr;
  }
  privateRoots_.emplace(root, key);
  return key;
}

Placement KeyPlaces::Place(std::uint32_t root, const std::wstring& keyPath, const std::wstring& foldedPath) {
  HKEY base = Root(root);
  if (root != kLocalMachine || base == nullptr) return {base, base, false};
  if (auto known = machinePlaces_.find(foldedPath); known != machinePlaces_.end()) return known->second;
  return machinePlaces_.emplace(foldedPath, PlaceMachineKey(base, keyPath)).first->second;
}

void KeyPlaces::Copied(const std::wstring& foldedPath) {
  // Place must have seen this path first: for an unknown one, operator[] would add a placement
  // with null handles.
  Placement& known = machinePlaces_[foldedPath];
  known.read = known.write;
  known.copyOnFirstWrite = false;
}

// The machine's key where it may be written; otherwise the user's, as the table in
// README.md says, and one line on standard error whenever the other key holds values that
// are not shown, so no ranking is hidden without a word.
Placement KeyPlaces::PlaceMachineKey(HKEY machine, const std::wstring& keyPath) {
  const std::string key = Utf8FromWide(keyPath);
  const std::string machineKey = std::string(NameOfRoot(kLocalMachine)) + "\\" + key;
  const std::string userKey = std::string(NameOfRoot(kCurrentUser)) + "\\" + key;
  HKEY user = Root(kCurrentUser);
  const bool userHasKey = user != nullptr && KeyExists(user, keyPath);
  Key probe;
  // Creating the key with write access is the test itself, so a missing key exists afterwards even
  // if the scope only reads.
  LONG rc = RegCreateKeyExW(machine, keyPath.c_str(), 0, nullptr, createOptions_,
                            KEY_QUERY_VALUE | KEY_SET_VALUE | kView, nullptr, &probe.handle, nullptr);
  if (rc == ERROR_SUCCESS || user == nullptr) {
    if (userHasKey) {
      findings_.Note("place", userKey + " holds values too (kept while " + machineKey +
                                  " could not be written); they are left as they are, and " + machineKey + " is used");
    }
    return {machine, machine, false};
  }
  // Only a refusal for lack of rights leads to the user's key; on other errors the machine's stays
  // chosen.
  if (rc != ERROR_ACCESS_DENIED) {
    findings_.Problem("cannot be written: " + Describe(rc));
    return {machine, machine, false};
  }
  const bool machineReadable = KeyExists(machine, keyPath);
  const std::string why = machineKey + " cannot be written (" + Describe(rc) + ")";
  // The user's key wins even when the machine's is readable, since it may hold changes saved
  // earlier.
  if (userHasKey) {
    findings_.Note("place", why + "; using the values under " + userKey +
                                (machineReadable ? ", and leaving the ones under " + machineKey + " as they are" : ""));
    return {user, user, false};
  }
  if (machineReadable) {
    findings_.Note("place",
                   why + "; its values are shown, and kept with every change under " + userKey + " from now on");
    // Reads and writes part here until Copied turns this into {user, user, false}.
    return {machine, user, true};
  }
  findings_.Note("place", why + "; keeping the values under " + userKey + " instead");
  return {user, user, false};
}

}  // namespace kelvaro::store::detail
