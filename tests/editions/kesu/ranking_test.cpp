// Game over, the placement of a total among the top three, and the display.
#include "tests/editions/kesu/kesu_fixture.h"

namespace kelvaro::testing {
namespace {

// Plays kesu to its game over and checks where the total lands in the stored top three. A table
// row gives the hits per round and the ranking they must leave; the parameterised test passes the
// earlier rounds, ends the game with the last one, then compares the form, the registry and the
// labels. Every test begins with an empty store, so totals compete with the first-start scores
// 100, 60 and 30. Replies to boxes are queued before the round is played, because the boxes open
// while virtual time advances.
struct PlacementCase {
  std::vector<int> rounds;  // hits per round; the last one ends the game
  int total;
  const char* prompt;  // nullptr: no prompt
  int best[3];
  const char* names[3];
  const char* stored[6];  // kesu4..6, name4..6
};

// gtest prints this for a failing row; without it the parameter would show up as raw bytes.
std::ostream& operator<<(std::ostream& os, const PlacementCase& c) { return os << "total " << c.total; }

// A total must beat a score to take its place: 30 + 30 = 60 ties with second and goes in below it,
// while 61 takes second and pushes 60 down. A total of 30 only ties with third and gets no prompt.
// A stored name is followed by as many blanks as it has characters: two for 新人, four for 沙滩排球.
const PlacementCase kPlacements[] = {
    {{30, 1},
     31,
     "  ~~~ 曾经沧海难为水 ·  除却巫山不是云 ~~~  \r\r               《 恭喜 阁下 》\r\r               打字成绩排在第三",
     {100, 60, 31},
     {"沙滩排球", "一字千金", "新人"},
     {"100", "60", "31", "沙滩排球    ", "一字千金    ", "新人  "}},
    {{30, 30},
     60,
     "  ~~~ 好句有情怜夜月 ·  落花无语怨东风 ~~~  \r\r               《 痛惜 阁下 》\r\r               打字成绩排在前三",
     {100, 60, 60},
     {"沙滩排球", "一字千金", "新人"},
     {"100", "60", "60", "沙滩排球    ", "一字千金    ", "新人  "}},
    {{30, 31},
     61,
     "  ~~~ 衣带渐宽终不悔 ·  为伊消得人憔悴 ~~~  \r\r               《 恭喜 阁下 》\r\r               打字成绩排在第二",
     {100, 61, 60},
     {"沙滩排球", "新人", "一字千金"},
     {"100", "61", "60", "沙滩排球    ", "新人  ", "一字千金    "}},
    {{30, 40, 30},
     100,
     "  ~~~ 从此无心爱良夜 ·  任他明月下西楼 ~~~  \r\r               《 痛惜 阁下 》\r\r               打字成绩排在前二",
     {100, 100, 60},
     {"沙滩排球", "新人", "一字千金"},
     {"100", "100", "60", "沙滩排球    ", "新人  ", "一字千金    "}},
    {{30, 40, 31},
     101,
     "  ~~~ 海到无边天作岸 ·  山登绝顶我为峰 ~~~  \r\r               《 恭喜 阁下 》\r\r               打字成绩排在第一",
     {101, 100, 60},
     {"新人", "沙滩排球", "一字千金"},
     {"101", "100", "60", "新人  ", "沙滩排球    ", "一字千金    "}},
    {{30, 0},
     30,
     nullptr,
     {100, 60, 30},
     {"沙滩排球", "一字千金", "花太香"},
     {"100.0", "60", "30", "沙滩排球    ", "一字千金    ", "花太香   "}},
};

class Placements : public KesuGame, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placements, game_over_places_the_total_with_the_typed_name) {
  const PlacementCase& c = GetParam();
  // The defaults must be in the store before kesu4 is changed, or the first start would overwrite
  // the change.
  Start();
  // A text that reads as 100 but is not what the game writes: it survives only if nothing is written.
  SetValue("kesu4", "100.0");
  // The bound leaves out the last entry: {30, 40, 31} passes 30 and 40 here, and 31 ends the game
  // below.
  for (std::size_t r = 0; r + 1 < c.rounds.size(); ++r) PassRounds({c.rounds[r]});
  host.ExpectMessage();
  host.ExpectMessage("Game Over");
  if (c.prompt) host.ExpectInput("新人", "最佳排名");
  PlayRound(c.rounds.back());
  ASSERT_TRUE(host.AllExpectedBoxesShown());
  EXPECT_EQ(form->Stage(), -1);
  // Game over has already cleared the total, so the placement can only be seen in the best scores.
  EXPECT_EQ(form->Total(), 0);

  const headless::Box* prompt = nullptr;
  for (const headless::Box& b : host.boxes)
    if (b.kind == headless::Box::Input) prompt = &b;
  if (c.prompt) {
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text, c.prompt);
  } else {
    EXPECT_EQ(prompt, nullptr);
  }
  for (int place = 1; place <= 3; ++place) {
    EXPECT_EQ(form->BestScore(place), c.best[place - 1]) << "place " << place;
    EXPECT_EQ(form->BestName(place), c.names[place - 1]) << "place " << place;
  }
  const char* values[] = {"kesu4", "kesu5", "kesu6", "name4", "name5", "name6"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Value(values[i]), c.stored[i]) << values[i];
  // The ranking is shown whatever the total.
  for (const char* label : {"rankName1", "rankName2", "rankName3", "rankScore3", "rankScore2", "rankScore1"})
    EXPECT_TRUE(el(label).Visible.get()) << label;
  EXPECT_EQ(el("rankScore1").Caption.get(), std::string(" ").append(std::to_string(c.best[0])).append(" 分"));
  EXPECT_EQ(el("rankName3").Caption.get(), std::string("第三高手  ") + c.names[2]);
}

INSTANTIATE_TEST_SUITE_P(FirstStartRanking, Placements, ::testing::ValuesIn(kPlacements));

TEST_F(KesuGame, cancelled_name_prompt_stores_an_empty_name) {
  Start();
  PassRounds({30});
  host.ExpectMessage();
  host.ExpectMessage("Game Over");
  host.ExpectInput("");
  // 30 + 31 = 61 beats the 60 in second place, so the prompt appears and its empty reply becomes
  // the name.
  PlayRound(31);
  EXPECT_EQ(form->BestScore(2), 61);
  EXPECT_EQ(form->BestName(2), "");
  EXPECT_EQ(Value("name5"), "");
  EXPECT_EQ(Value("kesu5"), "61");
  EXPECT_EQ(el("rankName2").Caption.get(), "第二高手  ");
}

TEST_F(KesuGame, typed_name_keeps_its_blanks_until_the_next_start) {
  Start();
  PassRounds({30});
  host.ExpectMessage();
  host.ExpectMessage("Game Over");
  host.ExpectInput("  Ann ");
  PlayRound(31);
  // Two blanks belong to the label and two to the typed name; only reading the name back at the
  // next start trims it.
  EXPECT_EQ(el("rankName2").Caption.get(), "第二高手    Ann ");
  EXPECT_EQ(Value("name5"), "  Ann       ");
  Restart();
  EXPECT_EQ(form->BestName(2), "Ann");
}

TEST_F(KesuGame, ranking_labels_slide_to_rest_in_order) {
  Start();
  host.Click("rankingOrCancel");
  EXPECT_EQ(el("rankName3").Top.get(), 2599);
  EXPECT_EQ(el("rankName2").Top.get(), 1799);
  EXPECT_EQ(el("rankName1").Top.get(), 999);
  EXPECT_EQ(el("rankScore1").Caption.get(), " 100 分");
  EXPECT_EQ(el("rankScore2").Caption.get(), " 60 分");
  EXPECT_EQ(el("rankScore3").Caption.get(), " 30 分");
  EXPECT_EQ(el("rankName2").Caption.get(), "第二高手  一字千金");
  EXPECT_GT(host.repaints, 20) << "the slides are seen moving";
  // Three slides of 400 to 700 ms each, so 1200 to 2100 ms in all.
  EXPECT_GE(host.pausedMs, 3 * 400);
  EXPECT_LE(host.pausedMs, 3 * 700);
}

}  // namespace
}  // namespace kelvaro::testing
