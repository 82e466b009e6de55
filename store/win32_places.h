#pragma once

// Which key of the registry stands for a key of the store: the predefined roots or a
// private store's, and for HKEY_LOCAL_MACHINE the machine's key or the user's.

#include <cstdint>
#include <map>
#include <string>

#include "store/win32_access.h"

namespace kelvaro::store::detail {

// Where the values of one key are read and where they are written. They differ only for a
// HKEY_LOCAL_MACHINE key this user may read but not write, while the user has no key of
// that name: the machine's values are shown, and the first scope that writes copies them
// to the user's key along with its own, which is used from then on.
struct Placement {
  HKEY read = nullptr;
  HKEY write = nullptr;
  bool copyOnFirstWrite = false;
};

class KeyPlaces {
 public:
  // `privateBase` as Win32Keys takes it.
  KeyPlaces(std::wstring privateBase, Findings& findings);
  ~KeyPlaces();
  KeyPlaces(const KeyPlaces&) = delete;
  KeyPlaces& operator=(const KeyPlaces&) = delete;

  // How keys are created: a private store's keys are volatile, so that they last while
  // the system runs and no test leaves anything behind in the registry for good.
  DWORD createOptions() const { return createOptions_; }

  // `foldedPath` is `keyPath` with its case folded. Null handles: the root is unknown or
  // cannot be opened.
  Placement Place(std::uint32_t root, const std::wstring& keyPath, const std::wstring& foldedPath);
  // The scope's writes to a key that was to be copied on first write have landed in the
  // user's key: it is read from there on.
  void Copied(const std::wstring& foldedPath);

 private:
  HKEY Root(std::uint32_t root);
  Placement PlaceMachineKey(HKEY machine, const std::wstring& keyPath);

  std::wstring privateBase_;
  Findings& findings_;
  DWORD createOptions_;
  std::map<std::uint32_t, HKEY> privateRoots_;       // opened on first use
  std::map<std::wstring, Placement> machinePlaces_;  // HKEY_LOCAL_MACHINE keys, by folded path
};

}  // namespace kelvaro::store::detail
