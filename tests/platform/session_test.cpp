// The bookkeeping every real host shares around the model, with a view that
// records what it is asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/session.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::platform {
namespace {

// Records what the session asks of the host's window, timers and log.
struct Recorder : View, TimerDriver, LogSink {
  // Window and timer calls share one list, so a test can check their order against each other.
  std::vector<std::string> calls;
  std::vector<std::string> lines;
  // Counts reports with at least one rectangle, so an event that damages several places still adds
  // one.
  int damaged = 0;
  std::vector<PxRect> rects;  // of every damaged area
  bool shown = true;
  std::string size, caption;
  bool Shown() const override { return shown; }
  void Show() override { calls.push_back("show"); }
  void Apply(const WindowChange& c) override {
    // Size and caption are overwritten at every Apply, while a move or a state is logged only when
    // the change carries one.
    size = std::to_string(c.clientWidth) + "x" + std::to_string(c.clientHeight);
    caption = c.caption;
    if (c.moved) calls.push_back("move " + std::to_string(c.left) + "," + std::to_string(c.top));
    if (c.state) calls.push_back("state " + std::to_string(int(*c.state)));
  }
  void Damaged(const Damage::Area& area) override {
    damaged += area.rects.empty() ? 0 : 1;
    rects.insert(rects.end(), area.rects.begin(), area.rects.end());
  }
  void Sync() override { calls.push_back("timers"); }
  void StopAll() override { calls.push_back("stop timers"); }
  bool Enabled(Log) const override { return true; }
  void Write(Log c, const std::string& line) override { lines.push_back(std::string(LogName(c)) + ": " + line); }
};

struct SessionTest : ::testing::Test {
  // Declaration order matters: the form needs the host, and the session refers to the form and the
  // view, so it is built last and destroyed first.
  headless::HeadlessHost host;
  testing::IdleForm form{host, "kesu"};
  Recorder view;
  Session session{form, view, view};
  void SetUp() override {
    // The timer driver goes in before the load, because Load brings the timers up to date as well.
    session.Drive(view);
    session.Load();
  }
  // Forgets the history but keeps size, caption and shown, which describe the window as it stands.
  void Clear() {
    view.calls.clear();
    view.lines.clear();
    view.damaged = 0;
    view.rects.clear();
  }
};

TEST_F(SessionTest, after_each_event_timers_window_and_damage_follow_the_model) {
  EXPECT_EQ(view.size, "7110x4740");
  EXPECT_EQ(view.caption, "Kelvaro");
  Clear();
  session.Deliver([] {});
  EXPECT_EQ(view.calls, std::vector<std::string>{"timers"}) << "nothing moved, nothing shown again";
  EXPECT_EQ(view.damaged, 0);
  Clear();
  // Four changes in one event come out as one timer update, one move, one state and one damage
  // report, with the timers first.
  session.Deliver([&] {
    form.Left = 1500;
    form.State = ui::WindowState::Minimized;
    form.Caption = "";
    form.element("hitsValue").Caption = "3";
  });
  EXPECT_EQ(view.calls, (std::vector<std::string>{"timers", "move 1500,0", "state 1"}));
  // An empty caption is a real value and must replace the old one.
  EXPECT_EQ(view.caption, "");
  EXPECT_EQ(view.damaged, 1);
  view.shown = false;
  Clear();
  session.Deliver([&] { form.State = ui::WindowState::Normal; });
  EXPECT_EQ(view.calls, std::vector<std::string>{"timers"}) << "a hidden window is not shown by a state";
}

TEST_F(SessionTest, a_window_the_game_left_hidden_is_shown_after_its_load) {
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "show"), 0) << "already shown";
  view.shown = false;
  Clear();
  // Load asks whether the window is shown: SetUp's load found it visible and logged no show, this
  // one finds it hidden and shows it once, after the timers.
  session.Load();
  EXPECT_EQ(view.calls, (std::vector<std::string>{"timers", "show"}));
}

TEST_F(SessionTest, scripts_are_told_keys_clicks_ticks_and_changed_captions) {
  Clear();
  session.Character('a');
  session.PointerDown(6200, 3800);
  // The click is logged where the button came up, 6250 3850, not where it went down.
  session.PointerUp(6250, 3850);
  session.Tick(form.timer("bannerTimer"));
  session.Deliver([&] { form.element("countdown").Caption = "29"; });
  // The same caption again is no change, so the expected log holds a single text line.
  session.Deliver([&] { form.element("countdown").Caption = "29"; });
  EXPECT_EQ(view.lines,
            (std::vector<std::string>{"kelvaro.key: key 97", "kelvaro.click: click 6250 3850",
                                      "kelvaro.tick: tick bannerTimer", "kelvaro.text: text countdown = 29"}));
  EXPECT_EQ(form.clicks, std::vector<std::string>{"begin"});
}

TEST_F(SessionTest, no_input_while_blocked_and_nothing_at_all_once_closing) {
  // The point lies on the begin button, where a press and release would normally click. The first
  // round presses while blocked and releases after; the second also releases while blocked, then
  // once more after. Neither may leave a press behind that a later release completes.
  session.SetInputBlocked(true);
  session.Character('a');
  session.PointerDown(6200, 3800);
  session.SetInputBlocked(false);
  session.PointerUp(6200, 3800);
  session.SetInputBlocked(true);
  session.PointerDown(6200, 3800);
  session.PointerUp(6200, 3800);
  session.SetInputBlocked(false);
  session.PointerUp(6200, 3800);
  EXPECT_TRUE(form.keys.empty());
  EXPECT_TRUE(form.clicks.empty()) << "a press during a box, released after it, clicks nothing";
  session.Tick(form.timer("bannerTimer"));
  EXPECT_EQ(form.ticks, std::vector<std::string>{"bannerTimer"}) << "ticks come through boxes";

  int closed = 0;
  session.OnClose([&] { ++closed; });
  Clear();
  session.Close();
  // The second Close must do nothing: the callback runs once, and the timers are stopped once with
  // no ordinary timer update after it.
  session.Close();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(view.calls, std::vector<std::string>{"stop timers"});
  session.Tick(form.timer("bannerTimer"));
  session.Character('a');
  // The one tick is from before the close, so the count staying at 1 shows the later tick was
  // dropped.
  EXPECT_EQ(form.ticks.size(), 1u);
  EXPECT_TRUE(form.keys.empty());
}

// The lost focus gives up a press of Space, and the button is drawn released
// at once, not at whatever event comes next; a box taking the focus as well.
TEST_F(SessionTest, a_button_held_by_space_is_drawn_released_as_soon_as_the_focus_leaves) {
  ui::Element& begin = form.element("begin");
  for (const bool boxOpens : {false, true}) {
    SCOPED_TRACE(boxOpens ? "a box took the focus" : "another window took the focus");
    session.Deliver([&] { begin.SetFocus(); });
    session.KeyDown(ui::Key::Space);
    // Without this the released check below would pass even if Space had never pressed the button.
    ASSERT_TRUE(form.ShowsPressed(begin));
    // Blocked before the focus goes, so the second pass shows that the loss of focus gets through
    // while input is held back.
    session.SetInputBlocked(boxOpens);
    // Drops the damage from focusing and pressing, leaving only what FocusLost itself reports.
    Clear();
    session.FocusLost();
    EXPECT_FALSE(form.ShowsPressed(begin));
    EXPECT_EQ(view.damaged, 1) << "the released button is not painted";
    EXPECT_TRUE(std::any_of(view.rects.begin(), view.rects.end(), [&](const PxRect& r) {
      // An intersection equal to the button's box means this one rectangle covers the whole
      // button; covering half of it would give a smaller box.
      return r.Intersected(PxBox(begin)) == PxBox(begin);
    })) << "the damage leaves out the button";
    // Input is open again before the key comes up, so a missing click is due to the press given up
    // and not to the block.
    session.SetInputBlocked(false);
    session.KeyUp(ui::Key::Space);
    EXPECT_TRUE(form.clicks.empty()) << "a Space released after the focus left clicks nothing";
  }
}

}  // namespace
}  // namespace kelvaro::platform
