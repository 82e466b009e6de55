// The SQLite file: a folder where the file should be, and triggers that refuse every
// write (root cannot be kept from writing a file any other way).
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "tests/reliability/unwritable_store.h"

namespace kelvaro::testing {

namespace {

void Run(const std::filesystem::path& store, const char* sql) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open(store.c_str(), &db);
  char* error = nullptr;
  const int rc = opened == SQLITE_OK ? sqlite3_exec(db, sql, nullptr, nullptr, &error) : opened;
  const std::string why = error != nullptr ? error : sqlite3_errmsg(db);
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(store.string() + ": " + why);
}

}  // namespace

void MakeNoStore(const std::filesystem::path& store) { std::filesystem::create_directories(store); }

void RefuseWrites(const std::filesystem::path& store) {
  Run(store,
      "CREATE TRIGGER refuse_insert BEFORE INSERT ON reg_value BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON reg_value BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
}

void AllowWrites(const std::filesystem::path&) {}

}  // namespace kelvaro::testing
