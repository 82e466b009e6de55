#include "platform/qt/form_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/qt/display.h"
#include "platform/qt/log.h"
#include "platform/qt/painter.h"

namespace kelvaro::qt {

FormView::FormView(ui::Form& form, PictureCache& pictures)
    // The window has a fixed size: a window manager is asked for no Maximize button.
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form_(form),
      pictures_(pictures),
      timers_(form, [this](ui::Timer& t) {
        Deliver([&] {
          qCDebug(logTick).noquote() << "tick" << QString::fromStdString(t.Name()) << "t_us=" << ProcessMicros();
          form_.Tick(t);
        });
      }) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Keys, not input-method text: a player's Pinyin left on would take the falling
  // letters into its composition and hand the game a phrase at the end. Without the
  // attribute Qt answers no input-method query for the window, so input methods (fcitx,
  // IBus) pass its keys straight through; the name box keeps its own.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setFocusPolicy(Qt::StrongFocus);
  pictures_.SetPixelRatio(devicePixelRatioF());
  // Until the game places the window, it sits in the middle of the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize outer(Px(form_.Width), Px(form_.Height));
    move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
  }
  SyncWindow();
  timers_.Sync();
  setFocus();
}

FormView::~FormView() = default;

void FormView::Deliver(const std::function<void()>& event) {
  if (closing_) return;
  event();
  if (closing_) return;
  timers_.Sync();
  SyncWindow();
  if (form_.revision() != painted_) update(damage_.Take(form_));
  if (logText().isDebugEnabled()) LogCaptions();
}

// Scripts cannot read the screen, so they are told what the labels now say.
void FormView::LogCaptions() {
  for (const ui::Element* e : form_.PaintOrder()) {
    if (e->kind() != ui::Kind::Label) continue;
    std::string& shown = captions_[e];
    if (shown == e->Caption.get()) continue;
    shown = e->Caption.get();
    qCDebug(logText).noquote() << "text" << QString::fromStdString(e->Name()) << "="
                               << QString::fromStdString(shown) << "t_us=" << ProcessMicros();
  }
}

void FormView::Type(int code) {
  Deliver([&] {
    qCDebug(logKey).noquote() << "key" << code << "t_us=" << ProcessMicros();
    form_.KeyPress(code);
  });
}

void FormView::SyncWindow() {
  const QSize client(Px(form_.ClientWidth()), Px(form_.ClientHeight()));
  if (client != size() || minimumSize() != maximumSize()) setFixedSize(client);
  // An empty caption goes to Qt as a null text: Qt shows an empty title only
  // for that (with the empty display name of QtHost), and the program's file
  // name for an empty one.
  const std::string text = form_.Caption;
  const QString caption = text.empty() ? QString() : QString::fromStdString(text);
  if (caption != windowTitle()) setWindowTitle(caption);
  if (form_.placement() != placement_) {
    placement_ = form_.placement();
    move(Px(form_.Left), Px(form_.Top));
  }
  if (form_.State != state_) {
    state_ = form_.State;
    if (isVisible()) {
      switch (state_) {
        case ui::WindowState::Normal: showNormal(); break;
        case ui::WindowState::Minimized: showMinimized(); break;
        case ui::WindowState::Maximized: showMaximized(); break;
      }
    }
  }
}

void FormView::RepaintNow() {
  SyncWindow();
  const QRegion changed = damage_.Take(form_);
  repaint(wholeUntilIdle_ ? QRegion(rect()) : changed);
  FlushDisplay();
}

// A window manager may take the closed box's frame away only after our next
// frame; the expose that follows is not handled while the game loops without
// returning, so those frames are painted whole until it does return.
void FormView::PaintWhole() {
  if (!isVisible()) return;
  if (!wholeUntilIdle_) {
    wholeUntilIdle_ = true;
    QTimer::singleShot(0, this, [this] { wholeUntilIdle_ = false; });
  }
  SyncWindow();
  damage_.Take(form_);
  repaint(rect());
  FlushDisplay();
}

QImage FormView::Render() {
  QImage image(Px(form_.ClientWidth()), Px(form_.ClientHeight()), QImage::Format_RGB32);
  QPainter p(&image);
  PaintWindow(p, form_, pictures_, *this);
  return image;
}

void FormView::paintEvent(QPaintEvent* event) {
  pictures_.SetPixelRatio(devicePixelRatioF());  // the window may have moved to another screen
  QPainter p(this);
  PaintWindow(p, form_, pictures_, *this, event->region());
  painted_ = form_.revision();
  lastPainted_ = event->region();
  if (++frames_ == 1) QMetaObject::invokeMethod(this, [this] { ShowIcon(); }, Qt::QueuedConnection);
  qCDebug(logPaint).noquote() << "frame" << painted_ << "t_us=" << ProcessMicros();
}

// The icon is no part of the first frame: it is decoded once that is on screen.
void FormView::ShowIcon() {
  if (const QPixmap* icon = pictures_.Get(form_.Icon)) setWindowIcon(QIcon(*icon));
}

// The game's click comes with the release, where the press was, as long as
// the pointer is still over the window.
void FormView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  pressAt_ = event->position().toPoint();
}

void FormView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (inputBlocked_ || !rect().contains(event->position().toPoint())) return;
  const QPoint at = pressAt_ * ui::kTwipsPerPixel;
  Deliver([&] {
    qCDebug(logClick).noquote() << "click" << at.x() << at.y() << "t_us=" << ProcessMicros();
    form_.ClickAt(at.x(), at.y());
  });
}

void FormView::keyPressEvent(QKeyEvent* event) {
  if (event->text().isEmpty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (!inputBlocked_) TypeText(event->text());
}

// One character at a time, Latin-1 characters with their 8-bit code; a
// character beyond Latin-1 keeps its code point, which no 8-bit code matches.
void FormView::TypeText(const QString& text) {
  for (char32_t c : text.toUcs4()) {
    if (c == 0) continue;
    Type(int(c));
  }
}

void FormView::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closing_) return;
  closing_ = true;
  timers_.StopAll();
  if (onClose_) onClose_();
}

}  // namespace kelvaro::qt
