#pragma once

// Getting a usable store file: its folders created, a file that is not a store moved
// aside (never deleted) and replaced by a fresh one, the table in place.

#include <filesystem>
#include <string>

#include "store/sqlite_handle.h"

namespace kelvaro::store::detail {

struct OpenedStore {
  Database db;                         // empty when the store cannot be used at all
  std::string problem;                 // why `db` is empty
  std::filesystem::path movedAsideTo;  // where an invalid file went; empty when none did
  std::string invalidBecause;          // what was wrong with that file
};

OpenedStore OpenStore(const std::filesystem::path& file);

// Closes a store whose path no longer names its file (deleted, moved or replaced). Its
// journal still carries the path's name, so it is first emptied into the file it belongs
// to: a moved store keeps every value, and the next store at the path cannot be given
// the old one's pages.
void CloseMovedStore(Database& db);

}  // namespace kelvaro::store::detail
