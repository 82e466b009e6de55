#pragma once
// The game in a web page: runs a ui::Form on the page's canvas and answers the
// game's platform calls with HTML dialogs, Web Audio, the browser's clock and
// its date. The page's script (platform/web/kelvaro.js) turns the browser's
// events into the calls below; a handler that waits (a box, a pause, the
// store's lock) lets the browser run meanwhile, and the script holds back the
// events that must not come in between.
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/random.h"
#include "platform/session.h"
#include "platform/timer_slots.h"
#include "platform/web/web_canvas.h"
#include "ui/form.h"

namespace kelvaro::web {

class WebHost final : public Platform, private host::Frame, private host::TimerDriver, private host::LogSink {
 public:
  WebHost() = default;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Attaches the form, runs its load handler and shows it; the page's events
  // then drive it (the instance is the one they reach).
  void Run(ui::Form& form);
  static WebHost* Current() { return current_; }

  host::Session& session() { return *session_; }
  // A tick of the timer in `slot`, planned in its `epoch`; stale ones are dropped.
  void Tick(int slot, std::uint64_t epoch);
  // Everything drawn anew: at the device pixel ratio now (zoom, another screen),
  // with the pictures the browser has decoded since.
  void Redraw();

  void MsgBox(const std::string& text, const std::string& title, int style) override;
  std::string InputBox(const std::string& prompt, const std::string& title) override;
  void Beep() override;
  void Randomize() override { random_.Seed(); }
  double Rnd() override { return random_.Next(); }
  int Weekday() override;
  int ScreenWidthTwips() override;
  int TwipsPerPixelX() override { return ui::kTwipsPerPixel; }
  void SetTopmost() override;
  void RepaintNow() override;
  void Pause(int ms) override;

 private:
  // host::Frame
  bool Shown() const override { return shown_; }
  void Show() override;
  void Apply(const host::WindowChange& change) override;
  void Damaged(const host::Damage::Area& area) override;
  // host::TimerDriver
  void Sync() override;
  void StopAll() override;
  // host::LogSink
  bool Enabled(host::Log category) const override { return logs_[int(category)]; }
  void Write(host::Log category, const std::string& line) override;

  // Opens a box: the window up to date beneath it and closed to input meanwhile.
  void BoxOpening(const char* kind, const std::string& title);
  void BoxClosed();
  void Paint(const host::Damage::Area& area);

  static WebHost* current_;
  ui::Form* form_ = nullptr;
  std::unique_ptr<host::Session> session_;
  WebCanvas canvas_;
  std::vector<host::TimerSlot> slots_;
  host::Random random_;
  struct Applied {
    int width = 0, height = 0;  // device pixels
    std::string caption;
    bool operator==(const Applied&) const = default;
  };
  Applied applied_;
  bool shown_ = false;
  int openBoxes_ = 0;
  std::uint64_t frames_ = 0;
  bool logs_[std::size(host::kLogs)] = {};
};

}  // namespace kelvaro::web
