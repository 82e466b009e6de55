// The standard edition's four-click ending and its flash.
#include <algorithm>
#include <climits>
#include <functional>

#include "tests/kesu130/kesu130_fixture.h"

namespace kelvaro::testing {
namespace {

// Plays the ending on a simulated host, entered by a round of 60 hits or by a click on Label6 and
// moved on by clicks on the window. The second click starts Timer5, which swaps the background
// between ib3 and ib4; the fourth returns the form to the idle screen. The tests read form
// counters, backgrounds and timers after each step, and the extremes gathered at repaints for
// movement that is already over by then. Those extremes run over the whole test and are not reset
// between clicks.
class Ending : public Kesu130Game {
 protected:
  // The furthest each scroll or growth was painted: the loops reset these
  // elements right after, so the paint is where their last step shows.
  int ib1Top = INT_MAX, ib2Top = INT_MAX, ib3Height = INT_MIN, beautyTop = INT_MAX;

  void SetUp() override {
    // Elements that scroll up keep their smallest Top, and ib3, which grows, its largest Height.
    // The starting values lie at the opposite ends of int, so the first paint replaces them.
    host.onRepaint = [this] {
      if (!form) return;
      ib1Top = std::min(ib1Top, el("ib1").Top.get());
      ib2Top = std::min(ib2Top, el("ib2").Top.get());
      ib3Height = std::max(ib3Height, el("ib3").Height.get());
      beautyTop = std::min(beautyTop, el("beauty").Top.get());
    };
  }
};

TEST_F(Ending, sixty_hits_lead_through_four_clicks_and_the_flash_back_to_the_idle_screen) {
  Start();
  host.ExpectMessage("第一白痴");
  // The name entered here comes back in Label11 once the fourth click shows the ranking.
  host.ExpectInput("阿明", "最佳排名");
  PlayRound(60);
  ASSERT_TRUE(host.AllExpectedBoxesShown());

  // Ready for the first click: ib1 scrolled up by 1 twip a pass, now the background.
  EXPECT_EQ(form->endingActive(), 1);
  EXPECT_EQ(form->formClicks(), 0);
  EXPECT_EQ(Background(), PictureOf("ib1"));
  EXPECT_EQ(el("ib1").Top.get(), -1);
  EXPECT_EQ(ib1Top, -1);
  EXPECT_EQ(el("ib1").Width.get(), 0);
  EXPECT_FALSE(el("command1").Visible.get());
  for (const char* t : {"Timer1", "Timer2", "Timer4"}) EXPECT_FALSE(timer(t).Enabled.get()) << t;
  EXPECT_FALSE(el("Label7").Visible.get()) << "panel hidden";
  EXPECT_EQ(el("Label8").Caption.get(), "240");

  ClickWindow();
  EXPECT_EQ(form->formClicks(), 1);
  EXPECT_EQ(Background(), PictureOf("ib2"));
  EXPECT_EQ(el("ib2").Top.get(), -5);
  EXPECT_EQ(ib2Top, -5);
  // ib2 is back at 7200, the Left from which a passed round slides it in.
  EXPECT_EQ(el("ib2").Left.get(), 7200);
  EXPECT_EQ(el("ib3").Top.get(), 0);
  EXPECT_EQ(el("ib3").Height.get(), 0);

  ClickWindow();
  EXPECT_EQ(form->formClicks(), 2);
  EXPECT_EQ(Background(), PictureOf("ib3"));
  // Height is 0 again when the click returns, so only the repaint record shows that ib3 grew to
  // 4800.
  EXPECT_EQ(ib3Height, 4800);
  EXPECT_EQ(el("ib3").Height.get(), 0);
  EXPECT_TRUE(timer("Timer5").Enabled.get());

  // ib3 is already the background, so the first tick shows ib4 and each even tick ib3. Six ticks
  // therefore end where the flash began.
  for (const char* shown : {"ib4", "ib3", "ib4", "ib3", "ib4", "ib3"}) {
    host.Advance(180);
    EXPECT_EQ(Background(), PictureOf(shown)) << "flash tick " << form->flashCount();
  }
  EXPECT_EQ(form->flashCount(), 6);
  EXPECT_FALSE(timer("Timer5").Enabled.get());
  // 1000 ms would hold five more ticks of 180 ms. That odd number would leave ib4 showing if
  // Timer5 still ran.
  host.Advance(1000);
  EXPECT_EQ(Background(), PictureOf("ib3")) << "the flash rests on ib3";

  ClickWindow();
  EXPECT_EQ(form->formClicks(), 3);
  EXPECT_EQ(Background(), PictureOf("beauty"));
  // The paints went up to -5 before Top was put back to 12000, so the two values describe
  // different moments.
  EXPECT_EQ(beautyTop, -5);
  EXPECT_EQ(el("beauty").Top.get(), 12000);

  ClickWindow();
  EXPECT_EQ(form->endingActive(), 0);
  EXPECT_EQ(form->formClicks(), 0);
  EXPECT_EQ(form->flashCount(), 0);
  EXPECT_EQ(form->stage(), -1);
  EXPECT_EQ(form->score(), 0);
  EXPECT_EQ(form->total(), 0);
  EXPECT_EQ(Background(), PictureOf("id3"));
  EXPECT_EQ(el("Label10").Caption.get(), "排名");
  EXPECT_TRUE(el("Label7").Visible.get()) << "panel back";
  EXPECT_FALSE(el("Label1").Visible.get());
  EXPECT_TRUE(RankingShown());
  EXPECT_EQ(el("Label11").Caption.get(), "第一高手  阿明");
  EXPECT_TRUE(el("command1").Visible.get());
  EXPECT_EQ(form->Focused(), &el("Command2"));

  // With endingActive back at 0 the click is ignored. The round begun afterwards shows that the
  // form still plays normally.
  ClickWindow();
  EXPECT_EQ(Background(), PictureOf("id3")) << "a fifth click does nothing";
  BeginRound();
  EXPECT_EQ(form->stage(), 0);
}

TEST_F(Ending, a_click_during_the_flash_stops_it_and_goes_on_with_the_reward_picture) {
  Start();
  host.Click("Label6");
  ClickWindow();
  ClickWindow();
  // Three ticks, 540 ms, stop at an odd count, so ib4 is showing and the next click has to replace
  // a picture in mid-flash.
  host.Advance(3 * 180);
  ASSERT_EQ(form->flashCount(), 3);
  ASSERT_EQ(Background(), PictureOf("ib4"));

  ClickWindow();
  EXPECT_FALSE(timer("Timer5").Enabled.get());
  EXPECT_EQ(form->formClicks(), 3);
  EXPECT_EQ(Background(), PictureOf("beauty"));
  // 2000 ms is time for eleven more ticks. One of them would overwrite the reward picture or raise
  // flashCount above 3.
  host.Advance(2000);
  EXPECT_EQ(Background(), PictureOf("beauty"));
  EXPECT_EQ(form->flashCount(), 3);
}

TEST_F(Ending, the_ranking_closes_the_ending_unless_it_was_entered_by_the_hot_spot) {
  enum class Entry { HotSpotIdle, HotSpotMidRound, SixtyHits };
  struct Case {
    Entry entry;
    const char* name;
    bool ranking;
  } cases[] = {
      {Entry::HotSpotIdle, "hot spot on the idle screen", false},
      {Entry::HotSpotMidRound, "hot spot in the middle of a round", false},
      {Entry::SixtyHits, "a round of 60 hits", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    switch (c.entry) {
      case Entry::HotSpotIdle:
        host.Click("Label6");
        break;
      case Entry::HotSpotMidRound: {
        BeginRound();
        Hit(5);
        // The letter has to be read before the click empties the caption. Going through unsigned
        // char keeps the key code from being negative.
        const int letter = static_cast<unsigned char>(el("Label1").Caption.get().at(0));
        host.Click("Label6");
        EXPECT_EQ(el("Label1").Caption.get(), "");
        const int beeps = host.beeps;
        host.Key(letter);
        EXPECT_EQ(host.beeps, beeps + 1) << "the cut-short round's letter is gone";
        EXPECT_EQ(form->score(), 5);
        // 40 seconds outlast the 33 of a full round, so a countdown left running would have
        // reached its verdict.
        host.Advance(40000);  // and no verdict ever comes
        break;
      }
      case Entry::SixtyHits:
        host.ExpectMessage("第一白痴");
        host.ExpectInput("");
        PlayRound(60);
        break;
    }
    // shortcutMark tells the two ways in apart: 6 after Label6, 0 after 60 hits. The mark is 0
    // again after the fourth click, so it must be checked before the clicks.
    EXPECT_EQ(form->shortcutMark(), c.ranking ? 0 : 6);
    EXPECT_EQ(form->endingActive(), 1);
    for (int click = 0; click < 4; ++click) ClickWindow();
    ASSERT_TRUE(host.AllExpectedBoxesShown());
    EXPECT_EQ(form->endingActive(), 0);
    EXPECT_EQ(form->shortcutMark(), 0);
    EXPECT_EQ(form->stage(), -1);
    if (c.ranking)
      EXPECT_TRUE(RankingShown());
    else
      EXPECT_TRUE(RankingHidden());
  }
}

TEST_F(Ending, a_click_on_the_window_outside_the_ending_does_nothing) {
  Start();
  struct When {
    const char* name;
    std::function<void()> arrange;
  } whens[] = {
      {"idle", [] {}},
      {"in a round", [&] { BeginRound(); }},
  };
  // The cases share one form without a restart, so idle has to come first: the second leaves a
  // round running.
  for (const When& w : whens) {
    SCOPED_TRACE(w.name);
    w.arrange();
    const ui::PictureData* before = Background();
    const auto stage = form->stage();
    const int repaints = host.repaints;
    ClickWindow();
    EXPECT_EQ(Background(), before);
    EXPECT_EQ(form->formClicks(), 0);
    EXPECT_EQ(form->endingActive(), 0);
    EXPECT_EQ(form->stage(), stage);
    // A scroll repaints as it moves, so an unchanged count rules out one that ran and put
    // everything back.
    EXPECT_EQ(host.repaints, repaints) << "no scroll ran";
  }
}

}  // namespace
}  // namespace kelvaro::testing
