/*
 * Checks the file-backed store from both sides of its SQLite file. Values go in through the store,
 * or by SQL that QueryFile runs straight on the file, and what comes out is compared with the text
 * or the row expected. StoreTest gives each test a folder of its own.
 */
#include <optional>
#include <string>
#include <vector>

#include "store/registry.h"
#include "tests/store/read_cases.h"
#include "tests/store/store_test_support.h"

namespace kelvaro::store::testing {
namespace {

constexpr auto HKLM = HKEY_LOCAL_MACHINE;

// The file keeps the bytes as they came.
const ReadCase kFileOnlyCases[] = {
    {"bytes that are not UTF-8", {{HKLM, kKesuKey, "name7", REG_SZ, "\xff\xfe\xc3(ok"s}}, "name7", "\xff\xfe\xc3(ok"s},
};

class RegistryReadTest : public StoreTest {};

TEST_F(RegistryReadTest, stored_values_read_back_as_the_registry_would_give_them) {
  std::vector<ReadCase> cases = ReadCasesOfEveryStore();
  cases.insert(cases.end(), std::begin(kFileOnlyCases), std::end(kFileOnlyCases));
  int index = 0;
  for (const ReadCase& c : cases) {
    // Each case gets its own file, so the count of 1 below speaks of that case alone.
    const fs::path file = dir_ / ("case" + std::to_string(index++) + ".sqlite3");
    ExpectReadBack(file, c);
    EXPECT_EQ(QueryFile(file, "SELECT count(*) FROM reg_value"), "1");
  }
}

TEST_F(RegistryReadTest, text_is_stored_as_reg_sz_bytes_under_the_full_key_keeping_the_first_spelling) {
  Registry store(StorePath());
  store.WriteRegString(HKLM, kKesuKey, "Name4", "沙滩排球    ");
  store.WriteRegString(HKLM, kKesuKey, "name4", "沙滩排球    ");
  // The row keeps Name4 though the second write said name4. Four characters of three bytes make 24
  // hex digits, then come the four blanks; no terminator is stored.
  EXPECT_EQ(QueryFile(StorePath(),
                      "SELECT key || '|' || name || '|' || type || '|' || typeof(data) || '|' || "
                      "hex(data) FROM reg_value"),
            "HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu|Name4|1|blob|"
            "E6B299E6BBA9E68E92E79083"
            "20202020");
}

TEST_F(RegistryReadTest, values_put_in_with_the_sqlite3_shell_read_back) {
  { Registry create(StorePath()); }
  // QueryFile opens the file without creating it, so the store made and closed above must have
  // left it with its table. An INSERT gives no row, hence the empty text.
  ASSERT_EQ(QueryFile(StorePath(),
                      "INSERT INTO reg_value VALUES "
                      "('HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu', 'Ver2', 1, '1.33'), "
                      "('HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu', 'kesu4', 1, 100), "
                      "('HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu', 'name4', 1, NULL)"),
            "");
  Registry store(StorePath());
  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "ver2"), "1.33");
  // The integer 100 reads as its digits, and the NULL below as an empty string, not as a missing
  // value.
  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "kesu4"), "100");
  EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, "name4"), "");
}

}  // namespace
}  // namespace kelvaro::store::testing
