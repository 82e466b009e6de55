#include <optional>
#include <string>
#include <vector>

#include "store/registry.h"
#include "tests/store/store_test_support.h"

namespace kelvaro::store::testing {
namespace {

using namespace std::string_literals;

struct Stored {
  std::uint32_t root;
  std::string_view key;
  std::string_view name;
  int type;
  std::string bytes;
};

struct ReadCase {
  std::string_view scenario;
  std::vector<Stored> stored;  // written in this order; REG_SZ through WriteRegString
  std::string_view name;       // read under HKEY_LOCAL_MACHINE\Software\mtq\kesu
  std::optional<std::string> expected;
  int rows;  // rows in the table afterwards
};

constexpr auto HKLM = HKEY_LOCAL_MACHINE;

const ReadCase kReadCases[] = {
    {"missing key", {{HKLM, "Software\\mtq\\other", "c1", REG_SZ, "1"}}, "c1", std::nullopt, 1},
    {"missing value", {{HKLM, kKesuKey, "c1", REG_SZ, "1"}}, "c2", std::nullopt, 1},
    {"same key under another root", {{HKEY_CURRENT_USER, kKesuKey, "Ver2", REG_SZ, "1.33"}},
     "Ver2", std::nullopt, 1},
    {"number value under a score's name", {{HKLM, kKesuKey, "kesu4", REG_DWORD, "\x64\0\0\0"s}},
     "kesu4", std::nullopt, 1},
    {"binary value under a name's name", {{HKLM, kKesuKey, "name4", REG_BINARY, "abc"}}, "name4",
     std::nullopt, 1},
    {"expandable string", {{HKLM, kKesuKey, "c1", REG_EXPAND_SZ, "1"}}, "c1", std::nullopt, 1},
    {"empty text is text, not nothing", {{HKLM, kKesuKey, "Ver2", REG_SZ, ""}}, "Ver2", "", 1},
    {"NUL in the middle", {{HKLM, kKesuKey, "name5", REG_SZ, "ab\0cd"s}}, "name5", "ab", 1},
    {"NUL first", {{HKLM, kKesuKey, "name6", REG_SZ, "\0abc"s}}, "name6", "", 1},
    {"written as Name4, read as name4", {{HKLM, kKesuKey, "Name4", REG_SZ, "沙滩排球    "}},
     "name4", "沙滩排球    ", 1},
    {"written as ver3, read as Ver3", {{HKLM, kKesuKey, "ver3", REG_SZ, "1.3"}}, "Ver3", "1.3", 1},
    {"key written in capitals", {{HKLM, "SOFTWARE\\MTQ\\KESU", "kesu7", REG_SZ, "100"}}, "kesu7",
     "100", 1},
    {"second write in other case replaces",
     {{HKLM, kKesuKey, "Name4", REG_SZ, "沙滩排球    "}, {HKLM, kKesuKey, "name4", REG_SZ, "小明  "}},
     "NAME4", "小明  ", 1},
    {"text replaced by a number value",
     {{HKLM, kKesuKey, "kesu4", REG_SZ, "100"}, {HKLM, kKesuKey, "KESU4", REG_DWORD, "\x64\0\0\0"s}},
     "kesu4", std::nullopt, 1},
    {"Chinese with trailing blanks", {{HKLM, kKesuKey, "name9", REG_SZ, "等待着   "}}, "name9",
     "等待着   ", 1},
    {"bytes that are not UTF-8", {{HKLM, kKesuKey, "name7", REG_SZ, "\xff\xfe\xc3(ok"s}}, "name7",
     "\xff\xfe\xc3(ok"s, 1},
};

class RegistryReadTest : public StoreTest {};

TEST_F(RegistryReadTest, stored_values_read_back_as_the_registry_would_give_them) {
  int index = 0;
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.scenario);
    const fs::path file = dir_ / ("case" + std::to_string(index++) + ".sqlite3");
    Registry writer(file);
    for (const Stored& s : c.stored) {
      if (s.type == REG_SZ) {
        writer.WriteRegString(s.root, s.key, s.name, s.bytes);
      } else {
        writer.WriteRaw(s.root, s.key, s.name, s.type, s.bytes);
      }
    }
    Registry laterRun(file);
    EXPECT_EQ(writer.ReadRegString(HKLM, kKesuKey, c.name), c.expected);
    EXPECT_EQ(laterRun.ReadRegString(HKLM, kKesuKey, c.name), c.expected);
    EXPECT_EQ(QueryFile(file, "SELECT count(*) FROM reg_value"), std::to_string(c.rows));
  }
}

TEST_F(RegistryReadTest, text_is_stored_as_reg_sz_bytes_under_the_full_key_keeping_the_first_spelling) {
  Registry store(StorePath());
  store.WriteRegString(HKLM, kKesuKey, "Name4", "沙滩排球    ");
  store.WriteRegString(HKLM, kKesuKey, "name4", "沙滩排球    ");
  EXPECT_EQ(QueryFile(StorePath(),
                      "SELECT key || '|' || name || '|' || type || '|' || typeof(data) || '|' || "
                      "hex(data) FROM reg_value"),
            "HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu|Name4|1|blob|"
            "E6B299E6BBA9E68E92E79083" "20202020");
}

TEST_F(RegistryReadTest, values_put_in_with_the_sqlite3_shell_read_back) {
  { Registry create(StorePath()); }
  ASSERT_EQ(QueryFile(StorePath(),
                      "INSERT INTO reg_value VALUES "
                      "('HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu', 'Ver2', 1, '1.33'), "
                      "('HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu', 'kesu4', 1, 100), "
                      "('HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu', 'name4', 1, NULL)"),
            "");
  Registry store(StorePath());
  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "ver2"), "1.33");
  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "kesu4"), "100");
  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "name4"), "");
}

}  // namespace
}  // namespace kelvaro::store::testing
