#pragma once

// Owners of SQLite handles. Failures come back as SQLite result codes; what a failure
// means for the game is decided by the registry, not here.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kelvaro::store::detail {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// Opens (creating when missing) the file for reading and writing. On failure `db` may
// still hold a handle that only serves to describe the error.
int OpenDatabase(const std::filesystem::path& file, Database& db);

// True when the path `db` was opened by no longer names its file: the file was deleted,
// moved away or replaced by another one.
bool HasMoved(sqlite3* db);

// SQLite's message for the last failure on `db`, with the operating system's reason
// when there is one ("unable to open database file (Permission denied)").
std::string DescribeError(sqlite3* db);

// The primary result code: extended codes such as SQLITE_BUSY_SNAPSHOT count as BUSY.
inline int Primary(int rc) { return rc & 0xff; }

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return stmt_ != nullptr; }
  void BindText(int index, std::string_view text);
  void BindBlob(int index, std::string_view bytes);
  void BindInt(int index, int value);

  // Steps to the first row (SQLITE_ROW) or to the end (SQLITE_DONE). A database held
  // by another process is waited for by the busy timeout; when that runs out the step
  // is tried again a few times, so a write is not lost to a busy neighbour.
  int Step();
  // Makes the statement ready for new bindings and releases its read snapshot.
  void Reset();

  int ColumnInt(int column) const;
  std::string_view ColumnBytes(int column) const;
  bool ColumnIsNull(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement with no parameters to its first row or its end; returns the code.
int Execute(sqlite3* db, std::string_view sql);

}  // namespace kelvaro::store::detail
