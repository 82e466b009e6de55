// The verdict that ends each round, played for real: the earlier stages are
// passed, then the round under test ends with the given hits.
#include "tests/editions/kesu/kesu_fixture.h"

namespace kelvaro::testing {
namespace {

// Plays single rounds to their end and checks the box, the state and the follow-up that the score
// and stage call for. Earlier stages are passed with real rounds first, so the round under test
// starts with a genuine stage and total. Further tests cover the bonus of the ending and the
// countdown that triggers the verdict. Boxes are scripted before time advances, and a callback
// given with one runs while that box is open, which is how the state in the middle of a round end
// is observed.
enum class Next { GameOver, NextStage, NextStageNarrowing, Ending };

// The stage counts from 0. The text is compared exactly, including its uneven blanks.
struct VerdictCase {
  int score;
  int stage;
  const char* title;
  const char* text;
  Next next;
};

std::ostream& operator<<(std::ostream& os, const VerdictCase& c) {
  return os << c.score << " hits in stage " << c.stage;
}

// Rows sit on both sides of the limits. The score needed to pass rises with the stage: 30 passes
// stage 0 but fails stage 1, 40 passes stage 1 but fails stage 2, and 50 passes stage 2 but fails
// stage 3. From 60 on the ending follows, as the rows for stages 0, 1 and 3 show.
const VerdictCase kCases[] = {
    {0, 0, "郑重宣布", " 0 分 超级白痴，不用再浪费电源了。 ", Next::GameOver},
    {14, 3, "郑重宣布", " 14 分 超级白痴，不用再浪费电源了。 ", Next::GameOver},
    {15, 0, "严重警告", " 15 分 别以为你是白痴，就可以随便乱打。 ", Next::GameOver},
    {17, 2, "严重警告", " 17 分 别以为你是白痴，就可以随便乱打。 ", Next::GameOver},
    {18, 1, "很抱歉", " 18 分 请问，你的手指是不是断过？ ", Next::GameOver},
    {29, 0, "及格边缘", " 29 分 一次，一次，又依次失败。 ", Next::GameOver},
    {30, 0, "及格底线", " 30 分 一次，一次，又一次努力。 ", Next::NextStageNarrowing},
    {30, 1, "不及格", " 30 分  为什么总是一次又一次不小心？ ", Next::GameOver},
    {31, 0, "随便一说", " 31 分 还可以，继续努力。 ", Next::NextStageNarrowing},
    {31, 3, "没有戏了", " 31 分 虽然你很努力，但是，你还是没戏。", Next::GameOver},
    {32, 0, "随便一说", " 32 分 还可以，继续努力。 ", Next::NextStageNarrowing},
    {33, 0, "轻轻松松", " 33 分 微雨燕双飞，落花人独立。好功夫。 ", Next::NextStageNarrowing},
    {33, 2, "我想再问", " 33 分 到底你要打到什么时候，你才学会放手。 ", Next::GameOver},
    {39, 0, "阳光明媚", " 39 分  踏着轻快的节拍，让我们上路。 ", Next::NextStageNarrowing},
    {39, 1, "不忍再看", " 39 分  真的希望你再多一双手。 ", Next::GameOver},
    {40, 0, "非同一般", " 40 分 一般，一般，嘻僖嬉...  ", Next::NextStage},
    {40, 1, "非同一般", " 40 分 一般，一般，嘻僖嬉...  ", Next::NextStage},
    {40, 2, "专家评述", " 40 分 巨次，你以为你会五笔啊。 ", Next::GameOver},
    {42, 1, "非同一般", " 42 分 一般，一般，嘻僖嬉...  ", Next::NextStage},
    {43, 1, "付出回报", " 43 分 认真写在你的手，幸福爬上你的脸。 ", Next::NextStage},
    {43, 2, "没有机会了", " 43 分 巨次，巨次，巨次，回去对着镜子说。 ", Next::GameOver},
    {49, 1, "树立信心", " 49 分 更快，更高，更强，超越极限。 ", Next::NextStage},
    {49, 2, "丧失信念", " 49 分 巨次，巨差，巨烂，濒临绝望。 ", Next::GameOver},
    {50, 2, "轻松得很", " 50 分 极品打字，轻松放倒身边所有人物。 ", Next::NextStage},
    {50, 3, "连声惊呼", " 50 分 站在这么高的地方往下跳，是不是很惨？ ", Next::GameOver},
    {59, 2, "风采飞扬", " 59 分 独上高楼，望尽天涯路。  ", Next::NextStage},
    {59, 3, "一声叹息", " 59 分 英雄末路，走向回家的路。 ", Next::GameOver},
    {60, 0, "第一白痴", " 60 分 极度白痴，打字打疯了！ ", Next::Ending},
    {60, 3, "第一白痴", " 60 分 极度白痴，打字打疯了！ ", Next::Ending},
    {300, 1, "第一白痴", " 300 分 极度白痴，打字打疯了！ ", Next::Ending},
};

class Verdicts : public KesuGame, public ::testing::WithParamInterface<VerdictCase> {};

// Hits that pass stages 0, 1, 2 without reaching the ending or the ranking.
constexpr int kPassing[] = {35, 45, 55};

TEST_P(Verdicts, round_end_shows_the_rows_box_and_follows_it_up) {
  const VerdictCase& c = GetParam();
  Start();
  for (int s = 0; s < c.stage; ++s) PassRounds({kPassing[s]});
  // Kept now because a game over clears the total, and the Game Over text below needs it.
  const int totalBefore = form->Total();
  // Drops the boxes of the earlier rounds, so that index 0 is the verdict under test.
  host.boxes.clear();

  host.ExpectMessage(c.title);
  if (c.next == Next::GameOver) host.ExpectMessage("Game Over");
  // The prompt comes only for a total above the default third score of 30. With 18 hits in stage 1
  // the total is 35 + 18 = 53 and a name is asked for; with 29 in stage 0 it is not.
  if (c.next == Next::GameOver && totalBefore + c.score > 30) host.ExpectInput("");
  if (c.next == Next::Ending) host.ExpectInput("");  // high enough for the ranking at every stage
  // Begin and the hits are played separately here, because journey1 has to be widened in between.
  BeginRound();
  ASSERT_EQ(el("journey1").Width.get(), 0) << "Begin itself narrows journey1";
  el("journey1").Width = 4000;  // to see whether the row narrows it again
  Hit(c.score);
  host.Advance(roundStart + 30000 - host.Now());

  const headless::Box& verdict = host.boxes.at(0);
  EXPECT_EQ(verdict.title, c.title);
  EXPECT_EQ(verdict.text, c.text);
  EXPECT_EQ(verdict.style, c.next == Next::Ending ? 32 : 64);
  EXPECT_TRUE(host.AllExpectedBoxesShown());
  EXPECT_EQ(form->Hits(), 0);
  EXPECT_EQ(el("letter").Caption.get(), "");
  EXPECT_FALSE(timer("fallTimer").Enabled.get());
  EXPECT_FALSE(timer("countdownTimer").Enabled.get());
  switch (c.next) {
    case Next::GameOver:
      EXPECT_EQ(form->Stage(), -1);
      EXPECT_TRUE(el("begin").Visible.get());
      // The sum includes the failed round: 14 hits in stage 3 give 35 + 45 + 55 + 14 = 149.
      EXPECT_EQ(host.boxes.at(1).text,
                " " + std::to_string(totalBefore + c.score) + " 分  要知道伤心总是难免的 ,你又何苦一错再错......     ");
      break;
    case Next::NextStage:
    case Next::NextStageNarrowing:
      EXPECT_TRUE(timer("animationTimer").Enabled.get());
      // The stage does not move on with the verdict; it is still that of the round just passed
      // while the transition runs.
      EXPECT_EQ(form->Stage(), c.stage);
      // The 4000 set above survives unless the row itself sets the width to 0. This is read before
      // any more time passes, since the transition changes widths too.
      EXPECT_EQ(el("journey1").Width.get(), c.next == Next::NextStageNarrowing ? 0 : 4000);
      break;
    case Next::Ending:
      EXPECT_EQ(form->Height.get(), 11800) << "the tall ending window";
      EXPECT_TRUE(el("endingClickArea").Enabled.get());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Verdicts, ::testing::ValuesIn(kCases));

// The ending row adds a bonus that depends on the stage, in 16-bit arithmetic.
struct BonusCase {
  // Hits of the rounds passed first; their number is the stage in which the ending is reached.
  std::vector<int> earlier;
  int hits;
  int total;
};

class Bonus : public KesuGame, public ::testing::WithParamInterface<BonusCase> {};

// Stage 0 gives 4 x 60 = 240. One passed round of 35 gives 35 + 60 + 120 = 215. After three passed
// rounds only the plain sum is left, 35 + 45 + 55 + 60 = 195.
TEST_P(Bonus, ending_row_sets_total_and_shows_it) {
  const BonusCase& c = GetParam();
  Start();
  for (int h : c.earlier) PassRounds({h});
  host.ExpectMessage("第一白痴");
  // 4 x 8200 = 32800 exceeds 32767 and wraps to -32736, which is no ranking total, so that row
  // must not expect a prompt.
  if (c.total > 30) host.ExpectInput("x");
  PlayRound(c.hits);
  // Unlike a game over, the ending leaves the total standing.
  EXPECT_EQ(form->Total(), c.total);
  EXPECT_EQ(el("totalValue").Caption.get(), std::to_string(c.total));
  EXPECT_TRUE(host.AllExpectedBoxesShown());
}

INSTANTIATE_TEST_SUITE_P(Stages, Bonus,
                         ::testing::Values(BonusCase{{}, 60, 240},                      // 4 x hits, whatever was there
                                           BonusCase{{35}, 60, 35 + 60 + 120},          // + 2 x hits
                                           BonusCase{{35, 45}, 60, 35 + 45 + 60 + 60},  // + hits
                                           BonusCase{{35, 45, 55}, 60, 195},            // no bonus
                                           BonusCase{{}, 8200, 32800 - 65536}));        // wraps around below zero

TEST_F(KesuGame, countdown_turns_red_at_nine_and_ends_on_the_thirtieth_tick) {
  Start();
  BeginRound();
  const ui::Rgb normal = el("countdown").ForeColor.get();
  for (int tick = 1; tick <= 29; ++tick) {
    host.Advance(1000);
    ASSERT_EQ(el("countdown").Caption.get(), std::to_string(30 - tick));
    // Tick 21 is the first to show a single digit, 30 - 21 = 9.
    EXPECT_EQ(el("countdown").ForeColor.get(), tick >= 21 ? 0xFF0000u : normal) << "showing " << 30 - tick;
  }
  EXPECT_TRUE(host.boxes.empty());
  ui::Rgb colourAtVerdict = 0;
  // The colour must be caught while the verdict is open, as it is black again by the time Advance
  // returns.
  host.ExpectMessage("郑重宣布", [&] {
    colourAtVerdict = el("countdown").ForeColor.get();
    EXPECT_EQ(el("countdown").Caption.get(), "0");
  });
  host.ExpectMessage("Game Over");
  host.Advance(1000);
  // No hits means a total of 0, so no name prompt follows the two boxes.
  EXPECT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(colourAtVerdict, 0xFF0000u);
  EXPECT_EQ(el("countdown").ForeColor.get(), 0x000000u) << "black once the round is over";
  EXPECT_EQ(el("countdown").Caption.get(), "0");
}

TEST_F(KesuGame, no_second_countdown_tick_while_the_round_end_boxes_are_open) {
  Start();
  BeginRound();
  // Stops one tick short of the end, so the next second opens the boxes.
  host.Advance(29000);
  // Let ten virtual seconds pass with each box open.
  host.ExpectMessage("郑重宣布", [&] { host.Advance(10000); });
  // A countdown still running behind a box would tick ten times here, going below zero or ending
  // the round again.
  host.ExpectMessage("Game Over", [&] { host.Advance(10000); });
  host.Advance(1000);
  EXPECT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(el("countdown").Caption.get(), "0") << "no tick went below zero";
  // Another minute shows that closing the boxes did not set the countdown going again.
  host.Advance(60000);
  EXPECT_EQ(host.boxes.size(), 2u);
}

}  // namespace
}  // namespace kelvaro::testing
