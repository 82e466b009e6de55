// The store of the Windows build against the registry itself (run under Wine here).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "store/registry.h"
#include "store/win32_keys.h"
#include "tests/store/read_cases.h"
#include "tests/store/win32_registry_probe.h"

namespace kelvaro::store::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto HKLM = HKEY_LOCAL_MACHINE;
constexpr std::string_view kKesuKey = "Software\\mtq\\kesu";

std::string RandomName(std::string_view stem) {
  std::random_device random;
  return std::string(stem) + std::to_string(random());
}

// Each test has a private store of its own, named by a path no other test uses.
class RegistryWin32Test : public ::testing::Test {
 protected:
  fs::path store = fs::temp_directory_path() / RandomName("kelvaro-") / "registry.sqlite3";
  std::string Key(std::string_view root) const {
    return PrivateStoreKey(store) + "\\" + std::string(root) + "\\" + std::string(kKesuKey);
  }
};

// The registry holds text in UTF-16.
const ReadCase kRegistryOnlyCases[] = {
    // What is not UTF-8 cannot be put into UTF-16: each ill-formed part comes back as U+FFFD.
    {"bytes that are not UTF-8",
     {{HKLM, kKesuKey, "name7", REG_SZ, "\xff\xfe\xc3(ok"s}},
     "name7",
     "\uFFFD\uFFFD\uFFFD(ok"},
    {"overlong, surrogate, past U+10FFFF, cut short",
     {{HKLM, kKesuKey, "name7", REG_SZ, "\xE0\x80\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xF0\x9F\x98"s}},
     "name7",
     "\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD"},
    {"unknown root", {{0x12345u, kKesuKey, "c1", REG_SZ, "1"}}, "c1", std::nullopt},
};

TEST_F(RegistryWin32Test, stored_values_read_back_as_the_registry_gives_them) {
  std::vector<ReadCase> cases = ReadCasesOfEveryStore();
  cases.insert(cases.end(), std::begin(kRegistryOnlyCases), std::end(kRegistryOnlyCases));
  int index = 0;
  for (const ReadCase& c : cases) {
    ExpectReadBack(store.parent_path() / ("case" + std::to_string(index++)), c);
  }
}

TEST_F(RegistryWin32Test, text_is_utf16_reg_sz_in_the_registry_under_the_first_spelling) {
  Registry registry(store);
  registry.WriteRegString(HKLM, kKesuKey, "Name4", "沙滩排球    ");
  registry.WriteRegString(HKLM, kKesuKey, "name4", "沙滩排球  ");

  std::optional<RawValue> raw = ReadRawValue(Key("HKEY_LOCAL_MACHINE"), "NAME4");
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(raw->type, 1u) << "REG_SZ";
  EXPECT_EQ(raw->bytes, Utf16Bytes(u"沙滩排球  ") + "\0\0"s) << "UTF-16LE with its terminator";
  EXPECT_FALSE(KeyExists(Key("HKEY_CURRENT_USER"))) << "nothing written elsewhere";

  // A value another program put in, in UTF-16, reads as UTF-8; one without a terminator too.
  ASSERT_TRUE(WriteRawValue(Key("HKEY_LOCAL_MACHINE"), "name5", 1, Utf16Bytes(u"一字千金  ") + "\0\0"s));
  ASSERT_TRUE(WriteRawValue(Key("HKEY_LOCAL_MACHINE"), "name6", 1, Utf16Bytes(u"花太香")));
  EXPECT_EQ(registry.ReadRegString(HKLM, kKesuKey, "Name5"), "一字千金  ");
  EXPECT_EQ(registry.ReadRegString(HKLM, kKesuKey, "name6"), "花太香");
}

TEST_F(RegistryWin32Test, private_stores_and_the_machine_keys_stay_apart) {
  const std::string key = "Software\\mtq\\" + RandomName("kelvaro-test-");
  Registry first(store);
  Registry second(store.parent_path() / "other");
  first.WriteRegString(HKLM, key, "kesu4", "100");
  second.WriteRegString(HKLM, key, "kesu4", "60");
  EXPECT_EQ(Registry(store).ReadRegString(HKLM, key, "kesu4"), "100");
  EXPECT_EQ(second.ReadRegString(HKLM, key, "kesu4"), "60");
  EXPECT_FALSE(KeyExists("HKEY_LOCAL_MACHINE\\" + key));
  Registry machine(Registry::DefaultPath());
  EXPECT_EQ(machine.ReadRegString(HKLM, key, "kesu4"), std::nullopt);

  machine.WriteRegString(HKLM, key, "kesu4", "30");
  std::optional<RawValue> raw = ReadRawValue("HKEY_LOCAL_MACHINE\\" + key, "kesu4");
  DeleteKeyTree("HKEY_LOCAL_MACHINE\\" + key);
  ASSERT_TRUE(raw.has_value()) << "the machine's store writes HKEY_LOCAL_MACHINE itself";
  EXPECT_EQ(raw->bytes, Utf16Bytes(u"30") + "\0\0"s);
  EXPECT_EQ(first.ReadRegString(HKLM, key, "kesu4"), "100");
}

TEST_F(RegistryWin32Test, ranking_writes_in_one_scope_all_land_and_read_back_inside_it) {
  const char* const names[] = {"kesu4", "kesu5", "kesu6", "name4", "name5", "name6"};
  const char* const texts[] = {"120", "100", "60", "小明  ", "沙滩排球    ", "一字千金    "};
  Registry game(store);
  {
    Registry::Transaction ranking(game);
    for (int i = 0; i < 3; ++i) game.WriteRegString(HKLM, kKesuKey, names[i], texts[i]);
    {
      Registry::Transaction inner(game);
      for (int i = 3; i < 6; ++i) game.WriteRegString(HKLM, kKesuKey, names[i], texts[i]);
    }
    EXPECT_EQ(game.ReadRegString(HKLM, kKesuKey, "kesu4"), "120") << "its own writes, inside";
  }
  Registry nextRun(store);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(nextRun.ReadRegString(HKLM, kKesuKey, names[i]), texts[i]) << names[i];
}

const char* const kRankingValues[] = {"kesu4", "kesu5", "kesu6", "name4", "name5", "name6"};
const char* const kOldRanking[] = {"100", "60", "30", "沙滩排球    ", "一字千金    ", "花太香   "};
const char* const kNewRanking[] = {"120", "100", "60", "小明  ", "沙滩排球    ", "一字千金    "};
constexpr std::string_view kRecordValue = "Kelvaro unfinished write";

void WriteRanking(Registry& registry, const char* const (&texts)[6], int from = 0, int to = 6) {
  for (int i = from; i < to; ++i) registry.WriteRegString(HKLM, kKesuKey, kRankingValues[i], texts[i]);
}

// How a scope with three of the six writes made can end without keeping any of them.
struct ScopeEnd {
  const char* what;
  void (*end)(Registry&);
};

const ScopeEnd kScopeEnds[] = {
    {"an exception", [](Registry&) { throw std::runtime_error("input box failed"); }},
    // The registry refuses a value name past 16383 characters.
    {"a write the registry refuses",
     [](Registry& r) {
       r.WriteRegString(HKLM, kKesuKey, std::string(20000, 'x'), "1");
       WriteRanking(r, kNewRanking, 3, 6);
     }},
    {"the end of a nested scope, then an exception",
     [](Registry& r) {
       {
         Registry::Transaction inner(r);
         WriteRanking(r, kNewRanking, 3, 6);
       }
       throw std::runtime_error("after the inner scope");
     }},
};

TEST_F(RegistryWin32Test, a_scope_that_ends_badly_keeps_none_of_its_writes) {
  for (const ScopeEnd& c : kScopeEnds) {
    SCOPED_TRACE(c.what);
    Registry game(store);
    WriteRanking(game, kOldRanking);
    try {
      Registry::Transaction ranking(game);
      WriteRanking(game, kNewRanking, 0, 3);
      c.end(game);
    } catch (const std::runtime_error&) {
    }
    Registry nextRun(store);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(nextRun.ReadRegString(HKLM, kKesuKey, kRankingValues[i]), kOldRanking[i]) << kRankingValues[i];
    EXPECT_FALSE(ReadRawValue(Key("HKEY_LOCAL_MACHINE"), kRecordValue).has_value()) << "no record left behind";
    WriteRanking(game, kNewRanking);  // and the store takes writes afterwards
    EXPECT_EQ(nextRun.ReadRegString(HKLM, kKesuKey, "name4"), "小明  ");
  }
}

// What a program killed inside its scope leaves: the old values, some of the new ones,
// and the record of all of them. Whoever reads the key next finds the new ranking whole.
std::string RecordOf(const std::vector<std::pair<std::u16string, std::u16string>>& values) {
  auto number = [](std::size_t n) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((n >> shift) & 0xFF);
    return out;
  };
  std::string record = "KLJ1" + number(values.size());
  for (const auto& [name, text] : values) {
    const std::string data = Utf16Bytes(text) + "\0\0"s;
    record += number(1) + number(name.size()) + Utf16Bytes(name) + number(data.size()) + data;
  }
  return record;
}

struct Leftover {
  const char* what;
  unsigned long type;
  std::string record;
  bool whole;  // applied; otherwise removed, and the old values stay
};

const Leftover kLeftovers[] = {
    {"a whole record", 3,
     RecordOf({{u"kesu4", u"120"},
               {u"kesu5", u"100"},
               {u"kesu6", u"60"},
               {u"name4", u"小明  "},
               {u"name5", u"沙滩排球    "},
               {u"name6", u"一字千金    "}}),
     true},
    {"a record cut short", 3, RecordOf({{u"kesu4", u"120"}, {u"kesu5", u"100"}}).substr(0, 30), false},
    {"a record of another type", 1, RecordOf({{u"kesu4", u"120"}}), false},
};

TEST_F(RegistryWin32Test, a_record_left_by_a_killed_writer_is_applied_whole_or_removed) {
  for (const Leftover& c : kLeftovers) {
    SCOPED_TRACE(c.what);
    {
      Registry before(store);
      WriteRanking(before, kOldRanking);
    }
    ASSERT_TRUE(WriteRawValue(Key("HKEY_LOCAL_MACHINE"), kRecordValue, c.type, c.record));
    if (c.whole) {  // killed after the first of the record's values
      ASSERT_TRUE(WriteRawValue(Key("HKEY_LOCAL_MACHINE"), "kesu4", 1, Utf16Bytes(u"120") + "\0\0"s));
    }
    const char* const(&expected)[6] = c.whole ? kNewRanking : kOldRanking;
    ::testing::internal::CaptureStderr();
    Registry next(store);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(next.ReadRegString(HKLM, kKesuKey, kRankingValues[i]), expected[i]) << kRankingValues[i];
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ReadRawValue(Key("HKEY_LOCAL_MACHINE"), kRecordValue).has_value());
    EXPECT_EQ(log.find("damaged") != std::string::npos, !c.whole) << log;
  }
}

// Both programs write at once (two stores on one key, one thread each): every value of
// each lands, none is lost to the other's writes.
std::string ValueName(int program, int i) {
  return std::string("w").append(std::to_string(program)).append("-").append(std::to_string(i));
}

TEST_F(RegistryWin32Test, two_programs_writing_at_once_both_keep_every_value) {
  constexpr int kValues = 300;
  auto writer = [this](int program) {
    Registry registry(store);
    for (int i = 0; i < kValues; ++i) {
      registry.WriteRegString(HKLM, kKesuKey, ValueName(program, i), std::to_string(i));
    }
  };
  std::thread first(writer, 1);
  std::thread second(writer, 2);
  first.join();
  second.join();
  Registry reader(store);
  int kept = 0;
  for (int program = 1; program <= 2; ++program) {
    for (int i = 0; i < kValues; ++i) {
      kept += reader.ReadRegString(HKLM, kKesuKey, ValueName(program, i)) == std::to_string(i);
    }
  }
  EXPECT_EQ(kept, 2 * kValues);
}

// A windowed program has no standard error: the store's lines go where the program
// sends them (its log). And a scope that writes reaches the disk at once, since the
// registry writes its files lazily: one flush for each key a scope wrote, none for reads.
TEST_F(RegistryWin32Test, its_lines_go_to_the_program_s_log_and_each_written_scope_is_flushed) {
  std::vector<std::string> lines;
  const int before = detail::FlushesMade();
  ::testing::internal::CaptureStderr();
  {
    Registry registry(store);
    registry.ReportTo([&](const std::string& line) { lines.push_back(line); });
    registry.ReadRegString(HKLM, kKesuKey, "kesu4");
    EXPECT_EQ(0, detail::FlushesMade() - before) << "after a read";
    {
      Registry::Transaction ranking(registry);
      registry.WriteRegString(HKLM, kKesuKey, "kesu4", "61");
      registry.WriteRegString(HKLM, kKesuKey, "name4", "甲 ");
    }
    EXPECT_EQ(1, detail::FlushesMade() - before) << "after the ranking's scope";
    ASSERT_TRUE(MakeReadOnly(Key("HKEY_LOCAL_MACHINE")));
    registry.WriteRegString(HKLM, kKesuKey, "kesu4", "62");
    EXPECT_EQ(1, detail::FlushesMade() - before) << "after a write that failed";
  }
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  DeleteKeyTree(PrivateStoreKey(store));
  EXPECT_EQ("", stderrText);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(0u, lines[0].find("settings store in the registry cannot be written")) << lines[0];
}

// The machine's key as a standard user may find it, against a key of the same name
// under HKEY_CURRENT_USER (left by an earlier run that could not write the machine's).
// The ranking shown is the one the writes go to; a ranking kept elsewhere is said once
// on standard error, and none is changed or lost.
enum class Machine { Writable, ReadOnly, NoAccess };
enum class Shown { Machine, User, Nothing };
enum class Lands { Machine, User };

struct PlaceCase {
  const char* what;
  Machine machine;
  bool userHasRanking;
  Shown shown;
  Lands lands;
  const char* printed;  // a piece of the one line on standard error; nullptr: silence
};

const PlaceCase kPlaces[] = {
    {"writable, no user key", Machine::Writable, false, Shown::Machine, Lands::Machine, nullptr},
    {"writable, user ranking", Machine::Writable, true, Shown::Machine, Lands::Machine,
     "holds values too (kept while HKEY_LOCAL_MACHINE"},
    {"read-only, no user key", Machine::ReadOnly, false, Shown::Machine, Lands::User,
     "its values are shown, and kept with every change under HKEY_CURRENT_USER"},
    {"read-only, user ranking", Machine::ReadOnly, true, Shown::User, Lands::User,
     "and leaving the ones under HKEY_LOCAL_MACHINE"},
    {"no access, no user key", Machine::NoAccess, false, Shown::Nothing, Lands::User,
     "keeping the values under HKEY_CURRENT_USER"},
    {"no access, user ranking", Machine::NoAccess, true, Shown::User, Lands::User,
     "using the values under HKEY_CURRENT_USER"},
};

std::string Sz(std::u16string_view text) { return Utf16Bytes(text) + "\0\0"s; }

TEST(RegistryWin32Places, machine_and_user_keys_show_one_ranking_and_say_where_the_other_is) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.what);
    const std::string key = "Software\\mtq\\" + RandomName("kelvaro-test-");
    const std::string machineKey = "HKEY_LOCAL_MACHINE\\" + key, userKey = "HKEY_CURRENT_USER\\" + key;
    // A whole ranking of two values and a marker in the machine's key, one in the user's.
    ASSERT_TRUE(WriteRawValue(machineKey, "kesu4", 1, Sz(u"200")));
    ASSERT_TRUE(WriteRawValue(machineKey, "name4", 1, Sz(u"机器  ")));
    ASSERT_TRUE(WriteRawValue(machineKey, "Ver2", 1, Sz(u"1.33")));
    if (c.userHasRanking) {
      ASSERT_TRUE(WriteRawValue(userKey, "kesu4", 1, Sz(u"150")));
      ASSERT_TRUE(WriteRawValue(userKey, "name4", 1, Sz(u"用户  ")));
    }
    if (c.machine == Machine::ReadOnly) {
      ASSERT_TRUE(MakeReadOnly(machineKey));
    } else if (c.machine == Machine::NoAccess) {
      ASSERT_TRUE(MakeUnreadable(machineKey));
    }
    if (c.machine != Machine::Writable) {
      ASSERT_FALSE(WriteRawValue(machineKey, "probe", 1, Sz(u"x")))
          << "the key should refuse writes for this case to mean anything";
    }

    ::testing::internal::CaptureStderr();
    std::optional<std::string> shownName, afterWrite, marker;
    {
      Registry game(Registry::DefaultPath());
      shownName = game.ReadRegString(HKLM, key, "name4");
      {
        Registry::Transaction ranking(game);
        game.WriteRegString(HKLM, key, "kesu4", "300");
        game.WriteRegString(HKLM, key, "name4", "新人  ");
      }
      afterWrite = game.ReadRegString(HKLM, key, "name4");
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    Registry laterRun(Registry::DefaultPath());
    const std::optional<std::string> laterName = laterRun.ReadRegString(HKLM, key, "NAME4");
    marker = laterRun.ReadRegString(HKLM, key, "ver2");
    std::optional<RawValue> inMachine = ReadRawValue(machineKey, "name4");
    std::optional<RawValue> inUser = ReadRawValue(userKey, "name4");
    DeleteKeyTree(machineKey);
    DeleteKeyTree(userKey);

    const std::optional<std::string> expectedShown = c.shown == Shown::Machine ? std::optional<std::string>("机器  ")
                                                     : c.shown == Shown::User  ? std::optional<std::string>("用户  ")
                                                                               : std::nullopt;
    EXPECT_EQ(shownName, expectedShown);
    EXPECT_EQ(afterWrite, "新人  ");
    EXPECT_EQ(laterName, "新人  ") << "a later run finds the write";
    const std::optional<RawValue>& landed = c.lands == Lands::Machine ? inMachine : inUser;
    const std::optional<RawValue>& other = c.lands == Lands::Machine ? inUser : inMachine;
    ASSERT_TRUE(landed.has_value());
    EXPECT_EQ(landed->bytes, Sz(u"新人  "));
    if (other) {
      EXPECT_NE(other->bytes, Sz(u"新人  ")) << "the other key is left as it was";
    }
    if (c.shown == Shown::Machine) {
      EXPECT_EQ(marker, "1.33") << "the machine's other values go along";
    }
    if (c.printed == nullptr) {
      EXPECT_EQ(log, "");
    } else {
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
      EXPECT_NE(log.find(c.printed), std::string::npos) << log;
      EXPECT_NE(log.find(c.lands == Lands::User ? userKey : machineKey), std::string::npos) << log;
    }
  }
}

}  // namespace
}  // namespace kelvaro::store::testing
