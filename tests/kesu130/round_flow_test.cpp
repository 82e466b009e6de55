// Rounds of the standard edition: 33 seconds, two Begin buttons, its transitions.
#include <functional>
#include <string>

#include "tests/kesu130/kesu130_fixture.h"

namespace kelvaro::testing {
namespace {

using RoundFlow = Kesu130Game;

// Plays rounds on a simulated clock: a test queues the boxes it expects, begins a round by click
// or key, advances the time and reads the elements, timers and stage. Stage -1 is idle and 0 to 3
// are the rounds. In these tests 30, 40 and 50 hits pass the first three, after which Timer4 moves
// in the next picture before Begin returns; the fourth leads back to idle. A box has to be queued
// before the time that brings it up is advanced.
constexpr ui::Rgb kRed = 0xFF0000;

TEST_F(RoundFlow, a_round_counts_down_33_ticks_red_from_9_and_is_judged_on_the_33rd) {
  Start();
  // These checks run while the verdict is up. That is the moment to see the red 0, because Label5
  // is black again once the boxes are closed.
  host.ExpectMessage("郑重宣布", [&] {
    EXPECT_EQ(host.Now() - roundStart, 33000);
    EXPECT_EQ(el("Label5").Caption.get(), "0");
    EXPECT_EQ(el("Label5").ForeColor.get(), kRed);
  });
  host.ExpectMessage("Game Over");
  BeginRound();
  const ui::Rgb normal = el("Label5").ForeColor;
  EXPECT_EQ(el("Label5").Caption.get(), "33");
  // 23 ticks take 33 down to 10, the last value in the normal colour; the next tick gives 9 and
  // turns it red.
  host.Advance(23000);
  EXPECT_EQ(el("Label5").Caption.get(), "10");
  EXPECT_EQ(el("Label5").ForeColor.get(), normal);
  host.Advance(1000);
  EXPECT_EQ(el("Label5").Caption.get(), "9");
  EXPECT_EQ(el("Label5").ForeColor.get(), kRed);
  host.Advance(8000);
  EXPECT_EQ(el("Label5").Caption.get(), "1");
  // At 32 seconds the caption is 1 and no box has come, so the verdict belongs to the 33rd tick
  // alone.
  EXPECT_TRUE(host.boxes.empty());
  host.Advance(1000);
  ASSERT_TRUE(host.AllExpectedBoxesShown());
  EXPECT_EQ(host.boxes.front().text, " 0 分 超级白痴，不用再浪费电源了。 ");
  EXPECT_EQ(el("Label5").Caption.get(), "0");
  EXPECT_EQ(el("Label5").ForeColor.get(), kBlack);
  EXPECT_FALSE(form->timer("Timer2").Enabled.get());
  EXPECT_EQ(form->stage(), -1);
  EXPECT_TRUE(el("command1").Visible.get());
}

TEST_F(RoundFlow, passed_rounds_uncover_ib1_ib2_ib3_with_the_edition_steps_and_keep_begin_white) {
  struct Transition {
    int hits;
    const char* verdict;
    const char* picture;
    // A pointer to member lets one loop follow a different property for each picture: Width, Left
    // or Height.
    ui::Prop<int> ui::Element::*size;
    int from, to;
    // For ib2, 144 steps of 50 bring Left from 7200 to 0, the condition >= 0 still allows a 145th
    // to -50, and the 146th tick only finishes.
    int ticks;  // 8 ms ticks until Begin is back, the finishing one included
  } transitions[] = {
      {30, "及格底线", "ib1", &ui::Element::Width, 0, 7200, 241},    // +30 while <= 7180
      {40, "非同一般", "ib2", &ui::Element::Left, 7200, -50, 146},   // -50 while >= 0
      {50, "轻松得很", "ib3", &ui::Element::Height, 0, 4800, 241},   // +20 while <= 4780
  };
  host.weekday = 3;  // Tuesday: Begin is black on the idle screen only
  Start();
  ASSERT_EQ(BeginCaption(), kBlack);
  bool first = true;
  for (const Transition& t : transitions) {
    SCOPED_TRACE(t.picture);
    host.ExpectMessage(t.verdict);
    // Between stages Begin comes back with the focus on the unseen Command2.
    if (first) BeginRound(); else BeginRoundByKey(' ');
    first = false;
    // 30, 40 and 50 hits stand for stages 0, 1 and 2, so the rows have to stay in this order.
    ASSERT_EQ(form->stage(), t.hits / 10 - 3);
    Hit(t.hits);
    FinishRound();
    ASSERT_TRUE(host.AllExpectedBoxesShown());
    auto size = [&] { return (el(t.picture).*t.size).get(); };
    EXPECT_TRUE(form->timer("Timer4").Enabled.get());
    EXPECT_EQ(size(), t.from);

    // One tick short of the end the picture already has its final size, but Begin and the panel
    // are still hidden.
    host.Advance(8 * (t.ticks - 1));
    EXPECT_EQ(size(), t.to);
    EXPECT_FALSE(el("command1").Visible.get()) << "still moving";
    EXPECT_FALSE(el("Label7").Visible.get()) << "the panel is hidden while it moves";
    EXPECT_EQ(form->score(), 0);

    // The finishing tick moves nothing: it stops Timer4 and brings the buttons back.
    host.Advance(8);
    EXPECT_EQ(size(), t.to);
    EXPECT_FALSE(form->timer("Timer4").Enabled.get());
    EXPECT_TRUE(el("command1").Visible.get());
    EXPECT_TRUE(el("Command2").Visible.get());
    EXPECT_EQ(form->Focused(), &el("Command2"));
    EXPECT_EQ(BeginCaption(), kWhite);
    host.Advance(1000);
    EXPECT_EQ(size(), t.to) << "nothing moves once Begin is back";
  }

  BeginRoundByKey('\r');
  EXPECT_EQ(form->stage(), 3);
  // ib3 is collapsed again for the last stage, which has id2 as its background.
  EXPECT_EQ(el("ib3").Height.get(), 0);
  EXPECT_EQ(el("in0").Picture.get(), el("in4").Picture.get());
  EXPECT_EQ(Background(), PictureOf("id2"));
  host.ExpectMessage("郑重宣布");
  host.ExpectMessage("Game Over");
  host.ExpectInput("", "最佳排名");  // 120 in all beats the ranking
  FinishRound();
  ASSERT_TRUE(host.AllExpectedBoxesShown());
  EXPECT_EQ(BeginCaption(), kBlack) << "back on the idle screen on a Tuesday";
}

// Everything a round start shows, in one line for comparing.
std::string RoundStartState(const editions::Kesu130Form& f) {
  auto e = [&](const char* name) -> ui::Element& { return f.element(name); };
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  // One string makes a failed comparison print both states whole, so the differing part can be
  // read off. Focused() being null means no element holds the focus and keys go to the window.
  return "stage " + std::to_string(f.stage()) + ", Label10 " + e("Label10").Caption.get() +
         ", Label5 " + e("Label5").Caption.get() + ", Label4 " + e("Label4").Caption.get() +
         ", Label8 " + e("Label8").Caption.get() + ", letter " + e("Label1").Caption.get() + " at " +
         std::to_string(e("Label1").Left.get()) + "," + std::to_string(e("Label1").Top.get()) +
         ", background " + f.Picture.get()->asset + ", banner " + e("in0").Picture.get()->asset +
         " shown " + yes(e("in0").Visible) + ", command1 " + yes(e("command1").Visible) +
         ", Command2 " + yes(e("Command2").Visible) + ", Timer1 " + yes(f.timer("Timer1").Enabled) +
         ", Timer2 " + yes(f.timer("Timer2").Enabled) + ", keys to the window " +
         yes(f.Focused() == nullptr);
}

TEST_F(RoundFlow, unseen_Command2_holds_the_focus_and_starts_a_round_like_command1) {
  Start();
  const ui::Element& command2 = el("Command2");
  EXPECT_TRUE(command2.Visible.get());
  EXPECT_GE(command2.Left.get(), form->ClientWidth()) << "out of sight";
  EXPECT_EQ(form->Focused(), &command2);

  // The missing beep matters as well: a key that reaches the window with no letter to match does
  // beep.
  host.Key('x');
  EXPECT_EQ(form->stage(), -1) << "other keys are swallowed by the button";
  EXPECT_EQ(host.beeps, 0);

  struct Way {
    const char* name;
    std::function<void()> begin;
  } ways[] = {
      {"click on command1", [&] { host.Click("command1"); }},
      {"click on Command2", [&] { host.Click("Command2"); }},
      {"Space", [&] { host.Key(' '); }},
      {"Return", [&] { host.Key('\r'); }},
  };
  std::string reference;
  for (const Way& w : ways) {
    Restart();
    // Equal random numbers give each way the same letter at the same place; without them the
    // states could not be compared. They are set after Restart, just before the round begins.
    host.randoms = {0.5, 0.5, 0.5};
    w.begin();
    const std::string state = RoundStartState(*form);
    // The first way supplies the reference, and the other three are measured against it.
    if (reference.empty()) reference = state;
    EXPECT_EQ(state, reference) << w.name;
    EXPECT_EQ(form->stage(), 0) << w.name;
  }
  // The keys now reach the letter.
  Hit(1);
  EXPECT_EQ(form->score(), 1);
}

TEST_F(RoundFlow, the_last_stage_restarts_Timer3_so_its_banner_stays_up_two_seconds) {
  struct Round {
    int hits;
    const char* verdict;
    int bannerMs;  // begun 100 ms before Timer3's next tick
  } rounds[] = {{30, "及格底线", 100}, {40, "非同一般", 100}, {50, "轻松得很", 100}, {0, "郑重宣布", 2000}};
  Start();
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.verdict);
    // Moves the clock to 1900 ms within a 2000 ms period. At 500 it advances 1400; at 1950 the
    // difference is -50, and the added 2000 makes it 1950, landing in the next period.
    host.Advance((1900 - host.Now() % 2000 + 2000) % 2000);
    host.ExpectMessage(r.verdict);
    if (r.hits == 0) {
      host.ExpectMessage("Game Over");
      host.ExpectInput("", "最佳排名");  // 120 in all beats the ranking
    }
    BeginRound();
    // Checking 1 ms before and then at the limit pins the moment the banner goes: 99 and 100 ms,
    // or 1999 and 2000 in the last stage.
    host.Advance(r.bannerMs - 1);
    EXPECT_TRUE(el("in0").Visible.get());
    host.Advance(1);
    EXPECT_FALSE(el("in0").Visible.get());
    Hit(r.hits);
    FinishRound();
    // The longest transition takes 241 ticks of 8 ms, 1928 ms, so Begin is back before the next
    // row starts.
    host.Advance(3000);
  }
  EXPECT_TRUE(host.AllExpectedBoxesShown());
}

TEST_F(RoundFlow, Label10_shows_the_ranking_when_idle_and_cancels_a_running_round) {
  Start();
  host.Click("Label10");
  EXPECT_TRUE(RankingShown());
  EXPECT_EQ(el("Label13").Top.get(), 2599);
  EXPECT_EQ(form->stage(), -1);

  BeginRound();
  Hit(3);
  // 25 ticks leave 8, already in the red range, so cancelling has to restore the colour as well as
  // the number.
  host.Advance(25000);
  ASSERT_EQ(el("Label5").Caption.get(), "8");
  host.Click("Label10");
  EXPECT_EQ(form->stage(), -1);
  EXPECT_EQ(form->score(), 0);
  EXPECT_EQ(form->total(), 0);
  EXPECT_EQ(el("Label10").Caption.get(), "排名");
  EXPECT_EQ(el("Label5").Caption.get(), "33");
  EXPECT_EQ(el("Label5").ForeColor.get(), kBlack);
  EXPECT_EQ(el("Label4").Caption.get(), "0");
  EXPECT_EQ(el("Label8").Caption.get(), "0");
  EXPECT_FALSE(el("Label1").Visible.get());
  EXPECT_EQ(el("Label1").Caption.get(), "") << "no letter left to type";
  EXPECT_FALSE(form->timer("Timer1").Enabled.get());
  EXPECT_FALSE(form->timer("Timer2").Enabled.get());
  EXPECT_TRUE(el("command1").Visible.get());
  EXPECT_EQ(form->Focused(), &el("Command2"));
  EXPECT_EQ(Background(), PictureOf("id3"));
  // The same click that opens the ranking when idle must not open it when it cancels a round.
  EXPECT_TRUE(RankingHidden());
  // 60 seconds is longer than a whole round, so a countdown still running would show in Label5 or
  // bring up a box.
  host.Advance(60000);
  EXPECT_TRUE(host.boxes.empty()) << "a cancelled round gets no verdict";
  EXPECT_EQ(el("Label5").Caption.get(), "33");
}

}  // namespace
}  // namespace kelvaro::testing
