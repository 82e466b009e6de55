/*
 * Checks how a Registry treats the file at its path: making missing folders, moving aside a file
 * that is no store, following the path when the file is swapped under an open store, and carrying
 * on where nothing can be kept. Tables of cases hold lambdas that prepare or change the files; the
 * tests then write and read through a store and inspect the disk with QueryFile, ReadBytes and
 * MovedAside. Stderr is captured around the store's work, because the number of lines reported is
 * checked too. Loops that touch files use a numbered folder per case, so leftovers do not mix.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "store/registry.h"
#include "tests/store/store_test_support.h"

namespace kelvaro::store::testing {
namespace {

constexpr auto HKLM = HKEY_LOCAL_MACHINE;

// A file that cannot be opened reads as an empty string, so callers that compare contents need to
// know the file exists.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the next call opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The files next to the store that it moved aside (without their journals).
std::vector<fs::path> MovedAside(const fs::path& store) {
  std::vector<fs::path> found;
  const std::string prefix = store.filename().string() + ".corrupt-";
  for (const auto& entry : fs::directory_iterator(store.parent_path())) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 matches only at the start of the name. Journals share the moved file's
    // prefix and would otherwise be counted as further stores.
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

using RegistryFileTest = StoreTest;

TEST_F(RegistryFileTest, missing_folders_are_created_and_values_outlive_the_run) {
  const fs::path file = dir_ / "data" / "deeper" / "kelvaro" / "registry.sqlite3";
  Registry(file).WriteRegString(HKLM, kKesuKey, "Ver2", "1.33");

  struct stat info {};
  ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
  // The mask drops the file-type bits; what is left must give the owner full access and others
  // none.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(Registry(file).ReadRegString(HKLM, kKesuKey, "ver2"), "1.33");
}

TEST_F(RegistryFileTest, default_path_follows_xdg_data_home_only_when_it_is_absolute) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/srv/data", "/srv/data/kelvaro/registry.sqlite3"},
      {nullptr, "/home/player/.local/share/kelvaro/registry.sqlite3"},
      {"", "/home/player/.local/share/kelvaro/registry.sqlite3"},
      {"relative/data", "/home/player/.local/share/kelvaro/registry.sqlite3"},
  };
  const char* oldHome = std::getenv("HOME");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied, because setenv and unsetenv may invalidate the pointers getenv gave. An optional keeps
  // unset apart from set but empty.
  const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
  const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;

  setenv("HOME", "/home/player", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    // EXPECT, not ASSERT: a failed case must still reach the code that puts HOME and XDG_DATA_HOME
    // back for later tests.
    EXPECT_EQ(Registry::DefaultPath(), fs::path(c.expected));
  }

  if (savedHome)
    setenv("HOME", savedHome->c_str(), 1);
  else
    unsetenv("HOME");
  if (savedXdg)
    setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

// Files that are not a store, each built by a setup that runs before the store opens.
struct InvalidFile {
  const char* scenario;
  std::function<void(const fs::path&)> make;
};

const InvalidFile kInvalidFiles[] = {
    {"text file",
     [](const fs::path& file) { WriteBytes(file, "c1=1\nVer2=1.33\nthis was never a database, just some notes\n"); }},
    {"table of another shape",
     [](const fs::path& file) {
       // SQLite takes an empty file for an empty database, so the table can be created in it.
       WriteBytes(file, "");
       QueryFile(file,
                 "CREATE TABLE reg_value(key TEXT, value TEXT);"
                 "INSERT INTO reg_value VALUES ('c1', '1')");
     }},
    {"table that matches names by case",
     [](const fs::path& file) {
       // The default collation compares bytes: Name4 and name4 would be two rows under this
       // primary key, where a store must find one.
       WriteBytes(file, "");
       QueryFile(file,
                 "CREATE TABLE reg_value(key TEXT NOT NULL, name TEXT NOT NULL, "
                 "type INTEGER NOT NULL, data BLOB, PRIMARY KEY (key, name))");
     }},
};

TEST_F(RegistryFileTest, a_file_that_is_not_a_store_is_moved_aside_and_a_fresh_store_started) {
  int index = 0;
  for (const InvalidFile& c : kInvalidFiles) {
    SCOPED_TRACE(c.scenario);
    const fs::path folder = dir_ / std::to_string(index++);
    fs::create_directories(folder);
    const fs::path file = folder / "registry.sqlite3";
    c.make(file);
    const std::string original = ReadBytes(file);
    // Guards the comparison below: ReadBytes also gives an empty string for a missing file.
    ASSERT_FALSE(original.empty());

    ::testing::internal::CaptureStderr();
    Registry store(file);
    store.WriteRegString(HKLM, kKesuKey, "Ver2", "1.33");
    const std::optional<std::string> readBack = store.ReadRegString(HKLM, kKesuKey, "VER2");
    const std::string messages = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(readBack, "1.33");
    const std::vector<fs::path> aside = MovedAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    // The single line has to name both paths, where the file was and where it went.
    EXPECT_EQ(CountLines(messages), 1) << messages;
    EXPECT_NE(messages.find(file.string()), std::string::npos) << messages;
    EXPECT_NE(messages.find(aside[0].string()), std::string::npos) << messages;
  }
}

TEST_F(RegistryFileTest, a_second_bad_file_in_the_same_second_does_not_overwrite_the_first) {
  const fs::path file = StorePath();
  fs::create_directories(file.parent_path());
  WriteBytes(file, "first notes\n");
  ::testing::internal::CaptureStderr();
  { Registry store(file); }
  // Overwrites the fresh store that the first opening left at the path, so the second opening
  // meets a bad file again.
  WriteBytes(file, "second notes\n");
  { Registry store(file); }
  ::testing::internal::GetCapturedStderr();

  std::vector<std::string> contents;
  for (const fs::path& aside : MovedAside(file)) contents.push_back(ReadBytes(aside));
  // The directory is listed in no fixed order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first notes\n", "second notes\n"}));
}

TEST_F(RegistryFileTest, a_good_store_is_kept_quietly) {
  Registry(StorePath()).WriteRegString(HKLM, kKesuKey, "kesu4", "100");
  ::testing::internal::CaptureStderr();
  const std::optional<std::string> score = Registry(StorePath()).ReadRegString(HKLM, kKesuKey, "kesu4");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(score, "100");
  EXPECT_TRUE(MovedAside(StorePath()).empty());
}

// What a player may do to the file while a program holds it open, between two writes.
struct FileSwap {
  const char* scenario;
  // Acts on the store at `file`; gives where the old store went (empty when it is gone).
  std::function<fs::path(const fs::path& file)> act;
  std::optional<std::string> ver2After;  // what the path holds for Ver2 after the act
};

const FileSwap kFileSwaps[] = {
    {"deleted",
     [](const fs::path& file) {
       fs::remove(file);
       return fs::path();
     },
     std::nullopt},
    {"moved away",
     [](const fs::path& file) {
       const fs::path kept = file.parent_path() / "backup.sqlite3";
       fs::rename(file, kept);
       return kept;
     },
     std::nullopt},
    {"replaced by another store",
     [](const fs::path& file) {
       const fs::path other = file.parent_path() / "other.sqlite3";
       Registry(other).WriteRegString(HKLM, kKesuKey, "Ver2", "from the other file");
       const fs::path kept = file.parent_path() / "old.sqlite3";
       // The old store leaves the path first; renaming the other file onto it straight away would
       // destroy the old one, which the test still has to query.
       fs::rename(file, kept);
       fs::rename(other, file);
       return kept;
     },
     "from the other file"},
    {"deleted with its folder",
     [](const fs::path& file) {
       fs::remove_all(file.parent_path());
       return fs::path();
     },
     std::nullopt},
};

TEST_F(RegistryFileTest, each_write_and_read_reaches_the_file_now_at_the_path) {
  int index = 0;
  for (const FileSwap& c : kFileSwaps) {
    SCOPED_TRACE(c.scenario);
    const fs::path file = dir_ / std::to_string(index++) / "kelvaro" / "registry.sqlite3";
    ::testing::internal::CaptureStderr();
    {
      Registry store(file);
      store.WriteRegString(HKLM, kKesuKey, "Ver2", "1.33");
      store.WriteRegString(HKLM, kKesuKey, "kesu4", "100");
      // Happens while store is open. On POSIX systems a descriptor outlives a rename or removal,
      // so a store that kept using its old one would write to the wrong file without an error.
      const fs::path old = c.act(file);

      // A value from before the swap must not be served from memory: with the file replaced, Ver2
      // changes from 1.33 to the other file's text.
      EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "Ver2"), c.ver2After);
      {
        Registry::Transaction ranking(store);
        store.WriteRegString(HKLM, kKesuKey, "kesu4", "150");
        store.WriteRegString(HKLM, kKesuKey, "name4", "小明");
      }
      // The old file, wherever it went, keeps what it had and nothing later.
      if (!old.empty()) {
        EXPECT_EQ(QueryFile(old, "SELECT CAST(data AS TEXT) FROM reg_value WHERE name = 'kesu4'"), "100");
        EXPECT_EQ(QueryFile(old, "SELECT count(*) FROM reg_value WHERE name = 'name4'"), "0");
      }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    Registry next(file);  // the next start
    EXPECT_EQ(next.ReadRegString(HKLM, kKesuKey, "kesu4"), "150");
    EXPECT_EQ(next.ReadRegString(HKLM, kKesuKey, "name4"), "小明");
    // Swapped-in content survives the writes, and 1.33 is not carried over from the old file.
    EXPECT_EQ(next.ReadRegString(HKLM, kKesuKey, "Ver2"), c.ver2After);
  }
}

// A store deleted again and again, a write between each time: every write lands in the
// file at the path, and the previous one's journal never comes back into the new file.
TEST_F(RegistryFileTest, a_store_deleted_between_every_write_holds_only_the_last) {
  const fs::path file = StorePath();
  Registry store(file);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    store.WriteRegString(HKLM, kKesuKey, "kesu" + std::to_string(round), "1");
    // group_concat joins the names with commas, so a row back from an earlier round would show:
    // kesu0,kesu1 instead of kesu1.
    EXPECT_EQ(QueryFile(file, "SELECT group_concat(name) FROM reg_value"), "kesu" + std::to_string(round));
    // remove gives false when there is no file, so this also fails if the write did not land at
    // the path.
    ASSERT_TRUE(fs::remove(file));
  }
}

// Places where no store can be kept. Root writes into read-only folders regardless of
// their mode, so that way of blocking the store only works for other users.
struct Unwritable {
  const char* scenario;
  std::function<fs::path(const fs::path& dir)> prepare;  // gives the store's path
  // The system's error text, looked for inside the message on stderr.
  const char* reason;
  bool blockedByPermissions;
};

const Unwritable kUnwritable[] = {
    {"folder is a regular file",
     [](const fs::path& dir) {
       // A regular file named data stands where a folder is needed, so the folder below it cannot
       // be made.
       WriteBytes(dir / "data", "not a folder");
       return dir / "data" / "kelvaro" / "registry.sqlite3";
     },
     "Not a directory", false},
    {"store path is a folder",
     [](const fs::path& dir) {
       fs::create_directories(dir / "kelvaro" / "registry.sqlite3");
       return dir / "kelvaro" / "registry.sqlite3";
     },
     "Is a directory", false},
    {"read-only folder",
     [](const fs::path& dir) {
       fs::create_directories(dir / "kelvaro");
       // Listing and entering stay allowed, creating files does not.
       fs::permissions(dir / "kelvaro", fs::perms(0555));
       return dir / "kelvaro" / "registry.sqlite3";
     },
     "Permission denied", true},
};

// GoogleTest calls this to show the parameter; without it the struct would be printed as raw
// bytes.
void PrintTo(const Unwritable& c, std::ostream* out) { *out << c.scenario; }

class RegistryUnwritableTest : public StoreTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(RegistryUnwritableTest, reads_give_nothing_writes_are_dropped_and_stderr_says_so_once) {
  const Unwritable& c = GetParam();
  if (c.blockedByPermissions && geteuid() == 0) {
    GTEST_SKIP() << "running as root, which writes into read-only folders anyway";
  }
  const fs::path file = c.prepare(dir_);

  ::testing::internal::CaptureStderr();
  {
    Registry store(file);
    store.WriteRegString(HKLM, kKesuKey, "Ver2", "1.33");
    {
      Registry::Transaction ranking(store);
      store.WriteRegString(HKLM, kKesuKey, "kesu4", "100");
      store.WriteRegString(HKLM, kKesuKey, "name4", "小明  ");
    }
    // Dropped means gone: even the store that took the write does not give it back from memory.
    EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "Ver2"), std::nullopt);
    EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "kesu4"), std::nullopt);
  }
  const std::string messages = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(CountLines(messages), 1) << messages;
  EXPECT_NE(messages.find(file.string()), std::string::npos) << messages;
  EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
  // Not exists(): in one case a folder is at the path and stays there.
  EXPECT_FALSE(fs::is_regular_file(file));
}

// A store that opens but then refuses writes (a full disk, say); a trigger refuses them
// here because root cannot be kept from writing any other way.
TEST_F(RegistryFileTest, writes_refused_after_opening_are_dropped_and_reported_once) {
  // Creates the table, which has to be there before triggers can be put on it, and leaves a value
  // the refused writes must not change.
  Registry(StorePath()).WriteRegString(HKLM, kKesuKey, "kesu4", "100");
  ASSERT_EQ(QueryFile(StorePath(),
                      "CREATE TRIGGER refuse_insert BEFORE INSERT ON reg_value "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                      "CREATE TRIGGER refuse_update BEFORE UPDATE ON reg_value "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
            "");

  ::testing::internal::CaptureStderr();
  Registry store(StorePath());
  // Outside a scope and on a name that exists, while the two below are new names within one; both
  // ways must be refused without an exception.
  store.WriteRegString(HKLM, kKesuKey, "kesu4", "120");
  {
    Registry::Transaction ranking(store);
    store.WriteRegString(HKLM, kKesuKey, "kesu5", "60");
    store.WriteRegString(HKLM, kKesuKey, "name4", "小明  ");
  }
  const std::string messages = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "kesu4"), "100");
  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "kesu5"), std::nullopt);
  // Three refused writes in all, yet one line, carrying the trigger's own text.
  EXPECT_EQ(CountLines(messages), 1) << messages;
  EXPECT_NE(messages.find(StorePath().string()), std::string::npos) << messages;
  EXPECT_NE(messages.find("disk full"), std::string::npos) << messages;
}

INSTANTIATE_TEST_SUITE_P(Places, RegistryUnwritableTest, ::testing::ValuesIn(kUnwritable), [](const auto& info) {
  // Test names may hold just letters, digits and underscores here: read-only folder becomes
  // read_only_folder.
  std::string name = info.param.scenario;
  for (char& ch : name)
    if (ch == ' ' || ch == '-') ch = '_';
  return name;
});

}  // namespace
}  // namespace kelvaro::store::testing
