// kesu's start-up: looks, first-start defaults, ranking read-back, placement.
#include "tests/editions/kesu/kesu_fixture.h"

namespace kelvaro::testing {
namespace {

using Startup = KesuGame;

// Checks what kesu reads from its store and screen when it starts, and what it writes back. The
// tests prepare a registry value or a screen width, run Start or Restart, and look at the form and
// the store afterwards. Restart keeps the store but builds a new form, so whatever carries over
// from one run to the next has passed through the registry.
TEST_F(Startup, first_start_writes_the_defaults_and_reads_them_back_trimmed) {
  Start();
  EXPECT_EQ(Value("kesu4"), "100");
  EXPECT_EQ(Value("kesu5"), "60");
  EXPECT_EQ(Value("kesu6"), "30");
  EXPECT_EQ(Value("Ver2"), "1.33");
  EXPECT_EQ(Value("name4"), "沙滩排球    ");
  EXPECT_EQ(Value("name5"), "一字千金    ");
  EXPECT_EQ(Value("name6"), "花太香   ");
  EXPECT_EQ(form->BestScore(1), 100);
  EXPECT_EQ(form->BestScore(2), 60);
  EXPECT_EQ(form->BestScore(3), 30);
  EXPECT_EQ(form->BestName(1), "沙滩排球");
  EXPECT_EQ(form->BestName(2), "一字千金");
  EXPECT_EQ(form->BestName(3), "花太香");
  EXPECT_EQ(form->Stage(), -1);
  EXPECT_EQ(el("journey1").Width.get(), 0);
  EXPECT_EQ(el("journey3").Height.get(), 0);
  EXPECT_TRUE(host.topmost);
  EXPECT_EQ(host.randomizes, 1);
  EXPECT_EQ(form->Focused(), &el("focusButton"));
  EXPECT_EQ(el("letter").Caption.get(), "");
}

// Each start uses the look that c1 asks for and stores the opposite for the next one. An empty
// store gives A and leaves "1", which gives B and leaves "0", and so on.
TEST_F(Startup, looks_alternate_from_start_to_start) {
  struct Run {
    const char* look;
    const char* c1After;
  } runs[] = {{"A", "1"}, {"B", "0"}, {"A", "1"}};
  bool first = true;
  for (const Run& run : runs) {
    if (first)
      Start();
    else
      Restart();
    first = false;
    const bool lookB = std::string(run.look) == "B";
    EXPECT_EQ(Value("c1"), run.c1After) << "look " << run.look;
    const char* background = lookB ? "kesu/form.jpg" : "kesu/idle-background.jpg";
    EXPECT_EQ(form->Picture.get()->asset, background) << "look " << run.look;
    // Compares the picture objects themselves, not just their asset names.
    EXPECT_EQ(form->Picture.get(), el("idleBackground").Picture.get())
        << "idleBackground holds the idle background in use";
    EXPECT_EQ(el("begin").Picture.get()->asset, lookB ? "kesu/focus-button.jpg" : "kesu/begin.jpg");
  }
}

// Blanks are trimmed before the test, so "  " counts as empty and gives look A, as " 0" does.
TEST_F(Startup, stored_toggle_is_trimmed_and_anything_but_0_gives_look_b) {
  struct Case {
    const char* stored;
    bool lookB;
  } cases[] = {{" 1 ", true}, {"2", true}, {"0", false}, {"  ", false}, {" 0", false}};
  for (const Case& c : cases) {
    SetValue("c1", c.stored);
    Restart();
    EXPECT_EQ(form->LookToggle() != "" && form->LookToggle() != "0", c.lookB) << "\"" << c.stored << "\"";
    EXPECT_EQ(form->Picture.get()->asset, c.lookB ? "kesu/form.jpg" : "kesu/idle-background.jpg")
        << "\"" << c.stored << "\"";
    EXPECT_EQ(Value("c1"), c.lookB ? "0" : "1");
  }
}

TEST_F(Startup, an_800_pixel_screen_places_the_window_others_leave_it) {
  struct Case {
    int pixels;
    bool placed;
  } cases[] = {{800, true}, {1024, false}};
  for (const Case& c : cases) {
    // Must be set before Restart, since the form takes its placement at start-up. At 15 twips a
    // pixel, 800 pixels are 12000 twips.
    host.screenWidthTwips = c.pixels * 15;
    Restart();
    EXPECT_EQ(form->ScreenWidth(), c.pixels);
    EXPECT_EQ(form->placement() > 0, c.placed) << c.pixels;
    if (c.placed) {
      EXPECT_EQ(form->Left.get(), 2000);
      EXPECT_EQ(form->Top.get(), 1660);
    }
    EXPECT_EQ(form->Width.get(), 7200);
    EXPECT_EQ(form->Height.get(), 5115);
  }
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values out of range stop at the
// limit, so 1e5 gives 32767 and -70000 gives -32768.
TEST_F(Startup, stored_scores_read_as_their_leading_number_held_to_16_bits) {
  struct Case {
    const char* stored;
    int best;
  } cases[] = {{"007", 7},         {"12abc", 12},  {"  12abc", 12}, {"abc", 0}, {"", 0},      {"99999", 32767},
               {"-70000", -32768}, {"1e5", 32767}, {"2.5", 2},      {"3.5", 4}, {"-2.5", -2}, {"45.7", 46}};
  // Writes the Ver2 marker; without it the first Restart would count as a first start and put 100
  // over the value under test.
  Start();
  for (const Case& c : cases) {
    SetValue("kesu4", c.stored);
    Restart();
    EXPECT_EQ(form->BestScore(1), c.best) << "\"" << c.stored << "\"";
  }
  // The four bytes hold 100 in little-endian order. The explicit length keeps the zero bytes,
  // which would otherwise end the string after the first.
  registry->WriteRaw(store::HKEY_LOCAL_MACHINE, "Software\\mtq\\kesu", "kesu5", store::REG_DWORD,
                     std::string("\x64\0\0\0", 4));
  Restart();
  EXPECT_EQ(form->BestScore(2), 0) << "a number value is not text and reads as nothing";
}

TEST_F(Startup, empty_marker_makes_a_first_start_again) {
  Start();
  SetValue("kesu4", "250");
  Restart();
  EXPECT_EQ(form->BestScore(1), 250) << "a marker present: the ranking is kept";
  // An empty Ver2 counts like a missing one, so the defaults replace the stored 250.
  SetValue("Ver2", "");
  Restart();
  EXPECT_EQ(form->BestScore(1), 100) << "an empty marker: defaults written again";
}

}  // namespace
}  // namespace kelvaro::testing
