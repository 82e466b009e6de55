#include "platform/qt/form_view.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/painter.h"
#include "platform/qt/display.h"
#include "platform/qt/fonts.h"
#include "platform/qt/log.h"
#include "platform/qt/painter.h"
#include "platform/qt/pixels.h"

namespace kelvaro::qt {

namespace {

ui::Key KeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Space:
      return ui::Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ui::Key::Enter;
    case Qt::Key_Tab:
      return event.modifiers() & Qt::ShiftModifier ? ui::Key::BackTab : ui::Key::Tab;
    case Qt::Key_Backtab:
      return ui::Key::BackTab;
    case Qt::Key_Escape:
      return ui::Key::Escape;
    default:
      return ui::Key::Other;
  }
}

QPoint Twips(const QPointF& at) { return at.toPoint() * ui::kTwipsPerPixel; }

}  // namespace

FormView::FormView(ui::Form& form, PictureCache& pictures)
    // The window has a fixed size: a window manager is asked for no Maximize button.
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      pictures_(pictures), session_(form, *this, Sink()), timers_(form, [this](ui::Timer& t) { session_.Tick(t); }) {
  session_.Drive(timers_);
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
    const QSize outer(Px(form.Width), Px(form.Height));
    move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
  }
  session_.SyncWindow();
  timers_.Sync();
  setFocus();
}

FormView::~FormView() = default;

// An empty caption goes to Qt as a null text: Qt shows an empty title only
// for that (with the empty display name of QtHost), and the program's file
// name for an empty one.
void FormView::Apply(const platform::WindowChange& change) {
  const QSize client(Px(change.clientWidth), Px(change.clientHeight));
  if (client != size() || minimumSize() != maximumSize()) setFixedSize(client);
  const QString caption = change.caption.empty() ? QString() : QString::fromStdString(change.caption);
  if (caption != windowTitle()) setWindowTitle(caption);
  if (change.moved) move(Px(change.left), Px(change.top));
  if (change.state == ui::WindowState::Normal) showNormal();
  if (change.state == ui::WindowState::Minimized) showMinimized();
  if (change.state == ui::WindowState::Maximized) showMaximized();
}

void FormView::Damaged(const platform::Damage::Area& area) { update(ToQt(area)); }

void FormView::RepaintNow() {
  session_.SyncWindow();
  const QRegion changed = ToQt(session_.TakeDamage());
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
  session_.SyncWindow();
  session_.TakeDamage();
  repaint(rect());
  FlushDisplay();
}

QImage FormView::Render() {
  QImage image(Px(form().ClientWidth()), Px(form().ClientHeight()), QImage::Format_RGB32);
  QPainter p(&image);
  PaintWindow(p, form(), pictures_, *this, {}, &texts_);
  return image;
}

void FormView::PrepareFirstFrame() {
  const qreal ratio = devicePixelRatioF();
  pictures_.SetPixelRatio(ratio);
  std::vector<std::string> assets;
  for (const ui::PictureRef& picture : platform::PicturesShown(form(), platform::Scale{}))
    assets.push_back(picture->asset);
  pictures_.Prefetch(assets);
  // Measuring a caption loads every face its characters are drawn from.
  for (const ui::Element* e : form().PaintOrder()) {
    if (!e->Visible || e->Caption.get().empty()) continue;
    const QString caption = QString::fromStdString(e->Caption.get());
    // A caption drawn from a strike has had its glyphs read already.
    if (const DrawnFont drawn = FontFor(e->font, ratio, caption); !drawn.strike)
      QFontMetrics(drawn.font).horizontalAdvance(caption);
  }
}

void FormView::paintEvent(QPaintEvent* event) {
  pictures_.SetPixelRatio(devicePixelRatioF());  // the window may have moved to another screen
  QPainter p(this);
  PaintWindow(p, form(), pictures_, *this, event->region(), &texts_);
  painted_ = form().revision();
  lastPainted_ = event->region();
  if (++frames_ == 1)
    QMetaObject::invokeMethod(
        this, [this] { ShowIcon(); }, Qt::QueuedConnection);
  session_.Write(platform::Log::Paint, "frame " + std::to_string(painted_));
}

// The icon is no part of the first frame: it is decoded once that is on screen,
// and what was decoded ahead for that frame and not drawn is let go.
void FormView::ShowIcon() {
  pictures_.Settle();
  if (const QPixmap* icon = pictures_.Get(form().Icon)) setWindowIcon(QIcon(*icon));
}

void FormView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = Twips(event->position());
  session_.PointerDown(at.x(), at.y());
}

// Qt reports moves only while a button is down, which is all the press needs.
void FormView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = Twips(event->position());
  session_.PointerMove(at.x(), at.y());
}

void FormView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = Twips(event->position());
  session_.PointerUp(at.x(), at.y());
}

void FormView::keyPressEvent(QKeyEvent* event) {
  session_.KeyDown(KeyOf(*event), event->isAutoRepeat());
  if (event->text().isEmpty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  TypeText(event->text());
}

// X11 repeats a held key as releases and presses: only the last release is the key's.
void FormView::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) session_.KeyUp(KeyOf(*event));
}

void FormView::focusOutEvent(QFocusEvent* event) {
  session_.FocusLost();
  QWidget::focusOutEvent(event);
}

// One character at a time, Latin-1 characters with their 8-bit code; a
// character beyond Latin-1 keeps its code point, which no 8-bit code matches.
void FormView::TypeText(const QString& text) {
  for (char32_t c : text.toUcs4())
    if (c != 0) session_.Character(c);
}

void FormView::closeEvent(QCloseEvent* event) {
  event->accept();
  session_.Close();
}

}  // namespace kelvaro::qt
