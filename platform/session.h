#pragma once
// What every real host does around the model, written once: deliver one
// event at a time and then bring timers, window and damage up to date, log
// what scripts read, keep the closing and input-blocked states. The host
// supplies its window, timers and log, which only carry out what the session
// asks in their platform's terms, and feeds the session its platform's events
// translated into the model's neutral ones (ui/form.h decides what they do).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/damage.h"
#include "platform/log.h"
#include "ui/form.h"

namespace kelvaro::platform {

// The platform's timers, following the model's (platform/timer_slots.h).
class TimerDriver {
 public:
  virtual ~TimerDriver() = default;
  virtual void Sync() = 0;
  virtual void StopAll() = 0;
};

// What the window is to show after an event: always its client size (twips)
// and caption, which the host applies where they differ; a position (twips)
// and a window state only when the game changed them.
struct WindowChange {
  int clientWidth = 0, clientHeight = 0;
  std::string caption;
  bool moved = false;
  int left = 0, top = 0;
  std::optional<ui::WindowState> state;
};

// The host's window (qt::FormView, win32::FormView), as the session asks things of it.
class View {
 public:
  virtual ~View() = default;
  virtual bool Shown() const = 0;
  virtual void Show() = 0;
  virtual void Apply(const WindowChange& change) = 0;
  // What to paint again: on screen at once or at the platform's next paint.
  virtual void Damaged(const Damage::Area& area) = 0;
};

class Session {
 public:
  Session(ui::Form& form, View& view, LogSink& log);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ui::Form& form() const { return form_; }
  // The platform timers that follow the model's, once the host has them.
  void Drive(TimerDriver& timers) { timers_ = &timers; }

  // Runs the game's load handler, and shows the window after it unless the
  // game did (SetTopmost): a starting window is always shown.
  void Load();
  // Runs one event of the game, then brings timers, window and picture up to
  // date with whatever the handler changed. Nothing runs once closing.
  void Deliver(const std::function<void()>& event);

  // The neutral events, dropped while a box is open (a press in progress is
  // then given up) and once closing.
  void PointerDown(int x, int y);
  void PointerMove(int x, int y);
  void PointerUp(int x, int y);
  void PointerLost();
  void KeyDown(ui::Key key, bool repeat = false);
  void KeyUp(ui::Key key);
  void Character(char32_t code);
  void FocusLost();
  // A tick of a running platform timer; it comes through boxes too.
  void Tick(ui::Timer& timer);

  // Applies the model's size, caption, position and state to the window.
  void SyncWindow();
  // Window and picture up to date in the middle of a handler (before a box opens).
  void Refresh();
  // What changed since the damage was last taken, taken now.
  Damage::Area TakeDamage();
  // The next damage is the whole window (the window is drawn anew, at another DPI).
  void ForgetDamage() { damage_ = Damage{}; }
  std::uint64_t TakenRevision() const { return taken_; }

  // While a box is open the game window takes no clicks or keys.
  void SetInputBlocked(bool blocked);
  bool InputBlocked() const { return inputBlocked_; }
  // The player closed the window: timers stop, and from then on nothing is delivered.
  void Close();
  bool Closing() const { return closing_; }
  void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }

  void Write(Log category, const std::string& line);

 private:
  void Input(const std::function<void()>& event);
  void LogCaptions();

  ui::Form& form_;
  View& view_;
  LogSink& log_;
  TimerDriver* timers_ = nullptr;
  Damage damage_;
  std::uint64_t taken_ = 0;  // revision of the last damage taken
  std::uint64_t placement_ = 0;
  ui::WindowState state_ = ui::WindowState::Normal;
  bool inputBlocked_ = false;
  bool closing_ = false;
  std::function<void()> onClose_;
  std::unordered_map<const ui::Element*, std::string> captions_;  // as last logged
};

}  // namespace kelvaro::platform
