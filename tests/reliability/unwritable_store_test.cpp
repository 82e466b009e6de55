// A store that cannot be written loses nothing the player saw: the ranking in memory
// stays as each game placed it, game after game, and the store keeps what it held.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "tests/editions/kesu/kesu_fixture.h"
#include "tests/reliability/ranking_games.h"
#include "tests/reliability/unwritable_store.h"

namespace kelvaro::testing {
namespace {

using Places = std::array<const char*, 6>;  // three scores, then three names, as shown

struct UnwritableCase {
  const char* what;
  bool fromTheStart;  // no store at all; otherwise writes refused after start-up
  Places afterFirst, afterSecond;
  std::array<const char*, 6> stored;  // kesu4..6, name4..6 at the end; "<none>" for nothing
};

std::ostream& operator<<(std::ostream& os, const UnwritableCase& c) { return os << c.what; }

// Game 1 scores 61 as 甲, game 2 then places second: 31 as 乙 without a store (0, 0, 0
// to start with), 69 as 乙 against the first start's 100, 60, 30.
const UnwritableCase kCases[] = {
    {"no store at all",
     true,
     {"61", "0", "0", "甲", "", ""},
     {"61", "31", "0", "甲", "乙", ""},
     {"<none>", "<none>", "<none>", "<none>", "<none>", "<none>"}},
    {"writes refused after start-up",
     false,
     {"100", "61", "60", "沙滩排球", "甲", "一字千金"},
     {"100", "69", "61", "沙滩排球", "乙", "甲"},
     {"100", "60", "30", "沙滩排球    ", "一字千金    ", "花太香   "}},
};

class UnwritableStore : public ::testing::TestWithParam<UnwritableCase> {};

void ExpectRanking(const editions::KesuForm& form, const Places& expected, const char* when) {
  for (int place = 1; place <= 3; ++place) {
    EXPECT_EQ(std::to_string(form.BestScore(place)), expected[place - 1]) << when << ", place " << place;
    EXPECT_EQ(form.BestName(place), expected[place + 2]) << when << ", place " << place;
  }
}

TEST_P(UnwritableStore, two_placing_games_both_stay_in_the_ranking) {
  const UnwritableCase& c = GetParam();
  TempDir dir;
  const auto file = dir.path() / "registry.sqlite3";
  if (c.fromTheStart) MakeNoStore(file);
  {
    KesuCopy game(file);
    if (!c.fromTheStart) RefuseWrites(file);
    game.PlayGame({30, 31}, "甲");  // 61
    ExpectRanking(*game.form, c.afterFirst, "after the first game");
    game.PlayGame(c.fromTheStart ? std::initializer_list<int>{30, 1} : std::initializer_list<int>{30, 39}, "乙");
    ExpectRanking(*game.form, c.afterSecond, "after the second game");
    EXPECT_EQ(game.form->element("rankName2").Caption.get(), std::string("第二高手  乙"));
  }
  {
    store::Registry nextRun(file);
    const char* values[] = {"kesu4", "kesu5", "kesu6", "name4", "name5", "name6"};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(nextRun.ReadRegString(store::HKEY_LOCAL_MACHINE, kRankingKey, values[i]).value_or("<none>"),
                c.stored[i])
          << values[i] << " in the store";
    }
  }
  AllowWrites(file);
}

INSTANTIATE_TEST_SUITE_P(Stores, UnwritableStore, ::testing::ValuesIn(kCases), [](const auto& info) {
  return info.index == 0 ? std::string("no_store") : std::string("writes_refused");
});

}  // namespace
}  // namespace kelvaro::testing
