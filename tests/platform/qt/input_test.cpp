// How clicks and keys reach the game (and input-method text does not), and when
// the window repaints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/pixels.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

// Sends made-up Qt key, mouse, focus and input-method events straight to the game's view, then
// checks what the form recorded, which button has the focus or looks pressed, and what the view
// painted. SetUp attaches the form before loading the host, and the helpers build on the view that
// Attach returns. sendEvent returns only after the event is handled, so recorded keys and clicks
// can be checked at once, while paints are queued and need Settle first.
struct Input : ::testing::Test {
  // Declared before the form, which takes it in its initialiser and keeps a reference to it, so it
  // must also outlive the form.
  QtHost host;
  testing::IdleForm form{host, "kesu"};
  FormView* view = nullptr;
  void SetUp() override {
    view = &host.Attach(form);
    host.Load();
  }
  // The release carries the same text as the press, so a case that expects one code also proves
  // that the release adds no second one.
  void Key(Qt::Key key, const QString& text) {
    Send(QEvent::KeyPress, key, text);
    Send(QEvent::KeyRelease, key, text);
  }
  void Send(QEvent::Type type, Qt::Key key, const QString& text, bool repeat = false,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, text, repeat);
    QCoreApplication::sendEvent(view, &event);
  }
  // Here held means the buttons still down after the event: the left one for a press or a drag,
  // none for a release. A move names no button of its own, as Qt expects, since no button changed.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF global = view->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);
  }
  // Lets queued paints happen.
  void Settle() {
    // A single processEvents call returns as soon as nothing is pending, so the loop goes on for
    // 50 ms to catch paints that arrive a little later.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
};

// A character arrives as one whole code point: é is 0xE9, and the emoji, two UTF-16 units in a
// QString, must come as the single code 0x1F600, not as two halves.
TEST_F(Input, typed_characters_reach_the_game_with_their_8_bit_codes) {
  struct Case {
    Qt::Key key;
    const char* text;
    std::vector<int> codes;
  } cases[] = {
      {Qt::Key_A, "a", {97}},
      {Qt::Key_A, "A", {65}},
      {Qt::Key_Return, "\r", {13}},
      {Qt::Key_Space, " ", {32}},
      {Qt::Key_Escape, "\x1b", {27}},
      {Qt::Key_Eacute, "é", {0xE9}},
      {Qt::Key_unknown, "中", {0x4E2D}},  // no 8-bit code: above 255
      {Qt::Key_unknown, "😀", {0x1F600}},
      {Qt::Key_Shift, "", {}},  // keys without text are not characters
      {Qt::Key_F1, "", {}},
  };
  for (const Case& c : cases) {
    // The form lives through all the cases, so codes left from the last one would spoil the
    // comparison.
    form.keys.clear();
    Key(c.key, QString::fromUtf8(c.text));
    EXPECT_EQ(form.keys, c.codes) << "text \"" << c.text << "\"";
  }
}

// An input method asks the focused window whether it takes composed text; the game
// window must say no, so that a player's Pinyin left on passes the letters through.
TEST_F(Input, the_game_window_takes_keys_not_input_method_text) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(view, &query);
  EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
  EXPECT_FALSE(view->testAttribute(Qt::WA_InputMethodEnabled));
  // Committed text is sent directly as well, because answering no to the query does not by itself
  // prove that such text would be dropped.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("李白"));
  QCoreApplication::sendEvent(view, &commit);
  EXPECT_TRUE(form.keys.empty()) << "no input-method text reaches the game";
}

TEST_F(Input, a_focused_button_takes_space_as_its_click_the_window_gets_nothing) {
  form.element("begin").SetFocus();
  Key(Qt::Key_Space, " ");
  // A letter is no click for the button, and the window does not get it either while the button
  // has the focus.
  Key(Qt::Key_A, "a");
  EXPECT_TRUE(form.keys.empty());
  EXPECT_EQ(form.clicks, std::vector<std::string>{"begin"});
}

// X11 repeats a held key as pairs of release and press, both marked as
// repeats: only the last release is the key coming up.
TEST_F(Input, a_held_space_clicks_the_focused_button_once_when_it_comes_up) {
  form.element("begin").SetFocus();
  Send(QEvent::KeyPress, Qt::Key_Space, " ");
  // Taking a repeated release for the real one would click in the first round, and the check after
  // the loop would find it.
  for (int i = 0; i < 5; ++i) {
    Send(QEvent::KeyRelease, Qt::Key_Space, " ", true);
    Send(QEvent::KeyPress, Qt::Key_Space, " ", true);
  }
  EXPECT_TRUE(form.clicks.empty()) << "held, not yet released";
  EXPECT_TRUE(form.ShowsPressed(form.element("begin")));
  Send(QEvent::KeyRelease, Qt::Key_Space, " ");
  EXPECT_EQ(form.clicks, std::vector<std::string>{"begin"});
  EXPECT_TRUE(form.keys.empty());
}

// The window losing the focus gives up a press of Space, and the button is
// painted released then, not at whatever event comes next.
TEST_F(Input, a_button_held_by_space_is_painted_released_when_the_focus_leaves) {
  const ui::Element& begin = form.element("begin");
  // Going through Deliver lets the view hear of the focus change, so that the picture is up to
  // date before the press.
  view->session().Deliver([&] { form.element("begin").SetFocus(); });
  Send(QEvent::KeyPress, Qt::Key_Space, " ");
  Settle();
  ASSERT_TRUE(form.ShowsPressed(begin));
  // The pressed button must already be on the screen, or the later check could pass without a
  // repaint caused by the lost focus.
  ASSERT_EQ(view->PaintedRevision(), form.revision());
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(view, &out);
  Settle();
  EXPECT_FALSE(form.ShowsPressed(begin));
  EXPECT_EQ(view->PaintedRevision(), form.revision()) << "the released button is not painted";
  EXPECT_TRUE(view->LastPainted().contains(PxBox(begin)));
}

// The walk goes from no focus to focusButton, on to begin, and back. Qt reports Shift+Tab as its
// own key, Key_Backtab. Tab does carry text, yet it must not reach the game as a character.
TEST_F(Input, tab_and_shift_tab_move_the_focus_between_the_buttons) {
  Key(Qt::Key_Tab, "\t");
  EXPECT_EQ(form.Focused(), &form.element("focusButton"));
  Key(Qt::Key_Tab, "\t");
  EXPECT_EQ(form.Focused(), &form.element("begin"));
  Send(QEvent::KeyPress, Qt::Key_Backtab, "", false, Qt::ShiftModifier);
  Send(QEvent::KeyRelease, Qt::Key_Backtab, "", false, Qt::ShiftModifier);
  EXPECT_EQ(form.Focused(), &form.element("focusButton"));
  EXPECT_TRUE(form.keys.empty());
}

TEST_F(Input, a_press_slid_off_a_button_clicks_nothing_and_one_kept_on_it_does) {
  const QPoint onBegin(420, 255), off(200, 150);
  Mouse(QEvent::MouseButtonPress, onBegin, Qt::LeftButton);
  EXPECT_TRUE(form.ShowsPressed(form.element("begin")));
  Mouse(QEvent::MouseMove, off, Qt::LeftButton);
  EXPECT_FALSE(form.ShowsPressed(form.element("begin")));
  // The release happens over the background, but the press began on the button, so not even a
  // click on the window may be recorded.
  Mouse(QEvent::MouseButtonRelease, off, Qt::NoButton);
  EXPECT_TRUE(form.clicks.empty());
  Click(onBegin);
  EXPECT_EQ(form.clicks, std::vector<std::string>{"begin"});
}

// Points are given in pixels while the layout is in twips, 15 to a pixel at 96 dpi: the press at
// 340, 15 lands at 5100, 225. The right button yields nothing at all, not even a click on the
// window.
TEST_F(Input, left_clicks_go_to_the_element_under_the_pointer_in_twips) {
  struct Case {
    QPoint at;
    Qt::MouseButton button;
    std::vector<std::string> clicks;
  } cases[] = {
      {{340, 15}, Qt::LeftButton, {"rankingOrCancel"}},  // 排名
      {{60, 108}, Qt::LeftButton, {"hotSpot"}},          // the caption-less hot spot
      {{420, 255}, Qt::LeftButton, {"begin"}},
      {{200, 150}, Qt::LeftButton, {"Form"}},  // only the background there
      {{340, 15}, Qt::RightButton, {}},
  };
  for (const Case& c : cases) {
    form.clicks.clear();
    Click(c.at, c.button);
    EXPECT_EQ(form.clicks, c.clicks) << "at " << c.at.x() << "," << c.at.y();
  }
}

TEST_F(Input, the_window_repaints_only_after_events_that_changed_the_model) {
  Settle();
  // Counted after settling, so that the paints of the window being shown are not taken for a
  // result of the key.
  const int frames = view->FramesPainted();
  ASSERT_GT(frames, 0) << "the shown window was painted";
  Key(Qt::Key_A, "a");  // the idle game ignores it: nothing changes
  Settle();
  EXPECT_EQ(view->FramesPainted(), frames);
  view->session().Deliver([&] { form.element("hitsValue").Caption = "1"; });
  Settle();
  // Exactly one more frame: a missing repaint fails here, and so does painting twice for one
  // change.
  EXPECT_EQ(view->FramesPainted(), frames + 1);
  EXPECT_EQ(view->PaintedRevision(), form.revision());
}

}  // namespace
}  // namespace kelvaro::qt
