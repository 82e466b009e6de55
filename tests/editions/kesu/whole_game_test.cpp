// Whole games of kesu in virtual time, with a scripted typist.
#include "tests/editions/kesu/kesu_fixture.h"

namespace kelvaro::testing {
namespace {

// Plays kesu from start-up through rounds, transitions, the ending and back to idle, driving it
// with clicks, keys and virtual time. The helpers check the idle state that a game over, a cancel
// and the end of the ending all return to. The longer tests depend on their order of steps: each
// Begin, Advance or click leaves elements parked where the next step expects them. Tests that need
// a certain letter or position queue the random draws before the action that uses them.
class WholeGame : public KesuGame {
 protected:
  // The caption 排名 shows that the shared button offers the ranking again; during a round the same
  // button cancels.
  void ExpectIdle() {
    EXPECT_EQ(form->Stage(), -1);
    EXPECT_EQ(form->Hits(), 0);
    EXPECT_EQ(form->Total(), 0);
    EXPECT_TRUE(el("begin").Visible.get());
    EXPECT_EQ(el("rankingOrCancel").Caption.get(), "排名");
    EXPECT_FALSE(timer("fallTimer").Enabled.get());
    EXPECT_FALSE(timer("countdownTimer").Enabled.get());
  }
  const char* Background() { return form->Picture.get() ? form->Picture.get()->asset.c_str() : "<none>"; }
  void ClickWindowOutsideEverything() { host.ClickAt(6500, 300); }
};

TEST_F(WholeGame, four_passed_stages_lead_through_every_transition_into_the_ending_and_back) {
  Start();
  // stage 0: uncovering journey1 from the left.
  host.ExpectMessage("确实很快");
  PlayRound(35);
  EXPECT_EQ(el("journey1").Width.get(), 0);
  // Less than a second into the transition, to catch it while it is still playing.
  host.Advance(8 * 100);
  EXPECT_FALSE(el("begin").Visible.get()) << "Begin waits for the transition";
  EXPECT_FALSE(el("hitsValue").Visible.get()) << "the panel is hidden while it plays";
  host.Advance(6000);
  EXPECT_EQ(el("journey1").Width.get(), 7200);
  EXPECT_TRUE(el("begin").Visible.get());
  EXPECT_FALSE(timer("animationTimer").Enabled.get());

  // stage 1: journey2 slides in from the right, from where ShowPanel parked it.
  host.ExpectMessage("告一段落");
  BeginRound();
  // 7355 lies beyond the right edge of the 7200 wide window, so journey2 is out of sight until it
  // slides in.
  EXPECT_EQ(el("journey2").Left.get(), 7355);
  EXPECT_EQ(el("journey1").Top.get(), -760);
  // Stages count from 0 and the banner names from 1, so stage 1 shows bannerStage2.
  EXPECT_EQ(el("stageBanner").Picture.get(), el("bannerStage2").Picture.get());
  EXPECT_TRUE(el("stageBanner").Visible.get());
  Hit(45);
  host.Advance(roundStart + 30000 - host.Now());
  host.Advance(6000);
  EXPECT_EQ(el("journey2").Left.get(), -25);
  EXPECT_EQ(form->Total(), 80);

  // stage 2: journey3 grows downwards.
  host.ExpectMessage("终身成就");
  PlayRound(55);
  EXPECT_EQ(el("journey2").Top.get(), -1300);
  host.Advance(6000);
  // More than the window's height of 5115, so journey3 ends up reaching past the bottom edge.
  EXPECT_EQ(el("journey3").Height.get(), 5820);
  EXPECT_TRUE(el("begin").Visible.get());

  // stage 3: 65 hits, a total of 200, first place.
  host.ExpectMessage("第一白痴");
  // 35 + 45 + 55 + 65 = 200, with no bonus in stage 3, beats the 100 in first place.
  host.ExpectInput("冠军");
  BeginRound();
  EXPECT_EQ(Background(), std::string("kesu/last-round-background.jpg"));
  EXPECT_EQ(el("stageBanner").Picture.get(), el("bannerStage4").Picture.get());
  EXPECT_EQ(el("journey3").Height.get(), 750);
  // At a height of 750 and a top of -750, journey3 sits just above the window.
  EXPECT_EQ(el("journey3").Top.get(), -750);
  Hit(65);
  host.Advance(roundStart + 30000 - host.Now());
  EXPECT_EQ(Value("kesu4"), "200");
  EXPECT_EQ(Value("name4"), "冠军  ");

  // The first page: the tall window, journey1 scrolled up to -6.
  EXPECT_EQ(form->Caption.get(), "");
  EXPECT_EQ(form->Top.get(), -260);
  EXPECT_EQ(form->Left.get(), 4000);
  EXPECT_EQ(form->Height.get(), 11800);
  EXPECT_EQ(el("journey1").Top.get(), -6);
  EXPECT_EQ(el("journey1").Width.get(), 7200);
  // bannerTimer too was stopped, but the round end that called the ending starts it again.
  for (const char* t : {"fallTimer", "countdownTimer", "animationTimer"}) EXPECT_FALSE(timer(t).Enabled.get()) << t;
  EXPECT_EQ(el("endingClickArea").Width.get(), 7200);
  EXPECT_EQ(el("verse1").Width.get(), 1);
  // The step goes up by one with each page, from 0 here to 4 on the reward page, and back to 0
  // with the return to the game.
  EXPECT_EQ(form->EndingStep(), 0);

  host.Click("endingClickArea");  // to the second page
  EXPECT_EQ(Background(), std::string("kesu/journey2.jpg"));
  EXPECT_EQ(el("journey1").Width.get(), 0);
  EXPECT_EQ(el("journey1").Top.get(), -760);
  EXPECT_EQ(el("journey2").Left.get(), 7200);
  EXPECT_EQ(el("journey2").Top.get(), -1300);
  EXPECT_EQ(el("journey3").Top.get(), 0);
  EXPECT_EQ(form->EndingStep(), 1);

  host.Click("endingClickArea");  // to the third page
  EXPECT_EQ(form->Picture.get(), nullptr) << "the window's own picture is cleared";
  // The click area carries the page's picture itself here, in place of the window.
  EXPECT_EQ(el("endingClickArea").Picture.get(), el("journey3").Picture.get());
  EXPECT_EQ(el("endingClickArea").Left.get(), -15);
  EXPECT_EQ(el("journey3").Height.get(), 0);
  EXPECT_EQ(el("journey3").Top.get(), -750);
  EXPECT_EQ(form->EndingStep(), 2);

  host.Click("endingClickArea");  // to the text page
  // With the click area gone, the next click has to land on the window itself.
  EXPECT_FALSE(el("endingClickArea").Visible.get());
  EXPECT_EQ(Background(), std::string("kesu/last-round-background.jpg"));
  EXPECT_TRUE(el("aboutPlate").Visible.get());
  EXPECT_EQ(el("aboutPlate").Top.get(), 10000);
  // Stage is reused as a counter on the text page. It runs from 4 to 11, a difference of seven,
  // which is also the number of verse strips.
  EXPECT_EQ(form->Stage(), 4);
  // Long enough for all strips to reach full width and for animationTimer to stop by itself.
  host.Advance(30000);
  const std::pair<const char*, int> strips[] = {{"verse1", 2401}, {"verse2", 2386}, {"verse3", 2401}, {"verse4", 2401},
                                                {"verse5", 2401}, {"verse6", 2386}, {"verse7", 2401}};
  for (auto [name, width] : strips) {
    EXPECT_TRUE(el(name).Visible.get()) << name;
    EXPECT_EQ(el(name).Width.get(), width) << name;
  }
  EXPECT_EQ(form->Stage(), 11);
  EXPECT_FALSE(timer("animationTimer").Enabled.get());
  EXPECT_EQ(timer("animationTimer").Interval.get(), 8);

  host.Click("endingClickArea");  // endingClickArea is hidden: nothing happens
  EXPECT_EQ(form->EndingStep(), 3);
  ClickWindowOutsideEverything();  // to the reward page
  EXPECT_EQ(form->EndingStep(), 4);
  EXPECT_EQ(Background(), std::string("kesu/reward.jpg"));
  EXPECT_EQ(el("endingClickArea").Picture.get(), el("reward").Picture.get());
  // Below the tall window's 11800, so out of view; the click area shows its picture instead.
  EXPECT_EQ(el("reward").Top.get(), 12000);
  EXPECT_FALSE(el("verse1").Visible.get());
  // Back to the starting width of 1, so that the strips could be uncovered again in a later
  // ending.
  EXPECT_EQ(el("verse1").Width.get(), 1);
  EXPECT_FALSE(el("aboutPlate").Visible.get());

  // The last click must undo the whole ending: window size and position, pictures, timers and the
  // parked journey elements, or the next game would start from the wrong places.
  host.Click("endingClickArea");  // back to the game, with the ranking
  ExpectIdle();
  EXPECT_EQ(form->Caption.get(), "Kelvaro");
  EXPECT_EQ(form->Top.get(), 3300);
  EXPECT_EQ(form->Left.get(), 4060);
  EXPECT_EQ(form->Height.get(), 5115);
  EXPECT_EQ(form->Picture.get(), el("idleBackground").Picture.get());
  EXPECT_FALSE(el("endingClickArea").Enabled.get());
  EXPECT_EQ(el("endingClickArea").Picture.get(), nullptr);
  // Equal to the window's height, so the area lies just below the visible part.
  EXPECT_EQ(el("endingClickArea").Top.get(), 5115);
  EXPECT_EQ(el("journey1").Width.get(), 0);
  EXPECT_EQ(el("journey2").Left.get(), 7355);
  EXPECT_EQ(el("journey3").Height.get(), 0);
  EXPECT_TRUE(timer("bannerTimer").Enabled.get());
  EXPECT_EQ(form->EndingStep(), 0);
  // The ranking is shown because this ending came from a finished round; the one reached through
  // hotSpot leaves it hidden.
  EXPECT_TRUE(el("rankName1").Visible.get());
  EXPECT_EQ(el("rankName1").Caption.get(), "第一高手  冠军");
  EXPECT_EQ(el("rankName1").Top.get(), 999);
  EXPECT_TRUE(host.AllExpectedBoxesShown());
}

TEST_F(WholeGame, ten_hits_end_the_game_without_a_prompt) {
  Start();
  host.ExpectMessage("郑重宣布");
  host.ExpectMessage("Game Over");
  PlayRound(10);
  EXPECT_EQ(host.boxes.back().text, " 10 分  要知道伤心总是难免的 ,你又何苦一错再错......     ");
  ExpectIdle();
  EXPECT_EQ(form->Picture.get(), el("idleBackground").Picture.get());
  // Ten is below the third score of 30, so nothing is placed, yet the labels still appear.
  EXPECT_TRUE(el("rankName3").Visible.get()) << "the ranking is shown";
  EXPECT_EQ(Value("kesu4"), "100");
  EXPECT_EQ(host.boxes.size(), 2u);
}

// A player without a mouse: Begin is reached with Tab, and a held Space
// starts one round without typing a run of wrong keys into it.
TEST_F(WholeGame, the_keyboard_alone_reaches_begin_and_starts_one_round) {
  Start();
  ASSERT_EQ(form->Focused(), &el("focusButton"));
  // At start-up the focus is on focusButton, so this Space goes there and not to Begin.
  host.Key(' ');
  EXPECT_EQ(form->Stage(), -1) << "the unseen button has no action";
  host.Key('\t');
  EXPECT_EQ(form->Focused(), &el("begin"));
  // Presses and releases are sent one by one, because the click is expected on the release and not
  // on the press.
  host.session().KeyDown(ui::Key::Space);
  host.session().Character(' ');
  EXPECT_EQ(form->Stage(), -1) << "Space clicks when it comes up";
  // The repeats all come before the release. If one of them clicked Begin, the blanks after it
  // would count as wrong keys and beep.
  for (int i = 0; i < 20; ++i) host.session().KeyDown(ui::Key::Space, true), host.session().Character(' ');
  host.session().KeyUp(ui::Key::Space);
  EXPECT_EQ(form->Stage(), 0);
  EXPECT_EQ(host.beeps, 0) << "the held Space's repeats are not typed into the round";

  // After a game over no button has the focus; Tab finds Begin again.
  roundStart = host.Now();
  host.ExpectMessage("郑重宣布");
  host.ExpectMessage("Game Over");
  Hit(10);
  host.Advance(roundStart + 30000 - host.Now());
  ExpectIdle();
  // A cancel puts the focus back on focusButton, but a game over leaves it nowhere.
  ASSERT_EQ(form->Focused(), nullptr);
  host.Key('\t');
  EXPECT_EQ(form->Focused(), &el("begin"));
  host.Key('\r');
  EXPECT_EQ(form->Stage(), 0) << "Enter clicks the focused button";
}

TEST_F(WholeGame, sixty_one_hits_in_the_first_stage_take_first_place) {
  Start();
  host.ExpectMessage("第一白痴");
  host.ExpectInput("Zed 张三");
  PlayRound(61);
  // 61 hits in stage 0 count four times: 244. The old 100 and 60 move down one place and the 30
  // drops out.
  EXPECT_EQ(form->BestScore(1), 244);
  EXPECT_EQ(el("totalValue").Caption.get(), "244");
  EXPECT_EQ(Value("kesu4"), "244");
  // The name has six characters, counting the blank inside it, so six blanks follow.
  EXPECT_EQ(Value("name4"), "Zed 张三      ");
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
  // Noted before the ending begins, to try the same key once the game is idle again.
  const std::string letter = el("letter").Caption.get();
  host.Click("hotSpot");
  // The mark stays at 6 during this ending and is 0 again once the game is back.
  EXPECT_EQ(form->HotSpotMark(), 6);
  EXPECT_EQ(form->Height.get(), 11800);
  // Twice a full round, so a countdown left running would surely have opened a box.
  host.Advance(60000);  // no countdown: no box may come
  EXPECT_TRUE(host.boxes.empty());
  // Three clicks lead through the picture pages to the text page. After the verses, the window
  // takes the next click and the reward page the last one.
  host.Click("endingClickArea");
  host.Click("endingClickArea");
  host.Click("endingClickArea");
  host.Advance(30000);
  ClickWindowOutsideEverything();
  host.Click("endingClickArea");
  ExpectIdle();
  EXPECT_EQ(form->HotSpotMark(), 0);
  for (const char* label : {"rankName1", "rankName2", "rankName3", "rankScore3", "rankScore2", "rankScore1"})
    EXPECT_FALSE(el(label).Visible.get()) << label;
  EXPECT_TRUE(host.boxes.empty());
  // The cut-short round's letter is gone: typing it only beeps.
  const int beeps = host.beeps;
  host.Key(static_cast<unsigned char>(letter.at(0)));
  // Exactly one beep more and no hit: the key is treated as wrong, although it matched the letter
  // of the abandoned round.
  EXPECT_EQ(host.beeps, beeps + 1);
  EXPECT_EQ(form->Hits(), 0);
}

TEST_F(WholeGame, cancel_mid_round_returns_to_idle_and_writes_nothing) {
  Start();
  SetValue("kesu4", "100.0");  // rewritten only if the ranking were written
  BeginRound();
  Hit(12);
  // Nine seconds in, so the countdown has visibly moved and must be put back to 30.
  host.Advance(9000);
  const std::string letter = el("letter").Caption.get();
  host.Click("rankingOrCancel");
  ExpectIdle();
  EXPECT_EQ(el("countdown").Caption.get(), "30");
  EXPECT_EQ(el("countdown").ForeColor.get(), 0x000000u);
  EXPECT_EQ(el("hitsValue").Caption.get(), "0");
  EXPECT_EQ(el("totalValue").Caption.get(), "0");
  EXPECT_EQ(form->Focused(), &el("focusButton"));
  EXPECT_TRUE(timer("bannerTimer").Enabled.get());
  EXPECT_FALSE(el("letter").Visible.get());
  EXPECT_EQ(form->Picture.get(), el("idleBackground").Picture.get());
  // Well past the 21 seconds that were left of the round.
  host.Advance(60000);
  EXPECT_TRUE(host.boxes.empty()) << "no verdict after a cancel";
  EXPECT_EQ(Value("kesu4"), "100.0");
  // Keys reach the window once Begin has lost the focus; the old letter only beeps.
  el("focusButton").Visible = false;
  el("begin").Visible = false;
  const int beeps = host.beeps;
  host.Key(static_cast<unsigned char>(letter.at(0)));
  EXPECT_EQ(host.beeps, beeps + 1);
  EXPECT_EQ(form->Hits(), 0);
  // And the next game starts from nothing.
  el("begin").Visible = true;
  BeginRound();
  EXPECT_EQ(form->Hits(), 0);
  EXPECT_EQ(form->Stage(), 0);
}

TEST_F(WholeGame, keystrokes_count_only_the_exact_letter_on_screen) {
  Start();
  // A letter takes three draws: character, step and left edge. 16.5 / 26 falls in slot 16 counted
  // from a, which is q, and 0.5 x 7200 = 3600.
  host.randoms = {16.5 / 26, 0.0, 0.5};  // "q", step 100, left 3600
  BeginRound();
  ASSERT_EQ(el("letter").Caption.get(), "q");
  EXPECT_EQ(el("letter").Left.get(), 3600);
  EXPECT_EQ(el("letter").Top.get(), 410);
  // Seven codes, each wrong in its own way: upper case, a digit, a blank, a full stop, zero, the
  // top of a byte and one beyond a byte.
  for (int code : {int('Q'), int('1'), int(' '), int('.'), 0, 255, 0x4E2D}) host.Key(code);
  EXPECT_EQ(host.beeps, 7);
  EXPECT_EQ(form->Hits(), 0);
  // Queued before the right key is typed, since a hit draws the next letter at once. 0.01 x 7200 =
  // 72 is too near the edge and becomes 3000.
  host.randoms = {0.0, 0.999, 0.01};  // "a", step 199, left 72 -> 3000
  host.Key('q');
  EXPECT_EQ(form->Hits(), 1);
  EXPECT_EQ(form->Total(), 1);
  EXPECT_EQ(el("hitsValue").Caption.get(), "1");
  EXPECT_EQ(el("totalValue").Caption.get(), "1");
  EXPECT_EQ(el("letter").Caption.get(), "a");
  EXPECT_EQ(el("letter").Left.get(), 3000);
  // A step of 199 takes the letter out after 24 ticks of 50 ms.
  host.randoms = {0.5, 0.0, 0.5};
  host.Advance(23 * 50);
  EXPECT_EQ(el("letter").Caption.get(), "a");
  // 410 + 23 x 199 = 4987, still inside the window's height of 5115; one more step makes 5186.
  EXPECT_EQ(el("letter").Top.get(), 410 + 23 * 199);
  host.Advance(50);
  // 0.5 x 26 = 13 picks n. A missed letter costs no beep and simply makes way for the next.
  EXPECT_EQ(el("letter").Caption.get(), "n") << "replaced without a sound";
  EXPECT_EQ(host.beeps, 7);
}

TEST_F(WholeGame, letters_drawn_near_the_edges_start_at_3000) {
  Start();
  struct Case {
    double r;
    int left;
  } cases[] = {{299.0 / 7200, 3000}, {300.0 / 7200, 300}, {6800.0 / 7200, 6800}, {6801.0 / 7200, 3000}};
  for (const Case& c : cases) {
    // The tiny addition keeps r x 7200 from falling just short of the whole number, which would
    // turn 300 into 299 and change the case.
    host.randoms = {0.0, 0.0, c.r + 1e-9};
    // On the first pass no round is running, so this click shows the ranking instead; the Begin
    // below hides it again.
    form->Click(el("rankingOrCancel"));  // cancel any round, then begin again
    el("begin").Visible = true;
    BeginRound();
    EXPECT_EQ(el("letter").Left.get(), c.left) << c.r * 7200;
  }
}

TEST_F(WholeGame, banner_goes_at_the_next_tick_of_bannerTimer) {
  Start();
  host.Advance(1500);
  BeginRound();
  EXPECT_TRUE(el("stageBanner").Visible.get());
  EXPECT_EQ(el("stageBanner").Picture.get(), el("bannerStage1").Picture.get());
  // 1500 + 499 is one millisecond short of two seconds since the start. A timer restarted by Begin
  // would keep the banner until two seconds after the click.
  host.Advance(499);
  EXPECT_TRUE(el("stageBanner").Visible.get());
  host.Advance(1);
  EXPECT_FALSE(el("stageBanner").Visible.get()) << "bannerTimer was not restarted by Begin";
}

TEST_F(WholeGame, panel_and_about_box) {
  Start();
  // Makes the labels visible first, so that their disappearance after Begin further down proves
  // something.
  host.Click("rankingOrCancel");  // show the ranking lines
  const auto pausedBefore = host.pausedMs;
  const int repaintsBefore = host.repaints;
  bool shownDuringPause = false;
  // Runs while the window is waiting, the only moment at which the about plate is up; after the
  // click it is already parked again.
  host.onPause = [&](int) {
    shownDuringPause = el("aboutPlate").Visible && el("aboutPlate").Top == 600 && el("aboutPlate").Left == 4580 &&
                       host.repaints > repaintsBefore;
  };
  host.Click("version");
  EXPECT_TRUE(shownDuringPause) << "painted up in the window before the wait";
  // The ranking slides have paused the host too, so only the difference belongs to the about box.
  EXPECT_EQ(host.pausedMs - pausedBefore, 1000);
  EXPECT_FALSE(el("aboutPlate").Visible.get());
  EXPECT_EQ(el("aboutPlate").Top.get(), 10000);
  EXPECT_EQ(el("aboutPlate").Left.get(), 2500);
  // The callback refers to local variables and the host outlives this test body, so it is removed
  // here.
  host.onPause = nullptr;

  // Moved out of its parking place on purpose; otherwise the 7355 below would hold even if Begin
  // did nothing to it.
  el("journey2").Left = 0;
  EXPECT_TRUE(el("rankName3").Visible.get());
  BeginRound();  // Begin hides the ranking, ShowPanel parks journey2
  EXPECT_FALSE(el("rankName3").Visible.get());
  EXPECT_EQ(el("journey2").Left.get(), 7355);
}

}  // namespace
}  // namespace kelvaro::testing
