#include "store/sqlite_handle.h"

#include <cstring>
#include <utility>

namespace kelvaro::store::detail {

namespace {
// The busy timeout bounds one wait; a neighbour that keeps the lock longer than all
// the attempts together is treated as a failure so that the game never hangs.
constexpr int kBusyAttempts = 4;
}  // namespace

int OpenDatabase(const std::filesystem::path& file, Database& db) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db.reset(raw);
  return rc;
}

bool HasMoved(sqlite3* db) {
  int moved = 0;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
  return moved != 0;
}

std::string DescribeError(sqlite3* db) {
  if (db == nullptr) return "out of memory";
  std::string text = sqlite3_errmsg(db);
  if (int err = sqlite3_system_errno(db); err != 0) {
    text += " (";
    text += std::strerror(err);
    text += ")";
  }
  return text;
}

Statement::Statement(sqlite3* db, std::string_view sql) {
  // Preparing reads the schema, which a neighbour's write can hold up like any read.
  for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
    int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc == SQLITE_OK) return;
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    if (Primary(rc) != SQLITE_BUSY && Primary(rc) != SQLITE_LOCKED) return;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

void Statement::BindText(int index, std::string_view text) {
  sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::BindBlob(int index, std::string_view bytes) {
  // A null pointer would store NULL instead of an empty value.
  sqlite3_bind_blob(stmt_, index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void Statement::BindInt(int index, int value) { sqlite3_bind_int(stmt_, index, value); }

int Statement::Step() {
  int rc = SQLITE_MISUSE;
  for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
    rc = sqlite3_step(stmt_);
    if (Primary(rc) != SQLITE_BUSY && Primary(rc) != SQLITE_LOCKED) break;
    sqlite3_reset(stmt_);  // keeps the bindings; the next try starts from a fresh snapshot
  }
  return rc;
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnInt(int column) const { return sqlite3_column_int(stmt_, column); }

std::string_view Statement::ColumnBytes(int column) const {
  const void* bytes = sqlite3_column_blob(stmt_, column);
  int size = sqlite3_column_bytes(stmt_, column);
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), static_cast<std::size_t>(size)};
}

bool Statement::ColumnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int Execute(sqlite3* db, std::string_view sql) {
  Statement stmt(db, sql);
  if (!stmt.Prepared()) return sqlite3_errcode(db);
  int rc = stmt.Step();
  return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

}  // namespace kelvaro::store::detail
