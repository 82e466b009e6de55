#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvaro::store::testing {

namespace fs = std::filesystem;

inline constexpr std::string_view kKesuKey = "Software\\mtq\\kesu";

// Each test gets its own folder under /tmp, removed with its contents afterwards.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kelvaro-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have locked a folder; open it again so that it can be removed.
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, ec);
    }
    fs::remove_all(dir_, ec);
  }
  fs::path StorePath() const { return dir_ / "kelvaro" / "registry.sqlite3"; }

  fs::path dir_;
};

// Runs SQL straight on the file, past the store, and gives the first column of the
// first row as text ("" when there is no row, "error: ..." when SQLite refuses).
inline std::string QueryFile(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_busy_timeout(db, 5000);
    auto firstColumn = [](void* out, int, char** values, char**) {
      auto& text = *static_cast<std::string*>(out);
      if (text.empty() && values[0] != nullptr) text = values[0];
      return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), firstColumn, &result, &error) != SQLITE_OK) {
      result = std::string("error: ") + error;
      sqlite3_free(error);
    }
  }
  sqlite3_close(db);
  return result;
}

inline int CountLines(std::string_view text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace kelvaro::store::testing
