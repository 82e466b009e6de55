#include "store/sqlite_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string_view>
#include <system_error>

namespace kelvaro::store::detail {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Key paths and value names match without regard to case, as the registry's do.
// NOCASE folds ASCII letters only; every key and value name the programs use is ASCII,
// so that is all the matching they need.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS reg_value("
    "key TEXT NOT NULL COLLATE NOCASE, "
    "name TEXT NOT NULL COLLATE NOCASE, "
    "type INTEGER NOT NULL, "
    "data BLOB, "
    "PRIMARY KEY (key, name))";

struct Column {
  std::string_view name, type, collation;
  bool notNull;
  int primaryKeyRank;  // position in the primary key, 0 when not part of it
};
constexpr Column kColumns[] = {
    {"key", "TEXT", "NOCASE", true, 1},
    {"name", "TEXT", "NOCASE", true, 2},
    {"type", "INTEGER", "BINARY", true, 0},
    {"data", "BLOB", "BINARY", false, 0},
};

enum class Shape { Good, NoTable, Invalid, Unreadable };
struct Examination {
  Shape shape;
  std::string reason;
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

Examination Failure(sqlite3* db, int rc) {
  bool notAStore = Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT;
  return {notAStore ? Shape::Invalid : Shape::Unreadable, DescribeError(db)};
}

std::error_code CreateFolders(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || fs::is_directory(folder, ec)) return {};
  if (folder.has_relative_path() && folder.parent_path() != folder) {
    if (auto parent = CreateFolders(folder.parent_path())) return parent;
  }
  if (::mkdir(folder.c_str(), 0700) == 0) return {};
  const int err = errno;
  if (err != EEXIST) return {err, std::generic_category()};
  if (fs::is_directory(folder, ec)) return {};  // made by a neighbour meanwhile
  return {ENOTDIR, std::generic_category()};
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Making a new file ourselves keeps it private to the player and, when that fails, gives
// the system's own reason, which SQLite's read-only fallback would otherwise replace.
// Journals left beside a path without a file belong to a store that was deleted or moved
// away; SQLite would replay them into the new file, so they go.
std::error_code CreateFileIfMissing(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return {};
    return {errno, std::generic_category()};
  }
  ::close(fd);
  for (const char* suffix : kCompanions) {
    fs::path stale = file;
    stale += suffix;
    std::error_code ignored;
    fs::remove(stale, ignored);
  }
  return {};
}

bool ColumnMatches(sqlite3* db, const Statement& row, const Column& want) {
  std::string_view name = row.ColumnBytes(0);
  if (!SameIgnoringCase(name, want.name) || !SameIgnoringCase(row.ColumnBytes(1), want.type) ||
      (row.ColumnInt(2) != 0) != want.notNull || row.ColumnInt(3) != want.primaryKeyRank) {
    return false;
  }
  const char* collation = nullptr;
  std::string column(name);
  if (sqlite3_table_column_metadata(db, "main", "reg_value", column.c_str(), nullptr, &collation, nullptr, nullptr,
                                    nullptr) != SQLITE_OK) {
    return false;
  }
  return collation != nullptr && SameIgnoringCase(collation, want.collation);
}

Examination Examine(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check(1)");
  if (!check.Prepared()) return Failure(db, sqlite3_errcode(db));
  if (int rc = check.Step(); rc != SQLITE_ROW) return Failure(db, rc);
  if (std::string_view verdict = check.ColumnBytes(0); verdict != "ok") {
    return {Shape::Invalid, "damaged: " + std::string(verdict)};
  }
  check.Reset();

  Statement columns(db,
                    "SELECT name, type, \"notnull\", pk FROM pragma_table_info('reg_value') "
                    "ORDER BY cid");
  if (!columns.Prepared()) return Failure(db, sqlite3_errcode(db));
  std::size_t seen = 0;
  int rc = SQLITE_ROW;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    if (seen >= std::size(kColumns) || !ColumnMatches(db, columns, kColumns[seen])) {
      return {Shape::Invalid, "its reg_value table has another shape"};
    }
    ++seen;
  }
  if (rc != SQLITE_DONE) return Failure(db, rc);
  if (seen == 0) return {Shape::NoTable, {}};
  if (seen != std::size(kColumns)) return {Shape::Invalid, "its reg_value table has another shape"};
  return {Shape::Good, {}};
}

fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = file;
  base += ".corrupt-";
  base += stamp;
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

std::error_code MoveAside(const fs::path& file, fs::path& aside) {
  aside = AsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) return ec;
  // A journal left by the old file would be replayed into the fresh one; it goes along.
  for (const char* suffix : kCompanions) {
    fs::path from = file, to = aside;
    from += suffix;
    to += suffix;
    std::error_code ignored;
    if (fs::exists(from, ignored)) fs::rename(from, to, ignored);
  }
  return {};
}

// WAL lets a reader and a writer work at once and makes a commit one append; NORMAL
// syncing in WAL mode still leaves a crashed write either whole or absent.
std::string SetUp(sqlite3* db, bool createTable) {
  Execute(db, "PRAGMA journal_mode=WAL");
  Execute(db, "PRAGMA synchronous=NORMAL");
  if (createTable && Execute(db, kCreateTable) != SQLITE_DONE) return DescribeError(db);
  return {};
}

}  // namespace

void CloseMovedStore(Database& db) {
  if (db) sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  db.reset();
}

OpenedStore OpenStore(const fs::path& file) {
  OpenedStore out;
  if (std::error_code ec = CreateFolders(file.parent_path())) {
    out.problem = "its folder cannot be created (" + ec.message() + ")";
    return out;
  }
  for (bool firstTry = true;; firstTry = false) {
    if (std::error_code ec = CreateFileIfMissing(file)) {
      out.problem = "it cannot be created (" + ec.message() + ")";
      return out;
    }
    Database db;
    if (OpenDatabase(file, db) != SQLITE_OK) {
      out.problem = DescribeError(db.get());
      return out;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    Examination found = Examine(db.get());
    if (found.shape == Shape::Invalid && firstTry) {
      db.reset();
      out.invalidBecause = found.reason;
      if (std::error_code ec = MoveAside(file, out.movedAsideTo)) {
        out.movedAsideTo.clear();
        out.problem = "it is not a valid store (" + found.reason + ") and cannot be moved aside (" + ec.message() + ")";
        return out;
      }
      continue;
    }
    if (found.shape == Shape::Invalid || found.shape == Shape::Unreadable) {
      out.problem = found.reason;
      return out;
    }
    if (std::string problem = SetUp(db.get(), found.shape == Shape::NoTable); !problem.empty()) {
      out.problem = problem;
      return out;
    }
    out.db = std::move(db);
    return out;
  }
}

}  // namespace kelvaro::store::detail
