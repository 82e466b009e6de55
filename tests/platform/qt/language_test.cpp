// The boxes' buttons speak the player's language, as every Qt program on that
// desktop does: Qt's own translations, for the locale the desktop names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "platform/qt/desktop.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"
#include "tests/platform/qt/open_box.h"

namespace kelvaro::qt {
namespace {

QStringList Words(const QList<QAbstractButton*>& buttons) {
  QStringList words;
  for (const QAbstractButton* b : buttons) words << b->text().remove(QLatin1Char('&'));
  words.sort();
  return words;
}

struct BoxWords : ::testing::Test {
  QtHost host;
  testing::IdleForm form{host, "kesu"};
  void SetUp() override {
    host.Attach(form);
    host.Load();
  }
  void TearDown() override { SpeakLanguage(*qApp, QLocale::c()); }

  // The words on the verdict box's button and on the name box's buttons, read from
  // the live boxes.
  std::pair<QStringList, QStringList> Read() {
    QStringList message, input;
    QTimer::singleShot(0, qApp, [&] {
      if (QMessageBox* box = OpenBox<QMessageBox>()) {
        message = Words(box->buttons());
        box->buttons().front()->click();
      }
    });
    host.MsgBox("得分 12", "第一白痴", Platform::kInformation);
    QTimer::singleShot(0, qApp, [&] {
      if (QInputDialog* box = OpenBox<QInputDialog>()) {
        if (auto* buttons = box->findChild<QDialogButtonBox*>()) input = Words(buttons->buttons());
        box->reject();
      }
    });
    host.InputBox("第一名\r请输入大名", "新纪录");
    return {message, input};
  }
};

TEST_F(BoxWords, follow_the_language_they_are_given) {
  struct Case {
    const char* locale;
    QStringList message, input;
  } cases[] = {
      {"zh_CN", {QStringLiteral("确定")}, {QStringLiteral("取消"), QStringLiteral("确定")}},
      {"en_US", {QStringLiteral("OK")}, {QStringLiteral("Cancel"), QStringLiteral("OK")}},
      {"zh_TW", {QStringLiteral("確定")}, {QStringLiteral("取消"), QStringLiteral("確定")}},
  };
  for (const Case& c : cases) {
    SpeakLanguage(*qApp, QLocale(QString::fromLatin1(c.locale)));
    const auto [message, input] = Read();
    EXPECT_EQ(message, c.message) << c.locale << ": " << message.join(',').toStdString();
    EXPECT_EQ(input, c.input) << c.locale << ": " << input.join(',').toStdString();
  }
}

// The path the programs take: nothing chosen, the desktop's locale (LANG) decides.
// CTest runs this under LANG=zh_CN.UTF-8 and LANG=en_US.UTF-8.
TEST(DesktopBoxWords, follow_the_desktops_locale) {
  const QString name = QLocale::system().name();
  QString ok;
  if (name == QStringLiteral("zh_CN"))
    ok = QStringLiteral("确定");
  else if (name.startsWith(QStringLiteral("en")) || name == QStringLiteral("C"))
    ok = QStringLiteral("OK");
  else
    GTEST_SKIP() << "no expectation for the locale " << name.toStdString();
  QtHost host;
  testing::IdleForm form{host, "kesu"};
  host.Attach(form);
  host.Load();
  QStringList words;
  QTimer::singleShot(0, qApp, [&] {
    if (QMessageBox* box = OpenBox<QMessageBox>()) {
      words = Words(box->buttons());
      box->buttons().front()->click();
    }
  });
  host.MsgBox("得分 12", "第一白痴", Platform::kInformation);
  EXPECT_EQ(words, QStringList{ok}) << "locale " << name.toStdString();
}

}  // namespace
}  // namespace kelvaro::qt
