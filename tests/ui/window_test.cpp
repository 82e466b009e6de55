/*
 * Drives a window with clicks, keys, pointer moves and simulated time, and checks what its
 * handlers are told. A Probe built from the Sample table records a line for each handler that
 * runs. The tests feed it directly, through the headless host or through the session's neutral
 * events, then compare the lines or the state of the form. The closing tests leave the Probe
 * aside: one checks boxes that nobody scripted, the other the layout tables of two editions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editions/kesu/kesu_layout.h"
#include "editions/kesu130/kesu130_layout.h"
#include "platform/headless/headless_host.h"
#include "ui/form.h"

namespace kelvaro::ui {
namespace {

// A window of overlapping parts, top of the stack first.
const WindowDef& Sample() {
  // A designed table keeps an element to a line.
  // clang-format off
  static const WindowDef layout{
      .caption = "sample", .width = 7200, .height = 5115, .frameWidth = 90, .frameHeight = 375,
      .picture = {"x/form.jpg", 480, 320},
      .elements = {
          {.name = "Spare", .kind = Kind::Button, .left = 8000, .top = 0, .width = 500, .height = 300, .caption = "Begin"},
          {.name = "Begin", .kind = Kind::Button, .left = 100, .top = 100, .width = 500, .height = 300, .caption = "Begin"},
          {.name = "Hot", .kind = Kind::Label, .left = 0, .top = 0, .width = 1000, .height = 1000},
          {.name = "Hidden", .kind = Kind::Label, .left = 2000, .top = 0, .width = 1000, .height = 1000, .visible = false},
          {.name = "Rule", .kind = Kind::Line, .x1 = 0, .y1 = 3000, .x2 = 7000, .y2 = 3000},
          {.name = "Pic", .kind = Kind::Image, .left = 0, .top = 0, .width = 7200, .height = 4800,
           .picture = {"x/pic.jpg", 480, 320}},
          {.name = "Store", .kind = Kind::Image, .visible = false, .picture = {"x/store.jpg", 480, 320}},
          {.name = "Third", .kind = Kind::Button, .left = 9000, .top = 0, .width = 500, .height = 300,
           .visible = false, .caption = "Begin"},
      },
      .timers = {{"Fast", 50, false}, {"Slow", 1000, true}},
  };
  // clang-format on
  return layout;
}

// Turns each handler call into a line such as "click Begin", "OnKey 113" or "tick Fast". The hooks
// run after their line is recorded, so whatever a hook sets off comes later in the list; an empty
// hook is skipped.
struct Probe : Form {
  Probe() : Form(Sample()) {}
  std::vector<std::string> events;
  std::function<void(Timer&)> onTick;
  std::function<void(Element&)> onClick;
  void OnWindowClick() override { events.push_back("OnWindowClick"); }
  void OnKey(int code) override { events.push_back("OnKey " + std::to_string(code)); }
  void ElementClick(Element& e) override {
    events.push_back("click " + e.Name());
    if (onClick) onClick(e);
  }
  void TimerTick(Timer& t) override {
    events.push_back("tick " + t.Name());
    if (onTick) onTick(t);
  }
};

struct WindowTest : ::testing::Test {
  // Declared before the host and so destroyed after it: the host never outlives the form attached
  // to it.
  Probe form;
  headless::HeadlessHost host;
  void SetUp() override { host.Attach(form); }
  std::string Last() { return form.events.empty() ? "" : form.events.back(); }
};

// ClickAt finds its element by position. At 150, 150 three of them overlap: Begin (100 to 600
// across, 100 to 400 down), Hot and Pic.
TEST_F(WindowTest, a_click_goes_to_the_topmost_element_that_takes_clicks) {
  struct Case {
    int x, y;
    const char* expected;
  } cases[] = {
      {150, 150, "click Begin"},      // button over label: windowed parts are on top
      {800, 800, "click Hot"},        // label over picture
      {2500, 500, "click Pic"},       // hidden label takes nothing; the picture under it does
      {5000, 3000, "click Pic"},      // lines take no click
      {7000, 4900, "OnWindowClick"},  // below everything
  };
  for (const Case& c : cases) {
    form.ClickAt(c.x, c.y);
    EXPECT_EQ(Last(), c.expected) << "at " << c.x << "," << c.y;
  }
  form.element("Pic").Enabled = false;
  form.ClickAt(2500, 500);
  EXPECT_EQ(Last(), "OnWindowClick") << "a disabled picture passes the click to the window";
  // Pic is still disabled from above. With Hot and Begin hidden as well, nothing at 150, 150 takes
  // the click; an enabled Pic would.
  form.element("Hot").Visible = false;
  form.element("Begin").Visible = false;
  form.ClickAt(150, 150);
  EXPECT_EQ(Last(), "OnWindowClick");
}

TEST_F(WindowTest, hidden_elements_take_no_click_even_when_named) {
  // Click is handed its element instead of searching by position, so visibility has to be checked
  // on this way too.
  form.Click(form.element("Hidden"));
  EXPECT_TRUE(form.events.empty());
}

// Every rule of the pointer and the keyboard, fed the neutral events that
// the hosts translate their platforms' events into.
TEST_F(WindowTest, input_rules) {
  using Events = std::vector<std::string>;
  // The cases share this session and the form, so the loop at the end has to undo what each leaves
  // behind.
  platform::Session& s = host.session();
  Element& begin = form.element("Begin");
  Element& pic = form.element("Pic");  // disabled, it lets the window take clicks
  // A click on a button that hides both buttons, as starting a round does.
  auto hidesButtons = [&] {
    // The assignment runs from the right: Begin is hidden first, then Spare, which finds no button
    // to hand its focus to, as the table hides Third.
    form.onClick = [&](Element&) { form.element("Spare").Visible = form.element("Begin").Visible = false; };
  };
  // Holds Space without letting go; a case that wants the release sends KeyUp itself. Each repeat
  // brings its own character, so spaceHeld(20) sends 21 blanks, none of which may reach the game.
  auto spaceHeld = [&](int repeats) {
    s.KeyDown(Key::Space), s.Character(' ');
    for (int i = 0; i < repeats; ++i) s.KeyDown(Key::Space, true), s.Character(' ');
  };
  struct Case {
    const char* what;
    const char* focus;  // the button holding the focus, or nullptr
    // Run by the loop after the set-up; the commas keep the events in order. The inside of the
    // window is 7200 - 90 = 7110 wide, so x = 7110 is the first position beyond the right edge.
    std::function<void()> input;
    // Compared whole, so an extra event fails the case just as a missing one does.
    Events expected;
    // The first click hides Spare and Begin, which shows where the rest of the same key press
    // goes.
    bool buttonsHide = false;
    bool noButtons = false;  // both buttons hidden before the input
  } cases[] = {
      // --- the pointer ---
      {"press and release on a button click it",
       nullptr,
       [&] { s.PointerDown(150, 150), s.PointerUp(150, 150); },
       {"click Begin"}},
      {"a press alone clicks nothing", nullptr, [&] { s.PointerDown(150, 150); }, {}},
      {"a press slid off its button and released elsewhere in the window clicks nothing",
       nullptr,
       [&] { s.PointerDown(150, 150), s.PointerMove(5000, 3000), s.PointerUp(5000, 3000); },
       {}},
      {"a press slid off and back onto its button clicks it",
       nullptr,
       [&] { s.PointerDown(150, 150), s.PointerMove(5000, 3000), s.PointerMove(400, 300), s.PointerUp(400, 300); },
       {"click Begin"}},
      {"a press on a label released on a button clicks neither",
       nullptr,
       [&] { s.PointerDown(800, 800), s.PointerUp(150, 150); },
       {}},
      {"a press on the window released over an element clicks nothing",
       nullptr,
       [&] { pic.Enabled = false, s.PointerDown(5000, 3000), s.PointerUp(800, 800); },
       {}},
      {"press and release on the window, anywhere on it, click the window",
       nullptr,
       [&] { pic.Enabled = false, s.PointerDown(5000, 3000), s.PointerUp(6000, 4000); },
       {"OnWindowClick"}},
      {"a release beyond the right edge clicks nothing",
       nullptr,
       [&] { s.PointerDown(150, 150), s.PointerUp(7110, 150); },
       {}},
      {"a release above the window clicks nothing",
       nullptr,
       [&] { s.PointerDown(150, 150), s.PointerUp(150, -15); },
       {}},
      {"a release without a press clicks nothing", nullptr, [&] { s.PointerUp(150, 150); }, {}},
      {"one press makes one click",
       nullptr,
       [&] { s.PointerDown(150, 150), s.PointerUp(150, 150), s.PointerUp(150, 150); },
       {"click Begin"}},
      {"a press the platform took away clicks nothing",
       nullptr,
       [&] { s.PointerDown(150, 150), s.PointerLost(), s.PointerUp(150, 150); },
       {}},
      {"a hidden button takes no press: what lies beneath it is clicked",
       nullptr,
       [&] { begin.Visible = false, s.PointerDown(150, 150), s.PointerUp(150, 150); },
       {"click Hot"}},
      {"a button hidden while pressed is not clicked by the release",
       nullptr,
       [&] { s.PointerDown(150, 150), begin.Visible = false, s.PointerUp(150, 150); },
       {}},
      {"a label covered by a button shown while pressed is not clicked",
       nullptr,
       [&] { begin.Visible = false, s.PointerDown(150, 150), begin.Visible = true, s.PointerUp(150, 150); },
       {}},
      {"a click goes to what lies on top where it is", nullptr, [&] { host.ClickAt(800, 800); }, {"click Hot"}},
      // --- the keyboard ---
      {"a typed letter reaches the game while a button shows but has no focus",
       nullptr,
       [&] { host.Key('q'); },
       {"OnKey 113"}},
      {"with no button to take them, Space, Return and Tab are characters",
       nullptr,
       [&] { host.Type(" \r\t"); },
       {"OnKey 32", "OnKey 13", "OnKey 9"},
       false,
       true},
      {"a character without an 8-bit code keeps its code point",
       nullptr,
       [&] { s.Character(0x4E2D); },
       {"OnKey 20013"}},
      {"Space clicks the focused button when it comes up", "Spare", [&] { host.Key(' '); }, {"click Spare"}},
      {"Space held down clicks nothing yet", "Spare", [&] { spaceHeld(0); }, {}},
      {"a held Space's repeats neither click again nor reach the game",
       "Spare",
       [&] { spaceHeld(20), s.KeyUp(Key::Space); },
       {"click Spare"},
       true},
      {"after the button is gone, the next Space is the game's",
       "Spare",
       [&] { host.Key(' '), host.Key(' '); },
       {"click Spare", "OnKey 32"},
       true},
      {"Space held while the focus went elsewhere comes up without a click",
       "Spare",
       [&] { spaceHeld(1), s.KeyDown(Key::Tab), s.Character('\t'), s.KeyUp(Key::Tab), s.KeyUp(Key::Space); },
       {}},
      {"Space held while the window lost the focus comes up without a click",
       "Spare",
       [&] { spaceHeld(1), s.FocusLost(), s.KeyUp(Key::Space); },
       {}},
      {"Return clicks the focused button at once, and once while held",
       "Spare",
       [&] {
         // The first key down clicks and hides both buttons, so the '\r' and the repeat arrive
         // with no button focused. They still belong to the press that clicked, and neither may
         // show up as OnKey 13.
         s.KeyDown(Key::Enter), s.Character('\r'), s.KeyDown(Key::Enter, true), s.Character('\r');
         s.KeyUp(Key::Enter);
       },
       {"click Spare"},
       true},
      {"the focused button swallows other characters", "Spare", [&] { host.Type("a"); }, {}},
      {"a character that comes without its key is swallowed, not clicked", "Spare", [&] { s.Character(' '); }, {}},
      {"a disabled focused button is not clicked by Return",
       "Spare",
       [&] { form.element("Spare").Enabled = false, host.Key('\r'); },
       {"OnKey 13"},
       false,
       true},
  };
  for (const Case& c : cases) {
    // The case before left both hidden, and a hidden button could not take the focus below. Third
    // is not touched and stays hidden as in the table.
    for (const char* name : {"Spare", "Begin"}) form.element(name).Visible = form.element(name).Enabled = true;
    pic.Enabled = true;
    // Removes the hook of an earlier case, which would hide the buttons here too.
    form.onClick = nullptr;
    if (c.buttonsHide) hidesButtons();
    if (c.focus) form.element(c.focus).SetFocus();
    if (c.noButtons) form.element("Spare").Visible = form.element("Begin").Visible = false;
    // Comes last before the input, so that nothing from the set-up counts.
    form.events.clear();
    c.input();
    EXPECT_EQ(form.events, c.expected) << c.what;
    // Ends a press the case left open, as "a press alone" does; FocusLost does the same for a
    // Space still held after spaceHeld(0). A release in a later case could otherwise complete it.
    s.PointerLost();
    s.FocusLost();
    form.element("Spare").Visible = form.element("Begin").Visible = false;  // no focus left
  }
}

// The button drawn pressed is the one held, while the pointer is over it or
// the Space that holds it is still down.
TEST_F(WindowTest, a_held_button_looks_pressed_only_while_it_would_click) {
  platform::Session& s = host.session();
  Element& begin = form.element("Begin");
  Element& spare = form.element("Spare");
  // This point lies on Begin. The pointer stays down through the moves that follow, and its
  // position alone decides how the button looks.
  s.PointerDown(150, 150);
  EXPECT_TRUE(form.ShowsPressed(begin));
  EXPECT_EQ(form.Focused(), &begin) << "a pressed button takes the focus";
  s.PointerMove(5000, 3000);
  EXPECT_FALSE(form.ShowsPressed(begin)) << "slid off";
  s.PointerMove(200, 200);
  EXPECT_TRUE(form.ShowsPressed(begin)) << "back on";
  s.PointerUp(200, 200);
  EXPECT_FALSE(form.ShowsPressed(begin));

  s.PointerDown(800, 800);
  EXPECT_FALSE(form.ShowsPressed(form.element("Hot"))) << "only buttons have a pressed face";
  s.PointerUp(800, 800);

  // From here on the keyboard holds the button. The key goes down without its character, which is
  // enough for the pressed face.
  spare.SetFocus();
  s.KeyDown(Key::Space);
  EXPECT_TRUE(form.ShowsPressed(spare));
  // Space is still down. Third is hidden in the table, so Begin comes next; it gets the focus but
  // not the press that began on Spare.
  s.KeyDown(Key::Tab);
  EXPECT_EQ(form.Focused(), &begin);
  EXPECT_FALSE(form.ShowsPressed(spare)) << "the focus moved on";
  EXPECT_FALSE(form.ShowsPressed(begin));
  s.KeyUp(Key::Tab);
  // Lets go of the old Space, so that the next KeyDown is a new press, now on Begin.
  s.KeyUp(Key::Space);
  s.KeyDown(Key::Space);
  EXPECT_TRUE(form.ShowsPressed(begin));
  // Taken with the button already down, so that only the release can raise it.
  const auto before = form.revision();
  s.KeyUp(Key::Space);
  EXPECT_FALSE(form.ShowsPressed(begin));
  EXPECT_GT(form.revision(), before) << "the face coming up is a change to paint";
}

// Tab and Shift+Tab go round the visible, enabled buttons in table order:
// Spare, Begin, Third.
TEST_F(WindowTest, tab_moves_the_focus_through_the_buttons_that_can_take_it) {
  struct Case {
    const char* what;
    const char* from;  // nullptr: the window holds the focus
    Key key;
    const char* to;
    // Applied after the focus is placed. No case hides its own starting button, since that would
    // move the focus before the key does.
    std::vector<const char*> hidden, disabled;
  } cases[] = {
      {"Tab from the window goes to the first", nullptr, Key::Tab, "Spare", {}, {}},
      {"Shift+Tab from the window goes to the last", nullptr, Key::BackTab, "Third", {}, {}},
      {"Tab goes to the next", "Spare", Key::Tab, "Begin", {}, {}},
      {"Tab from the last goes round to the first", "Third", Key::Tab, "Spare", {}, {}},
      {"Shift+Tab goes to the previous", "Begin", Key::BackTab, "Spare", {}, {}},
      {"Shift+Tab from the first goes round to the last", "Spare", Key::BackTab, "Third", {}, {}},
      {"a hidden button is passed over", "Spare", Key::Tab, "Third", {"Begin"}, {}},
      {"a disabled button is passed over", "Third", Key::BackTab, "Spare", {}, {"Begin"}},
      {"the only button keeps the focus", "Begin", Key::Tab, "Begin", {"Spare", "Third"}, {}},
  };
  for (const Case& c : cases) {
    // Third is shown here, unlike in the table, to give the round its third stop.
    for (const char* name : {"Spare", "Begin", "Third"}) form.element(name).Visible = form.element(name).Enabled = true;
    // Gives the focus to the window, so that a case with a null start does not begin on the button
    // the last one reached.
    form.FocusMoved(nullptr);
    if (c.from) form.element(c.from).SetFocus();
    for (const char* name : c.hidden) form.element(name).Visible = false;
    for (const char* name : c.disabled) form.element(name).Enabled = false;
    form.events.clear();
    host.session().KeyDown(c.key);
    // The character that comes with the key, the same for Tab and Shift+Tab. If it were not
    // swallowed, "OnKey 9" would be recorded.
    host.session().Character('\t');
    host.session().KeyUp(c.key);
    EXPECT_EQ(form.Focused(), &form.element(c.to)) << c.what;
    EXPECT_TRUE(form.events.empty()) << c.what << ": the Tab is not the game's";
  }
}

TEST_F(WindowTest, hiding_the_focused_button_hands_focus_on_then_to_the_window) {
  Element& spare = form.element("Spare");
  Element& begin = form.element("Begin");
  spare.SetFocus();
  spare.Visible = false;
  EXPECT_EQ(form.Focused(), &begin);
  // Third is hidden in the table, so after Begin no button is left to take the focus.
  begin.Visible = false;
  EXPECT_EQ(form.Focused(), nullptr);
  // With a button focused the letter would be swallowed; 113 is the code of q.
  host.Key('q');
  EXPECT_EQ(Last(), "OnKey 113");
  spare.SetFocus();
  EXPECT_EQ(form.Focused(), nullptr) << "a hidden button cannot take the focus";
}

TEST_F(WindowTest, pictures_are_shared_by_handle) {
  Element& pic = form.element("Pic");
  Element& store = form.element("Store");
  // Copies the handle, not the picture: both sides then point to one object, as the comparison of
  // addresses shows.
  form.Picture = store.Picture;
  EXPECT_EQ(form.Picture.get(), store.Picture.get());
  EXPECT_NE(form.Picture.get(), pic.Picture.get());
  EXPECT_EQ(form.Picture.get()->asset, "x/store.jpg");
  // An element without a picture hands on the empty one, clearing the target.
  pic.Picture = form.element("Hot").Picture;
  EXPECT_EQ(pic.Picture.get(), nullptr);
  EXPECT_NE(store.Picture.get(), nullptr) << "the source keeps its picture";
}

TEST_F(WindowTest, only_real_changes_bump_the_revision) {
  const auto before = form.revision();
  form.element("Pic").Left = 0;  // unchanged
  EXPECT_EQ(form.revision(), before);
  form.element("Pic").Left += 15;
  EXPECT_GT(form.revision(), before);
  // Moving an element has left this count alone; the window's own move below raises it by one.
  EXPECT_EQ(form.placement(), 0u);
  form.Top = 1660;
  EXPECT_EQ(form.placement(), 1u);
}

TEST_F(WindowTest, timers_tick_in_time_order_and_restart_only_when_switched) {
  // In the table Fast is switched off with 50 ms, and Slow is running with 1000 ms.
  Timer& fast = form.timer("Fast");
  fast.Enabled = true;
  host.Advance(0);
  host.Advance(1000);
  int fastTicks = 0;
  for (auto& e : form.events) fastTicks += e == "tick Fast";
  // 1000 / 50 = 20, with the tick at 1000 ms itself included.
  EXPECT_EQ(fastTicks, 20);
  EXPECT_EQ(Last(), "tick Slow") << "at 1000 ms Fast ticks before Slow (table order)";

  // Enabling an enabled timer keeps its phase; off and on restarts it.
  form.events.clear();
  host.Advance(30);  // Fast is 30 ms into its interval
  fast.Enabled = true;
  // 30 + 25 = 55 ms, past the tick due at 50. Had setting Enabled again restarted the timer, it
  // would be only 25 ms in and the record empty.
  host.Advance(25);
  EXPECT_EQ(form.events.size(), 1u);
  form.events.clear();
  host.Advance(30);  // now 35 ms into the interval
  fast.Enabled = false;
  fast.Enabled = true;
  // Without the restart this would reach 35 + 25 = 60 ms and tick at 50. Slow is next due at 2000
  // ms, so it adds nothing to the record.
  host.Advance(25);
  EXPECT_TRUE(form.events.empty()) << "restarted: the next tick is a full interval away";
  // A changed interval restarts as well.
  fast.Interval = 20;
  // With its phase kept, the timer would already be 25 ms in, past the new interval, and tick
  // here. It counts from zero instead: nothing at 19, a tick at 20.
  host.Advance(19);
  EXPECT_TRUE(form.events.empty());
  host.Advance(1);
  EXPECT_EQ(Last(), "tick Fast");
}

TEST_F(WindowTest, a_tick_never_reenters_its_own_handler) {
  Timer& slow = form.timer("Slow");
  // depth counts the handler calls open at the same time, nested the ticks of Slow that reached
  // the handler.
  int depth = 0, maxDepth = 0, nested = 0;
  form.onTick = [&](Timer& t) {
    if (&t != &slow) return;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    // Only the first tick opens the box. Its script, set before MsgBox because an unscripted box
    // throws, lets 5000 ms pass while the box is open, and Slow would come due five times in that
    // span.
    if (nested++ == 0) {
      host.ExpectMessage("box", [&] { host.Advance(5000); });
      host.MsgBox("text", "box", 64);
    }
    --depth;
  };
  host.Advance(1000);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(nested, 1) << "ticks due while the box was open were dropped";
  // One more interval brings just one tick: the five that were dropped are not made up for.
  host.Advance(1000);
  EXPECT_EQ(nested, 2) << "the timer goes on ticking afterwards";
}

TEST(TestHostBoxes, unscripted_box_is_a_failure) {
  headless::HeadlessHost host;
  EXPECT_THROW(host.MsgBox("x", "Game Over", 64), headless::UnexpectedBox);
  // A script for an input box does not answer for a message box, so the next call throws like the
  // first.
  host.ExpectInput("name", "最佳排名");
  EXPECT_THROW(host.MsgBox("x", "Game Over", 64), headless::UnexpectedBox);
}

TEST(WindowTables, every_picture_and_name_is_unique_and_sane) {
  for (const WindowDef* layout : {&editions::KesuLayout(), &editions::Kesu130Layout()}) {
    std::set<std::string> names;
    for (const ElementDef& e : layout->elements) {
      // insert reports through second whether the name was new. Elements are looked up by name,
      // and a lookup could give only one of two that share it.
      EXPECT_TRUE(names.insert(e.name).second) << "duplicate " << e.name;
      // Lines are placed by their end points x1, y1 and x2, y2, so there is no width to check.
      if (e.kind != Kind::Line) {
        EXPECT_GE(e.width, 0) << e.name;
      }
    }
    // The outer size less the frame is the inside of the window, which has to come to 7110 by 4740
    // in both editions.
    EXPECT_EQ(layout->width - layout->frameWidth, 7110);
    EXPECT_EQ(layout->height - layout->frameHeight, 4740);
  }
  Window kesu(editions::KesuLayout());
  // The hot spot lies above everything but the buttons and the about box.
  EXPECT_EQ(kesu.HitTest(900, 1600), &kesu.element("hotSpot"));
  EXPECT_EQ(kesu.element("hotSpot").Caption.get(), "");
  Window std130(editions::Kesu130Layout());
  EXPECT_EQ(std130.timer("flashTimer").Interval.get(), 180);
  EXPECT_FALSE(std130.timer("flashTimer").Enabled.get());
  EXPECT_NE(std130.find("begin"), nullptr);
  // find gives nullptr for a name the table lacks, so these lines pin down names that must stay
  // out of each edition.
  EXPECT_EQ(kesu.find("journey3Lit"), nullptr);
  EXPECT_EQ(std130.find("endingClickArea"), nullptr);
}

}  // namespace
}  // namespace kelvaro::ui
