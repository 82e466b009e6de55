// The real message and input boxes, answered by the test as a player would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "platform/qt/painter.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"
#include "tests/platform/qt/open_box.h"

namespace kelvaro::qt {
namespace {

struct Dialogs : ::testing::Test {
  QtHost host;
  testing::IdleForm form{host, "kesu"};
  FormView* view = nullptr;
  void SetUp() override {
    view = &host.Attach(form);
    host.Load();
  }
  // Runs `player` once the box is up (from the box's own event loop).
  void WhileOpen(std::function<void()> player) { QTimer::singleShot(0, view, std::move(player)); }
};

TEST_F(Dialogs, message_box_shows_text_title_icon_and_one_ok_and_blocks_the_game_window) {
  struct Case {
    int style;
    QMessageBox::Icon icon;
  } cases[] = {{Platform::kInformation, QMessageBox::Information}, {Platform::kQuestion, QMessageBox::Question}};
  for (const Case& c : cases) {
    bool seen = false;
    WhileOpen([&] {
      QMessageBox* box = OpenBox<QMessageBox>();
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), QStringLiteral("恭喜"));
      EXPECT_EQ(box->text(), QStringLiteral("得分 45"));
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->buttons().size(), 1);
      EXPECT_EQ(box->parentWidget(), view);
      QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QCoreApplication::sendEvent(view, &key);
      box->buttons().front()->click();
    });
    host.MsgBox("得分 45", "恭喜", c.style);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(form.keys.empty()) << "the game window takes no keys while a box is open";
    EXPECT_EQ(OpenBox<QMessageBox>(), nullptr);
  }
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(view, &key);
  EXPECT_EQ(form.keys, std::vector<int>{97}) << "and takes them again once it is closed";
}

TEST_F(Dialogs, input_box_returns_the_typed_name_or_nothing_on_cancel) {
  struct Case {
    QString typed;
    bool ok;
    std::string answer;
  } cases[] = {
      {QStringLiteral("沙滩排球"), true, "沙滩排球"}, {QStringLiteral("kim"), false, ""}, {QString(), true, ""}};
  for (const Case& c : cases) {
    WhileOpen([&] {
      QInputDialog* box = OpenBox<QInputDialog>();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("新纪录"));
      auto* edit = box->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      EXPECT_TRUE(edit->text().isEmpty()) << "no default text";
      EXPECT_TRUE(edit->testAttribute(Qt::WA_InputMethodEnabled)) << "Chinese names can be typed";
      auto* label = box->findChild<QLabel*>();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), QStringLiteral("第一名\n请输入大名"));
      edit->setText(c.typed);
      c.ok ? box->accept() : box->reject();
    });
    EXPECT_EQ(host.InputBox("第一名\r请输入大名", "新纪录"), c.answer);
  }
}

// A box opens from inside a handler, before the window heard of the handler's changes;
// it must still stand over the screen of that moment, and what it leaves behind must be
// painted over by the very next immediate repaint, however little the game changed.
TEST_F(Dialogs, the_screen_is_painted_before_a_box_opens_and_whole_after_it_closes) {
  const QRegion whole(view->rect());
  ui::Element& countdown = form.element("countdown");
  QCoreApplication::processEvents();
  for (const bool input : {false, true}) {
    SCOPED_TRACE(input ? "name box" : "message box");
    countdown.Caption = input ? "1" : "0";  // as a round's last tick does, without a Deliver
    std::uint64_t paintedWhenOpen = 0;
    QImage shownWhenOpen;
    WhileOpen([&] {
      paintedWhenOpen = view->PaintedRevision();
      shownWhenOpen = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
      if (auto* box = OpenBox<QMessageBox>()) box->accept();
      if (auto* box = OpenBox<QInputDialog>()) box->reject();
    });
    input ? (void)host.InputBox("name", "title") : host.MsgBox("0 hits", "verdict", Platform::kInformation);
    EXPECT_EQ(paintedWhenOpen, form.revision());
    EXPECT_EQ(shownWhenOpen, view->Render());

    countdown.Caption = "30";  // a small change, right after the box
    host.RepaintNow();
    EXPECT_EQ(view->LastPainted(), whole) << "the first immediate repaint after the box";
    host.RepaintNow();
    EXPECT_EQ(view->LastPainted(), whole) << "and every one until the event loop runs";
    QEventLoop idle;  // the game returns to the event loop for a moment
    QTimer::singleShot(50, &idle, &QEventLoop::quit);
    idle.exec();
    countdown.Caption = "29";
    host.RepaintNow();
    EXPECT_EQ(view->LastPainted(), QRegion(PxBox(countdown))) << "afterwards only what changed";
  }
}

TEST_F(Dialogs, closing_the_game_window_gives_up_the_open_box_and_shows_no_more) {
  WhileOpen([&] {
    ASSERT_NE(OpenBox<QInputDialog>(), nullptr);
    OpenBox<QInputDialog>()->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    view->close();
  });
  EXPECT_EQ(host.InputBox("name", "title"), "");
  EXPECT_TRUE(view->Closing());
  EXPECT_FALSE(view->isVisible());
  bool shown = false;
  WhileOpen([&] { shown = OpenBox<QMessageBox>() != nullptr; });
  host.MsgBox("later", "later", Platform::kInformation);  // returns at once
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  // The close asked the application to quit; let that request pass.
  QCoreApplication::processEvents();
}

TEST_F(Dialogs, closing_the_game_window_while_a_box_is_open_ends_the_program) {
  bool boxReturned = false;
  QTimer::singleShot(0, view, [&] {
    WhileOpen([&] {
      EXPECT_NE(OpenBox<QMessageBox>(), nullptr);
      // Qt would hold back the close of a window that a modal box blocks.
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      view->close();
    });
    host.MsgBox("得分 12", "再接再厉", Platform::kInformation);
    boxReturned = true;
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(2); });  // a hang fails, not blocks
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(boxReturned);
}

}  // namespace
}  // namespace kelvaro::qt
