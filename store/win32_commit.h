#pragma once

// A scope's writes to one key, landed all together or not at all, also when the program
// is killed at any moment: a record of them in one value first (win32_journal.h), then
// the values, then the record goes; whoever opens the key next finds a record left over.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/win32_access.h"
#include "store/win32_places.h"

namespace kelvaro::store::detail {

// A record left by a program that ended inside its scope: its writes are made again, all
// of them, before anything of the key is read or written; once in a scope for each key.
class Recovery {
 public:
  void Recover(HKEY base, const std::wstring& keyPath, const std::wstring& foldedPath, Findings& findings);
  // A new scope looks again.
  void Forget() { looked_.clear(); }

 private:
  std::set<std::pair<HKEY, std::wstring>> looked_;
};

// One key's writes, the last to each name (`entries`): all of them, or none when one
// fails. True when they all landed.
bool CommitKey(const Placement& place, const std::wstring& keyPath, const std::wstring& foldedPath,
               std::vector<JournalEntry> entries, DWORD createOptions, Recovery& recovery, Findings& findings);

}  // namespace kelvaro::store::detail
