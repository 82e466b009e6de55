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

class WebHost final : public Platform,
                      private platform::View,
                      private platform::TimerDriver,
                      private platform::LogSink {
 public:
  WebHost() = default;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Attaches the form, runs its load handler and shows it; the page's events
  // then drive it (the instance is the one they reach).
  void Run(ui::Form& form);
  static WebHost* Current() { return current_; }

  platform::Session& session() { return *session_; }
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
  // platform::View
  bool Shown() const override { return shown_; }
  void Show() override;
  void Apply(const platform::WindowChange& change) override;
  void Damaged(const platform::Damage::Area& area) override;
  // platform::TimerDriver
  void Sync() override;
  void StopAll() override;
  // platform::LogSink
  bool Enabled(platform::Log category) const override { return logs_[int(category)]; }
  void Write(platform::Log category, const std::string& line) override;

  // Opens a box: the window up to date beneath it and closed to input meanwhile.
  void BoxOpening(const char* kind, const std::string& title);
  void BoxClosed();
  void Paint(const platform::Damage::Area& area);

  static WebHost* current_;
  ui::Form* form_ = nullptr;
  std::unique_ptr<platform::Session> session_;
  WebCanvas canvas_;
  std::vector<platform::TimerSlot> slots_;
  platform::Random random_;
  struct Applied {
    int width = 0, height = 0;  // device pixels
    std::string caption;
    bool operator==(const Applied&) const = default;
  };
  Applied applied_;
  bool shown_ = false;
  int openBoxes_ = 0;
  std::uint64_t frames_ = 0;
  bool logs_[std::size(platform::kLogs)] = {};
};

}  // namespace kelvaro::web
