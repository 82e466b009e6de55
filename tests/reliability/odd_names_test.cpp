// Whatever a player types as a name, and whatever bytes another program left in
// the store, the ranking keeps it and the game reads it back as text.
#include "tests/editions/kesu/kesu_fixture.h"
#include "text/utf8.h"

namespace kelvaro::testing {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct NameCase {
  const char* what;
  std::string typed;
  std::string afterRestart;  // start-up trims blanks and repairs the encoding
};

std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.what; }

const NameCase kNames[] = {
    {"empty", "", ""},
    {"one character", "x", "x"},
    {"ten thousand characters", Repeat("字", 10000), Repeat("字", 10000)},
    {"control characters", "\x01\x02\tA\x1b[31m\x7f", "\x01\x02\tA\x1b[31m\x7f"},
    {"carriage returns", "\rAnn\r\nLee\r", "\rAnn\r\nLee\r"},
    {"emoji", "😀👍🏽🇨🇳", "😀👍🏽🇨🇳"},
    {"right to left", "\u202Eשלום\u200F مرحبا", "\u202Eשלום\u200F مرحبا"},
    {"surrounding blanks", "   Ann Lee  ", "Ann Lee"},
    {"only blanks", "     ", ""},
    {"invalid UTF-8",
     "\xFF\xFE"
     "ab\xC3",
     "\uFFFD\uFFFD"
     "ab\uFFFD"},
    {"stray continuation bytes", "abc\x80\x80", "abc\uFFFD\uFFFD"},
};

class OddNames : public KesuGame, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OddNames, a_typed_name_survives_the_ranking_and_a_restart) {
  const NameCase& c = GetParam();
  Start();
  PassRounds({30});
  host.ExpectMessage();
  host.ExpectMessage("Game Over");
  host.ExpectInput(c.typed, "最佳排名");
  PlayRound(1);  // total 31: third place
  ASSERT_TRUE(host.AllExpectedBoxesShown());
  EXPECT_EQ(form->BestScore(3), 31);
  EXPECT_EQ(form->BestName(3), c.typed) << "kept as typed until the program ends";
  EXPECT_EQ(el("rankName3").Caption.get(), "第三高手  " + c.typed);

  Restart();
  EXPECT_EQ(form->BestScore(3), 31);
  EXPECT_EQ(form->BestName(3), c.afterRestart);
  EXPECT_EQ(form->BestName(2), "一字千金") << "the other places are untouched";
  host.Click("rankingOrCancel");
  EXPECT_EQ(el("rankName3").Caption.get(), "第三高手  " + c.afterRestart);
}

INSTANTIATE_TEST_SUITE_P(Names, OddNames, ::testing::ValuesIn(kNames));

// Stored bytes against what the window shows: each ill-formed part becomes one
// U+FFFD, valid text passes unchanged.
struct StoredCase {
  const char* what;
  std::string stored;
  std::string shown;
};

std::ostream& operator<<(std::ostream& os, const StoredCase& c) { return os << c.what; }

const StoredCase kStored[] = {
    {"valid Chinese", "沙滩排球    ", "沙滩排球"},
    {"Latin-1 text", "Jos\xE9 M\xFCller", "Jos\uFFFD M\uFFFDller"},
    {"truncated sequence before a blank", "\xE4\xB8 x", "\uFFFD x"},
    {"truncated at the end", "ok\xF0\x9F\x98", "ok\uFFFD"},
    {"overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
    {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"bytes F5 to FF", "\xF5\xF8\xFC\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"blank inside a sequence", "\xE5 \xAD\x97", "\uFFFD \uFFFD\uFFFD"},
};

class StoredBytes : public KesuGame, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBytes, invalid_names_in_the_store_read_back_with_replacement_characters) {
  const StoredCase& c = GetParam();
  Start();
  registry->WriteRaw(store::HKEY_LOCAL_MACHINE, "Software\\mtq\\kesu", "name4", store::REG_SZ, c.stored);
  Restart();
  EXPECT_EQ(form->BestName(1), c.shown);
  EXPECT_EQ(text::ValidUtf8(form->BestName(1)), form->BestName(1)) << "valid text";
  host.Click("rankingOrCancel");
  EXPECT_EQ(el("rankName1").Caption.get(), "第一高手  " + c.shown);
}

INSTANTIATE_TEST_SUITE_P(Bytes, StoredBytes, ::testing::ValuesIn(kStored));

// Values no name box can produce, put in by another hand (the machine's key is open to
// every user): the ranking shows what its label has room for, at least a pixel a
// character (2055 twips: 137 characters), and never lays out the rest.
struct HostileCase {
  const char* what;
  int type;
  std::string stored;
  std::string shown;  // after the place's prefix
};

std::ostream& operator<<(std::ostream& os, const HostileCase& c) { return os << c.what; }

const HostileCase kHostile[] = {
    {"the longest name a name box takes", store::REG_SZ, Repeat("字", 32767), Repeat("字", 32767)},
    {"one character longer", store::REG_SZ, Repeat("字", 32768), Repeat("字", 137)},
    {"a megabyte of letters", store::REG_SZ, std::string(1 << 20, 'W'), std::string(137, 'W')},
    {"a megabyte of another type", store::REG_BINARY, std::string(1 << 20, 'W'), ""},
};

class HostileNames : public KesuGame, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileNames, a_name_longer_than_any_name_box_shows_cut_to_its_label) {
  const HostileCase& c = GetParam();
  Start();
  registry->WriteRaw(store::HKEY_LOCAL_MACHINE, "Software\\mtq\\kesu", "name4", c.type, c.stored);
  Restart();
  host.Click("rankingOrCancel");
  EXPECT_EQ(el("rankName1").Caption.get(), "第一高手  " + c.shown);
  EXPECT_EQ(form->BestName(1), c.type == store::REG_SZ ? c.stored : "") << "kept whole all the same";
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileNames, ::testing::ValuesIn(kHostile));

}  // namespace
}  // namespace kelvaro::testing
