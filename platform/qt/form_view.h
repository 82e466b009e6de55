#pragma once
// The game window on screen: one top-level QWidget without children that
// paints a ui::Form and feeds it clicks, typed characters and timer ticks.
// Keyboard focus among the buttons is the model's business; this widget only
// holds Qt's focus so that every key reaches it.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/qt/damage.h"
#include "platform/qt/pictures.h"
#include "platform/qt/timers.h"
#include "ui/form.h"

namespace kelvaro::qt {

class FormView final : public QWidget {
 public:
  FormView(ui::Form& form, PictureCache& pictures);
  ~FormView() override;

  ui::Form& form() const { return form_; }

  // Runs one event of the game, then brings timers, window and picture up to
  // date with whatever the handler changed.
  void Deliver(const std::function<void()>& event);
  // A typed character as the game sees it (codes above 255: no 8-bit code).
  void Type(int code);
  // Applies the model's caption, size, position and state to the window.
  void SyncWindow();
  // Paints now, from inside a handler that does not return for a while.
  void RepaintNow();
  // Paints the whole client now, whatever the game changed, and makes every
  // RepaintNow paint it whole until the event loop runs again: around a box,
  // whose opening must find the screen up to date and whose closing uncovers
  // pixels the game knows nothing about.
  void PaintWhole();
  // The client area as it would be painted now.
  QImage Render();

  const QTimer* TimerFor(const ui::Timer& timer) const { return timers_.Find(timer); }
  std::uint64_t PaintedRevision() const { return painted_; }
  const QRegion& LastPainted() const { return lastPainted_; }
  int FramesPainted() const { return frames_; }

  // While a box is open the game window takes no clicks or keys.
  void SetInputBlocked(bool blocked) { inputBlocked_ = blocked; }
  // Called when the player closes the window; from then on nothing is delivered.
  void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
  bool Closing() const { return closing_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Tab is a character for the game, not Qt's focus chain.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void TypeText(const QString& text);
  void ShowIcon();
  void LogCaptions();

  ui::Form& form_;
  PictureCache& pictures_;
  TimerBridge timers_;
  Damage damage_;
  std::uint64_t painted_ = 0;
  QRegion lastPainted_;
  bool wholeUntilIdle_ = false;
  int frames_ = 0;
  std::uint64_t placement_ = 0;
  ui::WindowState state_ = ui::WindowState::Normal;
  bool pressed_ = false;
  QPoint pressAt_;
  bool inputBlocked_ = false;
  bool closing_ = false;
  std::function<void()> onClose_;
  std::unordered_map<const ui::Element*, std::string> captions_;  // as last logged
};

}  // namespace kelvaro::qt
