#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QDate>
#include <QPixmapCache>
#include <QScreen>
#include <chrono>
#include <thread>

#include "platform/qt/display.h"
#include "platform/qt/early_start.h"

namespace kelvaro::qt {

// An empty caption must stay empty on the title bar: without a display name
// Qt puts the program's file name there. An empty display name adds nothing
// to the other captions (FormView::SetCaption hands Qt the empty one as null).
QtHost::QtHost() {
  QGuiApplication::setApplicationDisplayName(QStringLiteral(""));
  // Every box makes its OK button's icon anew, and Qt keeps each icon's picture in
  // its pixmap cache under that icon's own key, never asked for again: about
  // a kilobyte a box, dropped only when the cache is full. Qt's 10 MB would take
  // thousands of games to fill; the style's button pictures and the boxes' need
  // far less than this.
  QPixmapCache::setCacheLimit(1024);  // kB
}

QtHost::~QtHost() = default;

FormView& QtHost::Attach(ui::Form& form) {
  view_ = std::make_unique<FormView>(form, pictures_);
  view_->session().OnClose([this] { Close(); });
  return *view_;
}

void QtHost::Load() { view_->session().Load(); }

int QtHost::Run(ui::Form& form) {
  Attach(form);
  Load();
  AwaitFontconfig();
  if (!view_->Closing()) view_->PrepareFirstFrame();
  const int code = view_->Closing() ? 0 : QApplication::exec();
  view_.reset();  // while the form still lives: the window refers to it
  return code;
}

// Closing the window ends the program, also from inside an open box: the box
// gives up (Cancel), later boxes are not shown, and the event loops end.
void QtHost::Close() {
  for (QDialog* box : openBoxes_) box->reject();
  QCoreApplication::quit();
}

void QtHost::Randomize() { random_.Seed(); }

double QtHost::Rnd() { return random_.Next(); }

// Qt counts Monday = 1 .. Sunday = 7; the game counts Sunday = 1 .. Saturday = 7.
int WeekdayOf(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

int QtHost::Weekday() { return WeekdayOf(QDate::currentDate()); }

int QtHost::ScreenWidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() * ui::kTwipsPerPixel : 0;
}

void QtHost::SetTopmost() {
  if (!view_) return;
  view_->session().SyncWindow();
  if (!(view_->windowFlags() & Qt::WindowStaysOnTopHint)) view_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (!view_->isVisible()) view_->show();
}

void QtHost::RepaintNow() {
  if (view_ && view_->isVisible()) view_->RepaintNow();
}

// Once the window is closed nobody is watching: loops run out at once.
void QtHost::Pause(int ms) {
  if (Closing()) return;
  FlushDisplay();
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void QtHost::Beep() {
  if (!bell_.Ring()) QApplication::beep();
}

}  // namespace kelvaro::qt
