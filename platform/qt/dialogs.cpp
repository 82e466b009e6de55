// The game's modal boxes. They are modal for the game (its window takes no
// clicks or keys meanwhile, its timers keep ticking by the rules of ui::Form)
// but not for Qt, which would otherwise refuse to pass on the close of the
// game window while a box is open.
#include <QCoreApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/qt/desktop.h"
#include "platform/qt/log.h"
#include "platform/qt/qt_host.h"

namespace kelvaro::qt {

namespace {

// The buttons take their words when the box is made: in the desktop's language.
void SpeakTheDesktopsLanguage() {
  if (QCoreApplication* app = QCoreApplication::instance()) SpeakDesktopLanguage(*app);
}

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// The game breaks texts with carriage returns, alone or before a line feed.
QString Lines(const std::string& utf8) {
  QString s = Text(utf8);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

}  // namespace

int QtHost::ShowBox(QDialog& box) {
  if (Closing()) return QDialog::Rejected;
  qCDebug(logBox).noquote() << (qobject_cast<QInputDialog*>(&box) ? "box input" : "box message") << box.windowTitle();
  box.setWindowModality(Qt::NonModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);  // else the topmost game window could hide it
  QEventLoop loop;
  QObject::connect(&box, &QDialog::finished, &loop, [&loop](int result) { loop.exit(result); });
  openBoxes_.push_back(&box);
  // A box opens from inside a handler, before the window was told what the handler
  // changed; without this it would stand over the screen of an earlier moment.
  if (view_) {
    view_->PaintWhole();
    view_->session().SetInputBlocked(true);
  }
  box.show();
  box.raise();
  box.activateWindow();
  const int result = loop.exec(QEventLoop::DialogExec);
  openBoxes_.pop_back();
  if (view_ && !view_->Closing()) {
    view_->PaintWhole();  // over whatever the box leaves behind
    view_->session().SetInputBlocked(!openBoxes_.empty());
    if (view_->isVisible()) view_->activateWindow();
  }
  return result;
}

void QtHost::MsgBox(const std::string& text, const std::string& title, int style) {
  const QMessageBox::Icon icon = style == kInformation ? QMessageBox::Information
                                 : style == kQuestion  ? QMessageBox::Question
                                                       : QMessageBox::NoIcon;
  SpeakTheDesktopsLanguage();
  QMessageBox box(icon, Text(title), Lines(text), QMessageBox::Ok, view_.get());
  ShowBox(box);
}

std::string QtHost::InputBox(const std::string& prompt, const std::string& title) {
  SpeakTheDesktopsLanguage();
  QInputDialog box(view_.get());
  box.setInputMode(QInputDialog::TextInput);
  box.setWindowTitle(Text(title));
  box.setLabelText(Lines(prompt));
  box.setTextValue(QString());
  if (ShowBox(box) != QDialog::Accepted) return {};
  return box.textValue().toStdString();
}

}  // namespace kelvaro::qt
