// The weekday theme: the idle background and the colour of Begin's caption.
#include "tests/editions/kesu130/kesu130_fixture.h"

namespace kelvaro::testing {
namespace {

using Weekday = Kesu130Game;

// Checks what the weekday decides and at which moment. Days are numbered from 1 for Sunday to 7
// for Saturday. The background is chosen when the form starts and stays for the whole session,
// while the caption colour is worked out again at each return to the idle screen. The first test
// therefore restarts the form for every day, and the second keeps one form and changes the day
// during its rounds.
constexpr ui::Rgb kStoredThirdPlace = 0x00FF00;
constexpr ui::Rgb kDarkGreen = 0x004200;  // red 0, green 66, blue 0

TEST_F(Weekday, each_day_has_its_background_caption_colour_and_third_place_colour) {
  struct Day {
    int weekday;
    const char* name;
    const char* holder;  // element whose picture becomes the background; nullptr: the window's own
    const char* asset;
    ui::Rgb caption;
    ui::Rgb thirdPlace;
  } days[] = {
      {2, "Monday", nullptr, "kesu130/form.jpg", kWhite, kStoredThirdPlace},
      {3, "Tuesday", "idleBackground", "kesu130/idle-background.jpg", kBlack, kStoredThirdPlace},
      {4, "Wednesday", "wednesdayBackground", "kesu130/wednesday-background.jpg", kBlack, kDarkGreen},
      {5, "Thursday", "thursdayBackground", "kesu130/thursday-background.jpg", kWhite, kStoredThirdPlace},
      {6, "Friday", "fridayBackground", "kesu130/friday-background.jpg", kBlack, kStoredThirdPlace},
      {7, "Saturday", "saturdayBackground", "kesu130/saturday-background.jpg", kWhite, kStoredThirdPlace},
      {1, "Sunday", "sundayBackground", "kesu130/sunday-background.jpg", kWhite, kStoredThirdPlace},
  };
  for (const Day& d : days) {
    // Set before the restart, because the start-up is what picks the day's background.
    host.weekday = d.weekday;
    Restart();
    SCOPED_TRACE(d.name);
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->asset, d.asset);
    if (d.holder) {
      // Compares pointers: the window has to share the holder's picture object, and equal contents
      // would not be enough.
      EXPECT_EQ(Background(), PictureOf(d.holder)) << "the same picture, not a copy";
    }
    // The day's picture is also put into idleBackground, which is where the way back from a round
    // finds it.
    EXPECT_EQ(PictureOf("idleBackground"), Background()) << "idleBackground holds the idle background";
    EXPECT_EQ(BeginCaption(), d.caption);
    EXPECT_EQ(el("rankName3").ForeColor.get(), d.thirdPlace);
    EXPECT_EQ(el("rankScore3").ForeColor.get(), d.thirdPlace);

    // A round in between and back: the day's background is still the idle screen.
    const ui::PictureData* idle = Background();
    BeginRound();
    EXPECT_NE(Background(), idle);
    // Cancelling is the quickest way back to the idle screen, as it needs no time and no scripted
    // boxes.
    host.Click("rankingOrCancel");
    EXPECT_EQ(Background(), idle);
  }
}

TEST_F(Weekday, caption_colour_is_decided_anew_at_every_return_to_the_idle_screen) {
  enum class Back { GameOver, Cancel, Ending };
  struct Return {
    Back way;
    const char* how;
    // Differs from the day the round was begun on, so a colour remembered from the start would
    // give itself away.
    int weekday;  // the day when the game returns
    ui::Rgb caption;
  } returns[] = {
      {Back::GameOver, "game over on a Tuesday", 3, kBlack}, {Back::Cancel, "cancel on a Thursday", 5, kWhite},
      {Back::Ending, "ending on a Friday", 6, kBlack},       {Back::GameOver, "game over on a Sunday", 1, kWhite},
      {Back::Cancel, "cancel on a Wednesday", 4, kBlack},    {Back::Ending, "ending on a Saturday", 7, kWhite},
      {Back::Cancel, "cancel on a Monday", 2, kWhite},
  };
  Start();  // a Monday
  for (const Return& r : returns) {
    SCOPED_TRACE(r.how);
    BeginRound();
    EXPECT_EQ(BeginCaption(), kWhite) << "every round starts white";
    // Changed after the round has begun and before it ends, so only a decision made on the way
    // back can give the expected colour.
    host.weekday = r.weekday;
    switch (r.way) {
      case Back::GameOver:
        host.ExpectMessage("郑重宣布");
        // No name prompt is scripted, since a round without hits leaves a total of 0, below every
        // ranked score.
        host.ExpectMessage("Game Over");
        FinishRound();
        break;
      case Back::Cancel:
        host.Click("rankingOrCancel");
        break;
      case Back::Ending:
        // The hot spot opens the ending in the middle of a round, which saves playing one of 60
        // hits.
        host.Click("hotSpot");
        for (int click = 0; click < 4; ++click) ClickWindow();
        break;
    }
    ASSERT_TRUE(host.AllExpectedBoxesShown());
    EXPECT_EQ(form->Stage(), -1);
    EXPECT_EQ(BeginCaption(), r.caption);
    EXPECT_TRUE(el("begin").Visible.get());
    EXPECT_TRUE(el("focusButton").Visible.get());
    EXPECT_EQ(form->Focused(), &el("focusButton"));
    // The form started on a Monday and was never restarted, so its background outlasts all the
    // changes of day.
    EXPECT_EQ(Background()->asset, "kesu130/form.jpg") << "Monday's idle background stays";
  }
}

}  // namespace
}  // namespace kelvaro::testing
