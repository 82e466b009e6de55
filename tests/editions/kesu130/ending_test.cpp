// The standard edition's four-click ending and its flash.
#include <algorithm>
#include <climits>
#include <functional>

#include "tests/editions/kesu130/kesu130_fixture.h"

namespace kelvaro::testing {
namespace {

// Plays the ending through window clicks in virtual time and checks the state after each click.
// The ending is entered either by a round of 60 hits or by the hot spot, and both ways take the
// same four clicks to leave. Scroll loops finish inside a single click and then reset their
// elements, so a repaint hook records the extreme positions while they are painted. These records
// run on through a whole test, and the first test reads them back. The other tests cover a click
// that cuts the flash short, how each entry leaves the ranking, and clicks while no ending is
// active.
class Ending : public Kesu130Game {
 protected:
  // The furthest each scroll or growth was painted: the loops reset these
  // elements right after, so the paint is where their last step shows.
  int journey1Top = INT_MAX, journey2Top = INT_MAX, journey3Height = INT_MIN, rewardTop = INT_MAX;

  // Hooks every repaint to keep the smallest Top or largest Height painted so far. The hook can
  // run while no form exists, hence its early return.
  void SetUp() override {
    host.onRepaint = [this] {
      if (!form) return;
      journey1Top = std::min(journey1Top, el("journey1").Top.get());
      journey2Top = std::min(journey2Top, el("journey2").Top.get());
      journey3Height = std::max(journey3Height, el("journey3").Height.get());
      rewardTop = std::min(rewardTop, el("reward").Top.get());
    };
  }
};

TEST_F(Ending, sixty_hits_lead_through_four_clicks_and_the_flash_back_to_the_idle_screen) {
  Start();
  // Both boxes are scripted before the round, because they open inside PlayRound when the last
  // tick judges it.
  host.ExpectMessage("第一白痴");
  host.ExpectInput("阿明", "最佳排名");
  PlayRound(60);
  ASSERT_TRUE(host.AllExpectedBoxesShown());

  // Ready for the first click: journey1 scrolled up by 1 twip a pass, now the background.
  EXPECT_EQ(form->EndingActive(), 1);
  EXPECT_EQ(form->EndingStep(), 0);
  EXPECT_EQ(Background(), PictureOf("journey1"));
  // Unlike the later pages, journey1 keeps its last scroll position, so the element and the
  // painted record agree on -1.
  EXPECT_EQ(el("journey1").Top.get(), -1);
  EXPECT_EQ(journey1Top, -1);
  EXPECT_EQ(el("journey1").Width.get(), 0);
  EXPECT_FALSE(el("begin").Visible.get());
  for (const char* t : {"fallTimer", "countdownTimer", "animationTimer"}) EXPECT_FALSE(timer(t).Enabled.get()) << t;
  EXPECT_FALSE(el("version").Visible.get()) << "panel hidden";
  // 60 hits in the first stage count four times: 60 * 4 = 240.
  EXPECT_EQ(el("totalValue").Caption.get(), "240");

  ClickWindow();
  EXPECT_EQ(form->EndingStep(), 1);
  EXPECT_EQ(Background(), PictureOf("journey2"));
  EXPECT_EQ(el("journey2").Top.get(), -5);
  EXPECT_EQ(journey2Top, -5);
  EXPECT_EQ(el("journey2").Left.get(), 7200);
  EXPECT_EQ(el("journey3").Top.get(), 0);
  EXPECT_EQ(el("journey3").Height.get(), 0);

  ClickWindow();
  EXPECT_EQ(form->EndingStep(), 2);
  EXPECT_EQ(Background(), PictureOf("journey3"));
  // The growth to 4800 shows only in the record, since the element is back at 0 when the click
  // returns.
  EXPECT_EQ(journey3Height, 4800);
  EXPECT_EQ(el("journey3").Height.get(), 0);
  EXPECT_TRUE(timer("flashTimer").Enabled.get());

  // Odd ticks show the lit picture and even ticks the plain one, so the sixth tick, at 6 * 180 =
  // 1080 ms, ends on journey3.
  for (const char* shown : {"journey3Lit", "journey3", "journey3Lit", "journey3", "journey3Lit", "journey3"}) {
    host.Advance(180);
    EXPECT_EQ(Background(), PictureOf(shown)) << "flash tick " << form->FlashCount();
  }
  EXPECT_EQ(form->FlashCount(), 6);
  EXPECT_FALSE(timer("flashTimer").Enabled.get());
  // Long enough for five more ticks of 180 ms, so a timer still running would change the picture.
  host.Advance(1000);
  EXPECT_EQ(Background(), PictureOf("journey3")) << "the flash rests on journey3";

  ClickWindow();
  EXPECT_EQ(form->EndingStep(), 3);
  EXPECT_EQ(Background(), PictureOf("reward"));
  // The picture scrolls up to -5 and is then put at 12000, so only the painted record still tells
  // of the scroll.
  EXPECT_EQ(rewardTop, -5);
  EXPECT_EQ(el("reward").Top.get(), 12000);

  ClickWindow();
  EXPECT_EQ(form->EndingActive(), 0);
  EXPECT_EQ(form->EndingStep(), 0);
  EXPECT_EQ(form->FlashCount(), 0);
  EXPECT_EQ(form->Stage(), -1);
  EXPECT_EQ(form->Hits(), 0);
  EXPECT_EQ(form->Total(), 0);
  EXPECT_EQ(Background(), PictureOf("idleBackground"));
  EXPECT_EQ(el("rankingOrCancel").Caption.get(), "排名");
  EXPECT_TRUE(el("version").Visible.get()) << "panel back";
  EXPECT_FALSE(el("letter").Visible.get());
  EXPECT_TRUE(RankingShown());
  EXPECT_EQ(el("rankName1").Caption.get(), "第一高手  阿明");
  EXPECT_TRUE(el("begin").Visible.get());
  EXPECT_EQ(form->Focused(), &el("focusButton"));

  ClickWindow();
  EXPECT_EQ(Background(), PictureOf("idleBackground")) << "a fifth click does nothing";
  // A new round must start normally after the ending, taking the stage from -1 to 0.
  BeginRound();
  EXPECT_EQ(form->Stage(), 0);
}

TEST_F(Ending, a_click_during_the_flash_stops_it_and_goes_on_with_the_reward_picture) {
  Start();
  host.Click("hotSpot");
  ClickWindow();
  ClickWindow();
  // An odd number of ticks leaves the lit picture up, so the next click really interrupts the
  // flash halfway.
  host.Advance(3 * 180);
  ASSERT_EQ(form->FlashCount(), 3);
  ASSERT_EQ(Background(), PictureOf("journey3Lit"));

  ClickWindow();
  EXPECT_FALSE(timer("flashTimer").Enabled.get());
  EXPECT_EQ(form->EndingStep(), 3);
  EXPECT_EQ(Background(), PictureOf("reward"));
  host.Advance(2000);
  EXPECT_EQ(Background(), PictureOf("reward"));
  // The count stays where the click stopped it; only the click that leaves the ending sets it to
  // 0.
  EXPECT_EQ(form->FlashCount(), 3);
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
        host.Click("hotSpot");
        break;
      case Entry::HotSpotMidRound: {
        BeginRound();
        Hit(5);
        // The cast keeps the key code from turning negative where char is signed.
        const int letter = static_cast<unsigned char>(el("letter").Caption.get().at(0));
        host.Click("hotSpot");
        EXPECT_EQ(el("letter").Caption.get(), "");
        const int beeps = host.beeps;
        host.Key(letter);
        EXPECT_EQ(host.beeps, beeps + 1) << "the cut-short round's letter is gone";
        EXPECT_EQ(form->Hits(), 5);
        // Longer than a whole round of 33 seconds, so a countdown left running would have reached
        // its verdict by now.
        host.Advance(40000);  // and no verdict ever comes
        break;
      }
      case Entry::SixtyHits:
        host.ExpectMessage("第一白痴");
        host.ExpectInput("");
        PlayRound(60);
        break;
    }
    // The mark of 6 tells a hot spot entry from an earned one, and leaving the ending clears it,
    // so it can't leak into the next game.
    EXPECT_EQ(form->HotSpotMark(), c.ranking ? 0 : 6);
    EXPECT_EQ(form->EndingActive(), 1);
    // No time passes between the clicks, so the third one also cuts the flash off before its first
    // tick.
    for (int click = 0; click < 4; ++click) ClickWindow();
    ASSERT_TRUE(host.AllExpectedBoxesShown());
    EXPECT_EQ(form->EndingActive(), 0);
    EXPECT_EQ(form->HotSpotMark(), 0);
    EXPECT_EQ(form->Stage(), -1);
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
  // The cases run in order on one form without a restart, so the second starts its round from the
  // idle screen the first left alone.
  for (const When& w : whens) {
    SCOPED_TRACE(w.name);
    w.arrange();
    // Taken after arrange(), because starting a round changes the background and the stage by
    // itself.
    const ui::PictureData* before = Background();
    const auto stage = form->Stage();
    const int repaints = host.repaints;
    ClickWindow();
    EXPECT_EQ(Background(), before);
    EXPECT_EQ(form->EndingStep(), 0);
    EXPECT_EQ(form->EndingActive(), 0);
    EXPECT_EQ(form->Stage(), stage);
    EXPECT_EQ(host.repaints, repaints) << "no scroll ran";
  }
}

}  // namespace
}  // namespace kelvaro::testing
