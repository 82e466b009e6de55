#pragma once
// The game window on screen: one top-level QWidget without children that
// paints a ui::Form. It only translates: Qt's mouse, key, focus and close
// events into the session's neutral events, and the session's requests into
// Qt calls. Keyboard focus among the buttons is the model's business; this
// widget only holds Qt's focus so that every key reaches it.
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "platform/qt/painter.h"
#include "platform/qt/pictures.h"
#include "platform/qt/timers.h"
#include "platform/session.h"
#include "ui/form.h"

namespace kelvaro::qt {

class FormView final : public QWidget, private platform::View {
 public:
  FormView(ui::Form& form, PictureCache& pictures);
  ~FormView() override;

  ui::Form& form() const { return session_.form(); }
  platform::Session& session() { return session_; }
  bool Closing() const { return session_.Closing(); }

  // Paints now, from inside a handler that does not return for a while.
  void RepaintNow();
  // Paints the whole client now, whatever the game changed, and makes every
  // RepaintNow paint it whole until the event loop runs again: around a box,
  // whose opening must find the screen up to date and whose closing uncovers
  // pixels the game knows nothing about.
  void PaintWhole();
  // The client area as it would be painted now.
  QImage Render();
  // Readies the first frame before its paint: the pictures it shows are decoded
  // on a thread of their own while the fonts of its captions are loaded here,
  // instead of one after the other inside the paint.
  void PrepareFirstFrame();

  const QTimer* TimerFor(const ui::Timer& timer) const { return timers_.Find(timer); }
  std::uint64_t PaintedRevision() const { return painted_; }
  const QRegion& LastPainted() const { return lastPainted_; }
  int FramesPainted() const { return frames_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Tab is a key for the model, not Qt's focus chain.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  bool Shown() const override { return isVisible(); }
  void Show() override { show(); }
  void Apply(const platform::WindowChange& change) override;
  void Damaged(const platform::Damage::Area& area) override;

  void TypeText(const QString& text);
  void ShowIcon();

  PictureCache& pictures_;
  TextCache texts_;
  platform::Session session_;
  TimerBridge timers_;
  std::uint64_t painted_ = 0;
  QRegion lastPainted_;
  bool wholeUntilIdle_ = false;
  int frames_ = 0;
};

}  // namespace kelvaro::qt
