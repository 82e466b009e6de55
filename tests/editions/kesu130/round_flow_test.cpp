// Rounds of the standard edition: 33 seconds, two Begin buttons, its transitions.
#include <functional>
#include <string>

#include "tests/editions/kesu130/kesu130_fixture.h"

namespace kelvaro::testing {
namespace {

using RoundFlow = Kesu130Game;

// Plays rounds in virtual time and checks what each tick, key and click leaves on screen. A round
// runs for 33 seconds; a passed one starts a transition driven by animationTimer, and a failed or
// cancelled one leads back to the idle screen. Verdict boxes have to be scripted before the time
// that opens them is advanced. Rounds can be begun by a click or by a key, and one test compares
// the state after each way as a single line of text.
constexpr ui::Rgb kRed = 0xFF0000;

TEST_F(RoundFlow, a_round_counts_down_33_ticks_red_from_9_and_is_judged_on_the_33rd) {
  Start();
  // The callback runs while the verdict box is open, the only moment when the 0 is still red;
  // after the boxes close, the idle screen has turned it black.
  host.ExpectMessage("郑重宣布", [&] {
    EXPECT_EQ(host.Now() - roundStart, 33000);
    EXPECT_EQ(el("countdown").Caption.get(), "0");
    EXPECT_EQ(el("countdown").ForeColor.get(), kRed);
  });
  host.ExpectMessage("Game Over");
  BeginRound();
  const ui::Rgb normal = el("countdown").ForeColor;
  EXPECT_EQ(el("countdown").Caption.get(), "33");
  // 23 ticks of one second: 33 - 23 = 10, the last value in the normal colour.
  host.Advance(23000);
  EXPECT_EQ(el("countdown").Caption.get(), "10");
  EXPECT_EQ(el("countdown").ForeColor.get(), normal);
  host.Advance(1000);
  EXPECT_EQ(el("countdown").Caption.get(), "9");
  EXPECT_EQ(el("countdown").ForeColor.get(), kRed);
  host.Advance(8000);
  EXPECT_EQ(el("countdown").Caption.get(), "1");
  // After 32 seconds the countdown stands at 1 and nothing has been judged yet.
  EXPECT_TRUE(host.boxes.empty());
  host.Advance(1000);
  ASSERT_TRUE(host.AllExpectedBoxesShown());
  EXPECT_EQ(host.boxes.front().text, " 0 分 超级白痴，不用再浪费电源了。 ");
  EXPECT_EQ(el("countdown").Caption.get(), "0");
  EXPECT_EQ(el("countdown").ForeColor.get(), kBlack);
  EXPECT_FALSE(form->timer("countdownTimer").Enabled.get());
  EXPECT_EQ(form->Stage(), -1);
  EXPECT_TRUE(el("begin").Visible.get());
}

TEST_F(RoundFlow, passed_rounds_uncover_journey1_journey2_journey3_with_the_edition_steps_and_keep_begin_white) {
  struct Transition {
    int hits;
    const char* verdict;
    const char* picture;
    // Points to the property that moves, so one loop can check a width, a left edge and a height
    // alike.
    ui::Prop<int> ui::Element::*size;
    int from, to;
    // One tick per step plus one that finds the limit passed. Width: 7200 / 30 = 240 steps, 241
    // ticks. Left: 144 steps of 50 reach 0, one more goes to -50, 146 ticks. Height: 4800 / 20 =
    // 240 steps, 241 ticks.
    int ticks;  // 8 ms ticks until Begin is back, the finishing one included
  } transitions[] = {
      {30, "及格底线", "journey1", &ui::Element::Width, 0, 7200, 241},   // +30 while <= 7180
      {40, "非同一般", "journey2", &ui::Element::Left, 7200, -50, 146},  // -50 while >= 0
      {50, "轻松得很", "journey3", &ui::Element::Height, 0, 4800, 241},  // +20 while <= 4780
  };
  host.weekday = 3;  // Tuesday: Begin is black on the idle screen only
  Start();
  // Makes sure the caption starts out black, or the white found after each transition would prove
  // nothing.
  ASSERT_EQ(BeginCaption(), kBlack);
  bool first = true;
  for (const Transition& t : transitions) {
    SCOPED_TRACE(t.picture);
    host.ExpectMessage(t.verdict);
    // Between stages Begin comes back with the focus on the unseen focusButton.
    if (first)
      BeginRound();
    else
      BeginRoundByKey(' ');
    first = false;
    // The hits of each row also give its stage: 30 / 10 - 3 = 0, then 1 for 40 and 2 for 50.
    ASSERT_EQ(form->Stage(), t.hits / 10 - 3);
    Hit(t.hits);
    FinishRound();
    ASSERT_TRUE(host.AllExpectedBoxesShown());
    auto size = [&] { return (el(t.picture).*t.size).get(); };
    EXPECT_TRUE(form->timer("animationTimer").Enabled.get());
    // FinishRound stops exactly on the 33rd second, so the timer is on but its first 8 ms tick is
    // still to come.
    EXPECT_EQ(size(), t.from);

    // One tick short of the end the picture is already in place, yet Begin stays hidden: the
    // closing tick moves nothing and only brings the controls back.
    host.Advance(8 * (t.ticks - 1));
    EXPECT_EQ(size(), t.to);
    EXPECT_FALSE(el("begin").Visible.get()) << "still moving";
    EXPECT_FALSE(el("version").Visible.get()) << "the panel is hidden while it moves";
    EXPECT_EQ(form->Hits(), 0);

    host.Advance(8);
    EXPECT_EQ(size(), t.to);
    EXPECT_FALSE(form->timer("animationTimer").Enabled.get());
    EXPECT_TRUE(el("begin").Visible.get());
    EXPECT_TRUE(el("focusButton").Visible.get());
    EXPECT_EQ(form->Focused(), &el("focusButton"));
    EXPECT_EQ(BeginCaption(), kWhite);
    // Room for 125 more ticks of 8 ms, enough to show any further movement.
    host.Advance(1000);
    EXPECT_EQ(size(), t.to) << "nothing moves once Begin is back";
  }

  // The fourth round is begun with Return where the loop used Space, as both keys must press the
  // focused button.
  BeginRoundByKey('\r');
  EXPECT_EQ(form->Stage(), 3);
  EXPECT_EQ(el("journey3").Height.get(), 0);
  EXPECT_EQ(el("stageBanner").Picture.get(), el("bannerStage4").Picture.get());
  EXPECT_EQ(Background(), PictureOf("lastRoundBackground"));
  // No hits are made here, so the round fails, but the total of 30 + 40 + 50 = 120 from the
  // earlier stages still earns the name prompt.
  host.ExpectMessage("郑重宣布");
  host.ExpectMessage("Game Over");
  host.ExpectInput("", "最佳排名");  // 120 in all beats the ranking
  FinishRound();
  ASSERT_TRUE(host.AllExpectedBoxesShown());
  EXPECT_EQ(BeginCaption(), kBlack) << "back on the idle screen on a Tuesday";
}

// Everything a round start shows, in one line for comparing.
std::string RoundStartState(const editions::Kesu130Form& f) {
  // The explicit return type matters: without it the lambda would return a copy of the element,
  // not the element itself.
  auto e = [&](const char* name) -> ui::Element& { return f.element(name); };
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  // The text includes the letter and its position, which are drawn at random, so two states
  // compare equal only if both rounds got the same draws.
  return "stage " + std::to_string(f.Stage()) + ", rankingOrCancel " + e("rankingOrCancel").Caption.get() +
         ", countdown " + e("countdown").Caption.get() + ", hitsValue " + e("hitsValue").Caption.get() +
         ", totalValue " + e("totalValue").Caption.get() + ", letter " + e("letter").Caption.get() + " at " +
         std::to_string(e("letter").Left.get()) + "," + std::to_string(e("letter").Top.get()) + ", background " +
         f.Picture.get()->asset + ", banner " + e("stageBanner").Picture.get()->asset + " shown " +
         yes(e("stageBanner").Visible) + ", begin " + yes(e("begin").Visible) + ", focusButton " +
         yes(e("focusButton").Visible) + ", fallTimer " + yes(f.timer("fallTimer").Enabled) + ", countdownTimer " +
         yes(f.timer("countdownTimer").Enabled) + ", keys to the window " + yes(f.Focused() == nullptr);
}

TEST_F(RoundFlow, unseen_focusButton_holds_the_focus_and_starts_a_round_like_begin) {
  Start();
  const ui::Element& focusButton = el("focusButton");
  EXPECT_TRUE(focusButton.Visible.get());
  EXPECT_GE(focusButton.Left.get(), form->ClientWidth()) << "out of sight";
  EXPECT_EQ(form->Focused(), &focusButton);

  // With the focus on the button the key never reaches the window, which would have answered a
  // wrong letter with a beep.
  host.Key('x');
  EXPECT_EQ(form->Stage(), -1) << "other keys are swallowed by the button";
  EXPECT_EQ(host.beeps, 0);

  struct Way {
    const char* name;
    std::function<void()> begin;
  } ways[] = {
      {"click on begin", [&] { host.Click("begin"); }},
      {"click on focusButton", [&] { host.Click("focusButton"); }},
      {"Space", [&] { host.Key(' '); }},
      {"Return", [&] { host.Key('\r'); }},
  };
  std::string reference;
  for (const Way& w : ways) {
    Restart();
    // The same draws for each way, so that letter and position can't differ between the compared
    // states.
    host.randoms = {0.5, 0.5, 0.5};
    w.begin();
    const std::string state = RoundStartState(*form);
    // The first way sets the reference, so this compares the ways with one another; the stage
    // check below ties them to a round that really began.
    if (reference.empty()) reference = state;
    EXPECT_EQ(state, reference) << w.name;
    EXPECT_EQ(form->Stage(), 0) << w.name;
  }
  // The keys now reach the letter.
  Hit(1);
  EXPECT_EQ(form->Hits(), 1);
}

TEST_F(RoundFlow, the_last_stage_restarts_bannerTimer_so_its_banner_stays_up_two_seconds) {
  struct Round {
    int hits;
    const char* verdict;
    int bannerMs;  // begun 100 ms before bannerTimer's next tick
  } rounds[] = {{30, "及格底线", 100}, {40, "非同一般", 100}, {50, "轻松得很", 100}, {0, "郑重宣布", 2000}};
  Start();
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.verdict);
    // Moves the clock to 1900 ms past a multiple of 2000, which is 100 ms before the next tick.
    // Adding 2000 keeps the remainder from going negative: at 1950 past, (1900 - 1950 + 2000) %
    // 2000 = 1950 ms of waiting leads to 1900 again.
    host.Advance((1900 - host.Now() % 2000 + 2000) % 2000);
    host.ExpectMessage(r.verdict);
    if (r.hits == 0) {
      host.ExpectMessage("Game Over");
      host.ExpectInput("", "最佳排名");  // 120 in all beats the ranking
    }
    BeginRound();
    // Stopping 1 ms early and then stepping over the edge pins the banner's end to the exact
    // millisecond.
    host.Advance(r.bannerMs - 1);
    EXPECT_TRUE(el("stageBanner").Visible.get());
    host.Advance(1);
    EXPECT_FALSE(el("stageBanner").Visible.get());
    Hit(r.hits);
    FinishRound();
    // The longest transition takes 241 * 8 = 1928 ms, so Begin is back and can be clicked when the
    // next round is set up.
    host.Advance(3000);
  }
  EXPECT_TRUE(host.AllExpectedBoxesShown());
}

TEST_F(RoundFlow, rankingOrCancel_shows_the_ranking_when_idle_and_cancels_a_running_round) {
  Start();
  host.Click("rankingOrCancel");
  EXPECT_TRUE(RankingShown());
  EXPECT_EQ(el("rankName3").Top.get(), 2599);
  EXPECT_EQ(form->Stage(), -1);

  BeginRound();
  Hit(3);
  // 33 - 25 = 8 puts the countdown in its red range, so the cancel also has to restore the black
  // colour.
  host.Advance(25000);
  ASSERT_EQ(el("countdown").Caption.get(), "8");
  host.Click("rankingOrCancel");
  EXPECT_EQ(form->Stage(), -1);
  EXPECT_EQ(form->Hits(), 0);
  EXPECT_EQ(form->Total(), 0);
  EXPECT_EQ(el("rankingOrCancel").Caption.get(), "排名");
  EXPECT_EQ(el("countdown").Caption.get(), "33");
  EXPECT_EQ(el("countdown").ForeColor.get(), kBlack);
  EXPECT_EQ(el("hitsValue").Caption.get(), "0");
  EXPECT_EQ(el("totalValue").Caption.get(), "0");
  EXPECT_FALSE(el("letter").Visible.get());
  EXPECT_EQ(el("letter").Caption.get(), "") << "no letter left to type";
  EXPECT_FALSE(form->timer("fallTimer").Enabled.get());
  EXPECT_FALSE(form->timer("countdownTimer").Enabled.get());
  EXPECT_TRUE(el("begin").Visible.get());
  EXPECT_EQ(form->Focused(), &el("focusButton"));
  EXPECT_EQ(Background(), PictureOf("idleBackground"));
  // The ranking was opened before the round; a cancel must not bring it back.
  EXPECT_TRUE(RankingHidden());
  // Far beyond the 8 seconds that were left, so a countdown still running would have opened a
  // verdict box.
  host.Advance(60000);
  EXPECT_TRUE(host.boxes.empty()) << "a cancelled round gets no verdict";
  EXPECT_EQ(el("countdown").Caption.get(), "33");
}

}  // namespace
}  // namespace kelvaro::testing
