// Two copies of one program on one store, each with the ranking it read at its
// start: the game over of the one that ends later still keeps the place the other
// took meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/editions/kesu/kesu_fixture.h"
#include "tests/reliability/ranking_games.h"

namespace kelvaro::testing {
namespace {

struct LostPlaceCase {
  const char* what;
  std::initializer_list<int> laterRounds;  // the game of the copy started first, ended second
  const char* stored[6];                   // kesu4..6, name4..6 at the end
};

std::ostream& operator<<(std::ostream& os, const LostPlaceCase& c) { return os << c.what; }

const LostPlaceCase kCases[] = {
    {"its total goes below the other's first place", {30, 31}, {"101", "100", "61", "甲 ", "沙滩排球    ", "乙 "}},
    {"its total no longer makes the ranking", {30, 1}, {"101", "100", "60", "甲 ", "沙滩排球    ", "一字千金    "}},
};

class LostPlace : public ::testing::TestWithParam<LostPlaceCase> {};

TEST_P(LostPlace, a_later_game_over_keeps_the_place_the_other_copy_took) {
  const LostPlaceCase& c = GetParam();
  TempDir dir;
  const auto file = dir.path() / "registry.sqlite3";
  KesuCopy startedFirst(file);
  KesuCopy startedSecond(file);
  startedSecond.PlayGame({30, 40, 31}, "甲");  // 101: first place
  startedFirst.PlayGame(c.laterRounds, "乙");

  store::Registry nextRun(file);
  const char* values[] = {"kesu4", "kesu5", "kesu6", "name4", "name5", "name6"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(nextRun.ReadRegString(store::HKEY_LOCAL_MACHINE, "Software\\mtq\\kesu", values[i]), c.stored[i])
        << values[i];
  }
  // and the window that wrote last shows what it wrote
  EXPECT_EQ(startedFirst.form->BestName(1), "甲");
  EXPECT_EQ(startedFirst.form->element("rankName1").Caption.get(), "第一高手  甲");
}

INSTANTIATE_TEST_SUITE_P(Copies, LostPlace, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace kelvaro::testing
