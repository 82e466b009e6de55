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

}  // namespace kelvaro::store::detail
