// Whole games of kesu in virtual time, with a scripted typist.
#include "tests/game/kesu_fixture.h"

namespace kelvaro::testing {
namespace {

// Plays complete games of kesu from Begin to the idle screen, with the host moving virtual time
// and typing the letters. Rounds last 30 seconds, and boxes are scripted before the time that
// opens them is advanced. The long first test follows four passed stages through their
// transitions, the ending's pages and back. The others take the shorter ways out, by failure, a
// high first score, the hot spot or a cancel, and pin down details of letters, banner and panel.
// Many of them close with the same check of the idle state.
class WholeGame : public KesuGame {
 protected:
  // Checks only what every way back to the idle screen has in common. The ranking is left out
  // because it depends on the way taken, and callers that care check it themselves.
  void ExpectIdle() {
    EXPECT_EQ(form->stage(), -1);
    EXPECT_EQ(form->score(), 0);
    EXPECT_EQ(form->total(), 0);
    EXPECT_TRUE(el("Command1").Visible.get());
    EXPECT_EQ(el("Label10").Caption.get(), "排名");
    EXPECT_FALSE(timer("Timer1").Enabled.get());
    EXPECT_FALSE(timer("Timer2").Enabled.get());
  }
  // The pointer belongs to the current picture and holds only while that picture lives. Callers
  // compare it with a std::string, so the text is compared and not the address.
  const char* Background() { return form->Picture.get() ? form->Picture.get()->asset.c_str() : "<none>"; }
  void ClickWindowOutsideEverything() { host.ClickAt(6500, 300); }
};

TEST_F(WholeGame, four_passed_stages_lead_through_every_transition_into_the_ending_and_back) {
  Start();
  // Stage 0: uncovering ib1 from the left.
  host.ExpectMessage("确实很快");
  PlayRound(35);
  EXPECT_EQ(el("ib1").Width.get(), 0);
  // 100 ticks of 8 ms, which stops the transition somewhere in the middle.
  host.Advance(8 * 100);
  EXPECT_FALSE(el("Command1").Visible.get()) << "Begin waits for the transition";
  EXPECT_FALSE(el("Label4").Visible.get()) << "the panel is hidden while it plays";
  host.Advance(6000);
  EXPECT_EQ(el("ib1").Width.get(), 7200);
  EXPECT_TRUE(el("Command1").Visible.get());
  EXPECT_FALSE(timer("Timer4").Enabled.get());

  // Stage 1: ib2 slides in from the right, from where ShowPanel parked it.
  host.ExpectMessage("告一段落");
  // Begun by hand, not with PlayRound, so the stage's opening state can be checked before any
  // letter is typed.
  BeginRound();
  EXPECT_EQ(el("ib2").Left.get(), 7355);
  EXPECT_EQ(el("ib1").Top.get(), -760);
  EXPECT_EQ(el("in0").Picture.get(), el("in2").Picture.get());
  EXPECT_TRUE(el("in0").Visible.get());
  Hit(45);
  // The remainder is worked out from the clock, so time already spent in the round isn't counted
  // twice.
  host.Advance(roundStart + 30000 - host.Now());
  host.Advance(6000);
  EXPECT_EQ(el("ib2").Left.get(), -25);
  // Hits of passed stages add up: 35 + 45 = 80, and later 80 + 55 + 65 = 200.
  EXPECT_EQ(form->total(), 80);

  // Stage 2: ib3 grows downwards.
  host.ExpectMessage("终身成就");
  PlayRound(55);
  EXPECT_EQ(el("ib2").Top.get(), -1300);
  host.Advance(6000);
  EXPECT_EQ(el("ib3").Height.get(), 5820);
  EXPECT_TRUE(el("Command1").Visible.get());

  // Stage 3: 65 hits, a total of 200, first place.
  host.ExpectMessage("第一白痴");
  host.ExpectInput("冠军");
  BeginRound();
  EXPECT_EQ(Background(), std::string("kesu/id2.jpg"));
  EXPECT_EQ(el("in0").Picture.get(), el("in4").Picture.get());
  EXPECT_EQ(el("ib3").Height.get(), 750);
  // With a top of -750 and a height of 750 its lower edge lies at 0, so nothing of it reaches into
  // the window.
  EXPECT_EQ(el("ib3").Top.get(), -750);
  Hit(65);
  host.Advance(roundStart + 30000 - host.Now());
  EXPECT_EQ(Value("kesu4"), "200");
  // The stored name is followed by as many spaces as it has characters, two for 冠军.
  EXPECT_EQ(Value("name4"), "冠军  ");

  // The first page: the tall window, ib1 scrolled up to -6.
  EXPECT_EQ(form->Caption.get(), "");
  // The ending moves and stretches the window; these values must all be undone on the way back,
  // where Top is 3300, Left 4060 and Height 5115 again.
  EXPECT_EQ(form->Top.get(), -260);
  EXPECT_EQ(form->Left.get(), 4000);
  EXPECT_EQ(form->Height.get(), 11800);
  EXPECT_EQ(el("ib1").Top.get(), -6);
  EXPECT_EQ(el("ib1").Width.get(), 7200);
  // Timer3 too was stopped, but the round end that called the ending starts it again.
  for (const char* t : {"Timer1", "Timer2", "Timer4"}) EXPECT_FALSE(timer(t).Enabled.get()) << t;
  // Image7 spans the window's width and takes the clicks that turn the first pages.
  EXPECT_EQ(el("Image7").Width.get(), 7200);
  EXPECT_EQ(el("Image1").Width.get(), 1);
  EXPECT_EQ(form->formClicks(), 0);

  host.Click("Image7");  // to the second page
  // Each page turn hands the next picture to the window or to Image7 and puts the elements it came
  // from back to their resting places.
  EXPECT_EQ(Background(), std::string("kesu/ib2.jpg"));
  EXPECT_EQ(el("ib1").Width.get(), 0);
  EXPECT_EQ(el("ib1").Top.get(), -760);
  EXPECT_EQ(el("ib2").Left.get(), 7200);
  EXPECT_EQ(el("ib2").Top.get(), -1300);
  EXPECT_EQ(el("ib3").Top.get(), 0);
  EXPECT_EQ(form->formClicks(), 1);

  host.Click("Image7");  // to the third page
  EXPECT_EQ(form->Picture.get(), nullptr) << "the window's own picture is cleared";
  EXPECT_EQ(el("Image7").Picture.get(), el("ib3").Picture.get());
  EXPECT_EQ(el("Image7").Left.get(), -15);
  EXPECT_EQ(el("ib3").Height.get(), 0);
  EXPECT_EQ(el("ib3").Top.get(), -750);
  EXPECT_EQ(form->formClicks(), 2);

  host.Click("Image7");  // to the text page
  EXPECT_FALSE(el("Image7").Visible.get());
  EXPECT_EQ(Background(), std::string("kesu/id2.jpg"));
  EXPECT_TRUE(el("ZQ").Visible.get());
  EXPECT_EQ(el("ZQ").Top.get(), 10000);
  // From here the stage counts uncovered strips: it starts at 4 and goes up by one for each of the
  // seven, so it ends at 4 + 7 = 11.
  EXPECT_EQ(form->stage(), 4);
  host.Advance(30000);
  const std::pair<const char*, int> strips[] = {{"Image1", 2401}, {"Image2", 2386}, {"Image4", 2401},
                                                {"Image5", 2401}, {"Image6", 2401}, {"Image8", 2386},
                                                {"Image9", 2401}};
  for (auto [name, width] : strips) {
    EXPECT_TRUE(el(name).Visible.get()) << name;
    EXPECT_EQ(el(name).Width.get(), width) << name;
  }
  EXPECT_EQ(form->stage(), 11);
  EXPECT_FALSE(timer("Timer4").Enabled.get());
  EXPECT_EQ(timer("Timer4").Interval.get(), 8);

  host.Click("Image7");  // Image7 is hidden: nothing happens
  // Still 3, so the click on the hidden element wasn't counted as a page turn.
  EXPECT_EQ(form->formClicks(), 3);
  // With Image7 hidden, the window itself has to take the click that leaves the text page.
  ClickWindowOutsideEverything();  // to the reward page
  EXPECT_EQ(form->formClicks(), 4);
  EXPECT_EQ(Background(), std::string("kesu/beauty.jpg"));
  EXPECT_EQ(el("Image7").Picture.get(), el("beauty").Picture.get());
  EXPECT_EQ(el("beauty").Top.get(), 12000);
  EXPECT_FALSE(el("Image1").Visible.get());
  // The strips shrink back to their starting width of 1, ready for the next ending.
  EXPECT_EQ(el("Image1").Width.get(), 1);
  EXPECT_FALSE(el("ZQ").Visible.get());

  host.Click("Image7");  // back to the game, with the ranking
  ExpectIdle();
  EXPECT_EQ(form->Caption.get(), "Kelvaro");
  EXPECT_EQ(form->Top.get(), 3300);
  EXPECT_EQ(form->Left.get(), 4060);
  EXPECT_EQ(form->Height.get(), 5115);
  EXPECT_EQ(form->Picture.get(), el("id3").Picture.get());
  EXPECT_FALSE(el("Image7").Enabled.get());
  EXPECT_EQ(el("Image7").Picture.get(), nullptr);
  // Equal to the window's height, so Image7 rests just below the lower edge, out of sight.
  EXPECT_EQ(el("Image7").Top.get(), 5115);
  EXPECT_EQ(el("ib1").Width.get(), 0);
  EXPECT_EQ(el("ib2").Left.get(), 7355);
  EXPECT_EQ(el("ib3").Height.get(), 0);
  EXPECT_TRUE(timer("Timer3").Enabled.get());
  // The click that closes the ending sets the counter to 0 and doesn't count itself as a fifth.
  EXPECT_EQ(form->formClicks(), 0);
  EXPECT_TRUE(el("Label11").Visible.get());
  EXPECT_EQ(el("Label11").Caption.get(), "第一高手  冠军");
  EXPECT_EQ(el("Label11").Top.get(), 999);
  EXPECT_TRUE(host.AllExpectedBoxesShown());
}

TEST_F(WholeGame, ten_hits_end_the_game_without_a_prompt) {
  Start();
  host.ExpectMessage("郑重宣布");
  host.ExpectMessage("Game Over");
  PlayRound(10);
  EXPECT_EQ(host.boxes.back().text, " 10 分  要知道伤心总是难免的 ,你又何苦一错再错......     ");
  ExpectIdle();
  EXPECT_EQ(form->Picture.get(), el("id3").Picture.get());
  EXPECT_TRUE(el("Label13").Visible.get()) << "the ranking is shown";
  // The stored best is untouched, as 10 lies below the third place of 60.
  EXPECT_EQ(Value("kesu4"), "100");
  EXPECT_EQ(host.boxes.size(), 2u);
}

TEST_F(WholeGame, sixty_one_hits_in_the_first_stage_take_first_place) {
  Start();
  host.ExpectMessage("第一白痴");
  host.ExpectInput("Zed 张三");
  PlayRound(61);
  // More than 60 hits in the first stage count four times: 61 * 4 = 244.
  EXPECT_EQ(form->best(1), 244);
  EXPECT_EQ(el("Label8").Caption.get(), "244");
  EXPECT_EQ(Value("kesu4"), "244");
  EXPECT_EQ(Value("name4"), "Zed 张三      ");
  // The old first and second places move down one rank each, and the old third drops out.
  EXPECT_EQ(Value("kesu5"), "100");
  EXPECT_EQ(Value("name5"), "沙滩排球    ");
  EXPECT_EQ(Value("kesu6"), "60");
  EXPECT_EQ(Value("name6"), "一字千金    ");
  EXPECT_EQ(form->Height.get(), 11800) << "the ending has begun";
}

TEST_F(WholeGame, hot_spot_mid_round_goes_to_the_ending_without_verdict_or_ranking) {
  Start();
  BeginRound();
  Hit(20);
  host.Advance(10000);
  // Read while the round still shows it; it is typed again at the end to prove that it no longer
  // scores.
  const std::string letter = el("Label1").Caption.get();
  host.Click("Label6");
  EXPECT_EQ(form->shortcutMark(), 6);
  EXPECT_EQ(form->Height.get(), 11800);
  // Twice the length of a round, so a countdown left running would have opened a box.
  host.Advance(60000);  // no countdown: no box may come
  EXPECT_TRUE(host.boxes.empty());
  host.Click("Image7");
  host.Click("Image7");
  host.Click("Image7");
  // Gives the strips of the text page time to finish before the window is clicked.
  host.Advance(30000);
  ClickWindowOutsideEverything();
  host.Click("Image7");
  ExpectIdle();
  EXPECT_EQ(form->shortcutMark(), 0);
  // An ending reached by the hot spot returns without the ranking, unlike one earned by a round.
  for (const char* label : {"Label11", "Label12", "Label13", "Label14", "Label15", "Label16"})
    EXPECT_FALSE(el(label).Visible.get()) << label;
  EXPECT_TRUE(host.boxes.empty());
  // The cut-short round's letter is gone: typing it only beeps.
  const int beeps = host.beeps;
  host.Key(static_cast<unsigned char>(letter.at(0)));
  EXPECT_EQ(host.beeps, beeps + 1);
  EXPECT_EQ(form->score(), 0);
}

TEST_F(WholeGame, cancel_mid_round_returns_to_idle_and_writes_nothing) {
  Start();
  // Equal in value to the default but spelled differently, so even writing back an unchanged score
  // would show.
  SetValue("kesu4", "100.0");  // rewritten only if the ranking were written
  BeginRound();
  Hit(12);
  host.Advance(9000);
  const std::string letter = el("Label1").Caption.get();
  host.Click("Label10");
  ExpectIdle();
  EXPECT_EQ(el("Label5").Caption.get(), "30");
  EXPECT_EQ(el("Label5").ForeColor.get(), 0x000000u);
  EXPECT_EQ(el("Label4").Caption.get(), "0");
  EXPECT_EQ(el("Label8").Caption.get(), "0");
  EXPECT_EQ(form->Focused(), &el("Command2"));
  EXPECT_TRUE(timer("Timer3").Enabled.get());
  EXPECT_FALSE(el("Label1").Visible.get());
  EXPECT_EQ(form->Picture.get(), el("id3").Picture.get());
  // Runs well past the round's remaining 21 seconds.
  host.Advance(60000);
  EXPECT_TRUE(host.boxes.empty()) << "no verdict after a cancel";
  EXPECT_EQ(Value("kesu4"), "100.0");
  // Keys reach the window once Begin has lost the focus; the old letter only beeps.
  el("Command2").Visible = false;
  el("Command1").Visible = false;
  const int beeps = host.beeps;
  host.Key(static_cast<unsigned char>(letter.at(0)));
  EXPECT_EQ(host.beeps, beeps + 1);
  EXPECT_EQ(form->score(), 0);
  // And the next game starts from nothing.
  el("Command1").Visible = true;
  BeginRound();
  EXPECT_EQ(form->score(), 0);
  EXPECT_EQ(form->stage(), 0);
}

TEST_F(WholeGame, keystrokes_count_only_the_exact_letter_on_screen) {
  Start();
  // The draws give letter, step and left edge in this order: 16.5 / 26 * 26 falls on index 16,
  // which is q, the step is 100 + 0, and 0.5 * 7200 = 3600.
  host.randoms = {16.5 / 26, 0.0, 0.5};  // "q", step 100, left 3600
  BeginRound();
  ASSERT_EQ(el("Label1").Caption.get(), "q");
  EXPECT_EQ(el("Label1").Left.get(), 3600);
  EXPECT_EQ(el("Label1").Top.get(), 410);
  // Seven wrong codes, seven beeps: the capital, a digit, a space, a full stop, both ends of the
  // byte range and a code beyond it. None may count as a hit or replace the letter.
  for (int code : {int('Q'), int('1'), int(' '), int('.'), 0, 255, 0x4E2D}) host.Key(code);
  EXPECT_EQ(host.beeps, 7);
  EXPECT_EQ(form->score(), 0);
  // Queued before the key, because the hit draws the next letter at once. 0.01 * 7200 = 72 is too
  // near the edge and becomes 3000.
  host.randoms = {0.0, 0.999, 0.01};  // "a", step 199, left 72 -> 3000
  host.Key('q');
  EXPECT_EQ(form->score(), 1);
  EXPECT_EQ(form->total(), 1);
  EXPECT_EQ(el("Label4").Caption.get(), "1");
  EXPECT_EQ(el("Label8").Caption.get(), "1");
  EXPECT_EQ(el("Label1").Caption.get(), "a");
  EXPECT_EQ(el("Label1").Left.get(), 3000);
  // A step of 199 takes the letter out after 24 ticks of 50 ms.
  host.randoms = {0.5, 0.0, 0.5};
  // 23 ticks bring the letter to 410 + 23 * 199 = 4987, where it still counts as in the window;
  // the next step takes it out.
  host.Advance(23 * 50);
  EXPECT_EQ(el("Label1").Caption.get(), "a");
  EXPECT_EQ(el("Label1").Top.get(), 410 + 23 * 199);
  host.Advance(50);
  // The queued 0.5 * 26 = 13 gives n, counting from a as 0.
  EXPECT_EQ(el("Label1").Caption.get(), "n") << "replaced without a sound";
  EXPECT_EQ(host.beeps, 7);
}

TEST_F(WholeGame, letters_drawn_near_the_edges_start_at_3000) {
  Start();
  struct Case {
    double r;
    // Both limits are inclusive: 300 and 6800 are kept, while 299 and 6801 are replaced.
    int left;
  } cases[] = {{299.0 / 7200, 3000}, {300.0 / 7200, 300}, {6800.0 / 7200, 6800}, {6801.0 / 7200, 3000}};
  for (const Case& c : cases) {
    // The tiny addition keeps r * 7200 from landing just under the whole number and being cut to
    // the one below.
    host.randoms = {0.0, 0.0, c.r + 1e-9};
    form->Click(el("Label10"));  // cancel any round, then begin again
    el("Command1").Visible = true;
    BeginRound();
    EXPECT_EQ(el("Label1").Left.get(), c.left) << c.r * 7200;
  }
}

TEST_F(WholeGame, banner_goes_at_the_next_tick_of_timer3) {
  Start();
  // Timer3 ticks every 2000 ms from the start, so a round begun at 1500 keeps its banner for only
  // 500 ms.
  host.Advance(1500);
  BeginRound();
  EXPECT_TRUE(el("in0").Visible.get());
  EXPECT_EQ(el("in0").Picture.get(), el("in1").Picture.get());
  host.Advance(499);
  EXPECT_TRUE(el("in0").Visible.get());
  host.Advance(1);
  EXPECT_FALSE(el("in0").Visible.get()) << "Timer3 was not restarted by Begin";
}

TEST_F(WholeGame, panel_and_about_box) {
  Start();
  host.Click("Label10");  // show the ranking lines
  const auto pausedBefore = host.pausedMs;
  const int repaintsBefore = host.repaints;
  bool shownDuringPause = false;
  // Looks at the panel during the wait, because it is hidden again by the time Click returns.
  host.onPause = [&](int) {
    shownDuringPause = el("ZQ").Visible && el("ZQ").Top == 600 && el("ZQ").Left == 4580 &&
                       host.repaints > repaintsBefore;
  };
  host.Click("Label7");
  EXPECT_TRUE(shownDuringPause) << "painted up in the window before the wait";
  EXPECT_EQ(host.pausedMs - pausedBefore, 1000);
  EXPECT_FALSE(el("ZQ").Visible.get());
  EXPECT_EQ(el("ZQ").Top.get(), 10000);
  EXPECT_EQ(el("ZQ").Left.get(), 2500);
  // The hook refers to local variables of this test, so it is removed before they go out of scope.
  host.onPause = nullptr;

  // Moved out of its resting place by hand, so that finding it at 7355 later shows it was parked
  // again.
  el("ib2").Left = 0;
  EXPECT_TRUE(el("Label13").Visible.get());
  BeginRound();  // Begin hides the ranking, ShowPanel parks ib2
  EXPECT_FALSE(el("Label13").Visible.get());
  EXPECT_EQ(el("ib2").Left.get(), 7355);
}

}  // namespace
}  // namespace kelvaro::testing
