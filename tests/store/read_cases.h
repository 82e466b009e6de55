/*
 * Runs a table of writes through a Registry and checks what one ReadRegString call then gives. A
 * case's writes go in listed order through one store; the read is made through that store and
 * through a second one opened afterwards on the same path. The expected value separates no text
 * value (nullopt) from text that is empty. The caller chooses the path, and it should hold no
 * values yet, or a case that expects nothing could find some.
 */
#pragma once
// Values written through the store and what a read gives back, for every backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/registry.h"

namespace kelvaro::store::testing {

using namespace std::string_literals;

struct Stored {
  std::uint32_t root;
  // Views, not copies: the text they point to must outlive the table, which string literals do.
  std::string_view key;
  std::string_view name;
  int type;
  // Owns its bytes and may hold NULs. The table needs the s suffix for that: "ab\0cd"s has five
  // bytes, while a plain literal would stop at ab.
  std::string bytes;
};

struct ReadCase {
  std::string_view scenario;
  std::vector<Stored> stored;  // written in this order; REG_SZ through WriteRegString
  std::string_view name;       // read under HKEY_LOCAL_MACHINE\Software\mtq\kesu
  std::optional<std::string> expected;
};

// Each case leaves one value in the store.
inline const std::vector<ReadCase>& ReadCasesOfEveryStore() {
  constexpr auto HKLM = HKEY_LOCAL_MACHINE;
  constexpr std::string_view kKesuKey = "Software\\mtq\\kesu";
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold on to it.
  static const std::vector<ReadCase> cases = {
      {"missing key", {{HKLM, "Software\\mtq\\other", "c1", REG_SZ, "1"}}, "c1", std::nullopt},
      {"missing value", {{HKLM, kKesuKey, "c1", REG_SZ, "1"}}, "c2", std::nullopt},
      {"same key under another root", {{HKEY_CURRENT_USER, kKesuKey, "Ver2", REG_SZ, "1.33"}}, "Ver2", std::nullopt},
      {"number value under a score's name",
       {{HKLM, kKesuKey, "kesu4", REG_DWORD, "\x64\0\0\0"s}},
       "kesu4",
       std::nullopt},
      {"binary value under a name's name", {{HKLM, kKesuKey, "name4", REG_BINARY, "abc"}}, "name4", std::nullopt},
      {"expandable string", {{HKLM, kKesuKey, "c1", REG_EXPAND_SZ, "1"}}, "c1", std::nullopt},
      {"empty text is text, not nothing", {{HKLM, kKesuKey, "Ver2", REG_SZ, ""}}, "Ver2", ""},
      {"NUL in the middle", {{HKLM, kKesuKey, "name5", REG_SZ, "ab\0cd"s}}, "name5", "ab"},
      {"NUL first", {{HKLM, kKesuKey, "name6", REG_SZ, "\0abc"s}}, "name6", ""},
      {"written as Name4, read as name4", {{HKLM, kKesuKey, "Name4", REG_SZ, "沙滩排球    "}}, "name4", "沙滩排球    "},
      {"written as ver3, read as Ver3", {{HKLM, kKesuKey, "ver3", REG_SZ, "1.3"}}, "Ver3", "1.3"},
      {"key written in capitals", {{HKLM, "SOFTWARE\\MTQ\\KESU", "kesu7", REG_SZ, "100"}}, "kesu7", "100"},
      {"second write in other case replaces",
       {{HKLM, kKesuKey, "Name4", REG_SZ, "沙滩排球    "}, {HKLM, kKesuKey, "name4", REG_SZ, "小明  "}},
       "NAME4",
       "小明  "},
      {"text replaced by a number value",
       {{HKLM, kKesuKey, "kesu4", REG_SZ, "100"}, {HKLM, kKesuKey, "KESU4", REG_DWORD, "\x64\0\0\0"s}},
       "kesu4",
       std::nullopt},
      {"Chinese with trailing blanks", {{HKLM, kKesuKey, "name9", REG_SZ, "等待着   "}}, "name9", "等待着   "},
      {"Chinese value name", {{HKLM, kKesuKey, "名字", REG_SZ, "小明"}}, "名字", "小明"},
      {"outside the basic plane", {{HKLM, kKesuKey, "name4", REG_SZ, "😀𠀀"}}, "name4", "😀𠀀"},
      {"long text",
       {{HKLM, kKesuKey, "name4", REG_SZ, std::string(3000, 'x') + "字"}},
       "name4",
       std::string(3000, 'x') + "字"},
  };
  return cases;
}

// Writes a case's values through a store at `where`, then reads the value back through
// that store and through a later one.
inline void ExpectReadBack(const std::filesystem::path& where, const ReadCase& c) {
  SCOPED_TRACE(c.scenario);
  Registry writer(where);
  for (const Stored& s : c.stored) {
    // WriteRegString takes no type, so values of other types go through WriteRaw with theirs.
    if (s.type == REG_SZ) {
      writer.WriteRegString(s.root, s.key, s.name, s.bytes);
    } else {
      writer.WriteRaw(s.root, s.key, s.name, s.type, s.bytes);
    }
  }
  // Opened after the last write, while writer is still alive: the values must be visible without
  // the first store being closed.
  Registry laterRun(where);
  const std::string_view key = "Software\\mtq\\kesu";
  EXPECT_EQ(writer.ReadRegString(HKEY_LOCAL_MACHINE, key, c.name), c.expected);
  EXPECT_EQ(laterRun.ReadRegString(HKEY_LOCAL_MACHINE, key, c.name), c.expected);
}

}  // namespace kelvaro::store::testing
