#include "store/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "store/sqlite_file.h"
#include "store/sqlite_handle.h"

namespace kelvaro::store {

namespace fs = std::filesystem;
using detail::Statement;

namespace {

// The stored key is the full path below the root's name: HKEY_LOCAL_MACHINE\Software\mtq\kesu.
std::optional<std::string> FullKey(std::uint32_t root, std::string_view keyPath) {
  const std::string_view rootName = detail::NameOfRoot(root);
  if (rootName.empty()) return std::nullopt;
  std::string key(rootName);
  if (!keyPath.empty()) {
    key += '\\';
    key += keyPath;
  }
  return key;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return {};
}

// One opened store file and the statements prepared on it.
struct OpenFile {
  detail::Database db;
  Statement select, upsert, begin, commit, rollback;
};

// Opens the file at `path`; gives the reason when the store cannot be used. A file that
// was not a store is moved aside and said so here.
std::optional<std::string> Open(const fs::path& path, OpenFile& file) {
  file = OpenFile{};
  detail::OpenedStore opened = detail::OpenStore(path);
  if (!opened.movedAsideTo.empty()) {
    std::fprintf(stderr,
                 "kelvaro: %s was not a settings store (%s); moved it to %s and started a "
                 "fresh store\n",
                 path.c_str(), opened.invalidBecause.c_str(), opened.movedAsideTo.c_str());
  }
  if (!opened.db) return opened.problem;
  sqlite3* db = opened.db.get();
  OpenFile f;
  f.select = Statement(db, "SELECT type, data FROM reg_value WHERE key = ?1 AND name = ?2");
  f.upsert = Statement(db,
                       "INSERT INTO reg_value (key, name, type, data) VALUES (?1, ?2, ?3, ?4) "
                       "ON CONFLICT (key, name) DO UPDATE SET type = excluded.type, "
                       "data = excluded.data");
  // IMMEDIATE takes the write lock at once, while the busy timeout can still wait for
  // it; a deferred transaction that upgrades later fails without waiting.
  f.begin = Statement(db, "BEGIN IMMEDIATE");
  f.commit = Statement(db, "COMMIT");
  f.rollback = Statement(db, "ROLLBACK");
  for (const Statement* stmt : {&f.select, &f.upsert, &f.begin, &f.commit, &f.rollback}) {
    if (!stmt->Prepared()) return detail::DescribeError(db);
  }
  f.db = std::move(opened.db);
  file = std::move(f);
  return std::nullopt;
}

}  // namespace

struct Registry::State {
  OpenFile file;
  int transactionDepth = 0;
  bool transactionOpen = false;
  bool reported = false;

  // The player may delete, move or replace the file while a program runs ("delete the
  // file to start afresh"); a write to the file still held open would be lost with it.
  // So outside a transaction every read and write first makes sure that the path still
  // names the open file, and otherwise opens what is there now, or a fresh store where
  // nothing is. False when no store can be used.
  bool Refresh(Registry& owner) {
    if (transactionDepth > 0 || (file.db && !detail::HasMoved(file.db.get()))) {
      return file.db != nullptr;
    }
    if (file.db) {
      OpenFile moved = std::move(file);
      for (Statement* stmt : {&moved.select, &moved.upsert, &moved.begin, &moved.commit, &moved.rollback}) {
        *stmt = Statement();  // a checkpoint waits for no statement of ours
      }
      detail::CloseMovedStore(moved.db);
    }
    if (std::optional<std::string> problem = Open(owner.path_, file)) {
      owner.ReportOnce("cannot be opened", *problem);
      return false;
    }
    return true;
  }
};

Registry::Registry(fs::path file) : path_(std::move(file)), state_(std::make_unique<State>()) {
  if (std::optional<std::string> problem = Open(path_, state_->file)) {
    ReportOnce("cannot be opened", *problem);
  }
}

Registry::~Registry() = default;

fs::path Registry::DefaultPath() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = HomeFolder() / ".local" / "share";
  }
  return base / "kelvaro" / "registry.sqlite3";
}

std::optional<std::string> Registry::ReadRegString(std::uint32_t root, std::string_view keyPath,
                                                   std::string_view name) {
  std::optional<std::string> key = FullKey(root, keyPath);
  if (!key || !state_->Refresh(*this)) return std::nullopt;
  Statement& query = state_->file.select;
  query.BindText(1, *key);
  query.BindText(2, name);
  std::optional<std::string> text;
  int rc = query.Step();
  if (rc == SQLITE_ROW && query.ColumnInt(0) == REG_SZ) {
    std::string_view bytes = query.ColumnBytes(1);
    text.emplace(bytes.substr(0, bytes.find('\0')));
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    ReportOnce("cannot be read", detail::DescribeError(state_->file.db.get()));
  }
  query.Reset();  // ends the read, so that later reads see the other program's writes
  return text;
}

void Registry::Write(std::uint32_t root, std::string_view keyPath, std::string_view name, int type,
                     std::string_view bytes) {
  std::optional<std::string> key = FullKey(root, keyPath);
  if (!key || !state_->Refresh(*this)) return;
  Statement& insert = state_->file.upsert;
  insert.BindText(1, *key);
  insert.BindText(2, name);
  insert.BindInt(3, type);
  insert.BindBlob(4, bytes);
  int rc = insert.Step();
  insert.Reset();
  if (rc != SQLITE_DONE) ReportOnce("cannot be written", detail::DescribeError(state_->file.db.get()));
}

void Registry::BeginTransaction() {
  State& s = *state_;
  if (s.transactionDepth > 0 || !s.Refresh(*this)) {
    ++s.transactionDepth;
    return;
  }
  ++s.transactionDepth;
  OpenFile& f = s.file;
  int rc = f.begin.Step();
  f.begin.Reset();
  s.transactionOpen = rc == SQLITE_DONE;
  // Without the transaction the writes still go in, one by one.
  if (!s.transactionOpen) ReportOnce("cannot be written", detail::DescribeError(f.db.get()));
}

bool Registry::EndTransaction(bool abandon) {
  State& s = *state_;
  if (--s.transactionDepth > 0 || !s.transactionOpen) return true;
  s.transactionOpen = false;
  OpenFile& f = s.file;
  Statement& end = abandon ? f.rollback : f.commit;
  int rc = end.Step();  // a busy COMMIT leaves the transaction open, so trying again is safe
  end.Reset();
  if (rc == SQLITE_DONE) return !abandon;
  ReportOnce("cannot be written", detail::DescribeError(f.db.get()));
  if (sqlite3_get_autocommit(f.db.get()) == 0) {
    f.rollback.Step();
    f.rollback.Reset();
  }
  return false;
}

void Registry::ReportOnce(std::string_view what, std::string_view why) {
  if (std::exchange(state_->reported, true)) return;
  Report("settings store " + path_.string() + " " + std::string(what) + ": " + std::string(why) +
         "; settings will not be kept");
}

}  // namespace kelvaro::store
