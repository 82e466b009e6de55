// The store of the Windows build against the registry itself (run under Wine here).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "store/registry.h"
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
    {"bytes that are not UTF-8", {{HKLM, kKesuKey, "name7", REG_SZ, "\xff\xfe\xc3(ok"s}}, "name7",
     "\uFFFD\uFFFD\uFFFD(ok"},
    {"overlong, surrogate, past U+10FFFF, cut short",
     {{HKLM, kKesuKey, "name7", REG_SZ, "\xE0\x80\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xF0\x9F\x98"s}},
     "name7", "\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD"},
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

// A standard user on a machine set up without the installer: HKEY_LOCAL_MACHINE's key
// may be read but not written. The values go to HKEY_CURRENT_USER, are read from there,
// and the log says so in one line.
TEST_F(RegistryWin32Test, unwritable_machine_key_moves_the_values_to_the_current_user) {
  const std::string key = "Software\\mtq\\" + RandomName("kelvaro-test-");
  const std::string machineKey = "HKEY_LOCAL_MACHINE\\" + key;
  const std::string userKey = "HKEY_CURRENT_USER\\" + key;
  ASSERT_TRUE(MakeReadOnly(machineKey));
  ASSERT_FALSE(WriteRawValue(machineKey, "probe", 1, Utf16Bytes(u"x") + "\0\0"s))
      << "the key should refuse writes for this test to mean anything";

  ::testing::internal::CaptureStderr();
  {
    Registry game(Registry::DefaultPath());
    EXPECT_EQ(game.ReadRegString(HKLM, key, "kesu4"), std::nullopt);
    {
      Registry::Transaction ranking(game);
      game.WriteRegString(HKLM, key, "kesu4", "120");
      game.WriteRegString(HKLM, key, "name4", "小明  ");
    }
    EXPECT_EQ(game.ReadRegString(HKLM, key, "kesu4"), "120");
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  std::optional<std::string> laterRun = Registry(Registry::DefaultPath()).ReadRegString(HKLM, key, "NAME4");
  std::optional<RawValue> inUser = ReadRawValue(userKey, "name4");
  std::optional<RawValue> inMachine = ReadRawValue(machineKey, "name4");
  DeleteKeyTree(machineKey);
  DeleteKeyTree(userKey);

  EXPECT_EQ(laterRun, "小明  ");
  ASSERT_TRUE(inUser.has_value());
  EXPECT_EQ(inUser->bytes, Utf16Bytes(u"小明  ") + "\0\0"s);
  EXPECT_FALSE(inMachine.has_value());
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("HKEY_CURRENT_USER\\" + key), std::string::npos) << log;
}

}  // namespace
}  // namespace kelvaro::store::testing
