#pragma once
// A headless host for the game: a virtual clock that delivers timer ticks in
// time order, scripted answers for message and input boxes (and a log of
// every box shown), preset random numbers, a settable weekday and screen, and
// counters for beeps, repaints and pauses.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/session.h"
#include "platform/timer_slots.h"
#include "ui/form.h"

namespace kelvaro::headless {

struct Box {
  enum Kind { Message, Input } kind;
  std::string text;  // message text, or the input box's prompt
  std::string title;
  int style = 0;  // message boxes only
};

// Thrown when the game shows a box that the test did not script.
struct UnexpectedBox : std::logic_error {
  using std::logic_error::logic_error;
};

// Events reach the form through the session every real host has
// (platform/session.h), which never paints or logs here; while a box is open
// the window takes no input, as in the real hosts.
class HeadlessHost final : public Platform,
                           private platform::View,
                           private platform::TimerDriver,
                           private platform::LogSink {
 public:
  // --- scripting -----------------------------------------------------------
  // The next box must be a message box (with this title, unless empty);
  // `during` runs while it is open, e.g. to let virtual time pass.
  void ExpectMessage(std::string title = {}, std::function<void()> during = {});
  // The next box must be an input box; it returns `answer`.
  void ExpectInput(std::string answer, std::string title = {}, std::function<void()> during = {});
  // Answer every box nobody scripted instead of throwing (for fuzzing).
  void AnswerAnyBox(std::string answer) {
    anyAnswer_ = std::move(answer);
    lenient_ = true;
  }
  bool AllExpectedBoxesShown() const { return expected_.empty(); }

  std::deque<double> randoms;  // consumed first; then a fixed-seed generator
  int weekday = 2;             // Monday
  int screenWidthTwips = 1024 * 15;
  int twipsPerPixel = 15;

  // --- what the game did ---------------------------------------------------
  std::vector<Box> boxes;
  int beeps = 0;
  int randomizes = 0;
  int repaints = 0;
  std::int64_t pausedMs = 0;
  bool topmost = false;
  std::function<void(int ms)> onPause;  // sees the window as it stands during a blocking pause
  std::function<void()> onRepaint;      // sees it whenever the game has it painted from a handler

  // --- driving the form ----------------------------------------------------
  void Attach(ui::Form& form);
  void Load();
  std::int64_t Now() const { return now_; }
  // Lets `ms` of virtual time pass, delivering every due tick in time order.
  void Advance(std::int64_t ms);
  // A click on the element by name, whatever lies over it.
  void Click(const std::string& element);
  // The primary button pressed and released at (x, y), twips.
  void ClickAt(int x, int y);
  // A key as a keyboard types it: down, its character, up. Space, Return
  // and Tab are the keys of those names.
  void Key(int code);
  void Type(const std::string& text);
  // For the neutral events one by one, as the real hosts deliver them.
  platform::Session& session() { return *session_; }

  // --- Platform --------------------------------------------------------------
  void MsgBox(const std::string& text, const std::string& title, int style) override;
  std::string InputBox(const std::string& prompt, const std::string& title) override;
  void Beep() override { ++beeps; }
  void Randomize() override { ++randomizes; }
  double Rnd() override;
  int Weekday() override { return weekday; }
  int ScreenWidthTwips() override { return screenWidthTwips; }
  int TwipsPerPixelX() override { return twipsPerPixel; }
  void SetTopmost() override { topmost = true; }
  void RepaintNow() override {
    ++repaints;
    if (onRepaint) onRepaint();
  }
  void Pause(int ms) override {
    pausedMs += ms;
    if (onPause) onPause(ms);
  }

 private:
  struct Expected {
    Box::Kind kind;
    std::string title;
    std::string answer;
    std::function<void()> during;
  };
  struct Schedule {
    platform::TimerSlot slot;
    std::int64_t due = -1;  // -1: not running
  };
  Expected Next(Box::Kind kind, const std::string& title);
  void During(const std::function<void()>& box);
  // platform::View, TimerDriver, LogSink
  bool Shown() const override { return true; }
  void Show() override {}
  void Apply(const platform::WindowChange&) override {}
  void Damaged(const platform::Damage::Area&) override {}
  void Sync() override;
  void StopAll() override {}
  bool Enabled(platform::Log) const override { return false; }
  void Write(platform::Log, const std::string&) override {}

  ui::Form* form_ = nullptr;
  std::unique_ptr<platform::Session> session_;
  int openBoxes_ = 0;
  std::int64_t now_ = 0;
  std::deque<Expected> expected_;
  bool lenient_ = false;
  std::string anyAnswer_;
  std::vector<Schedule> schedule_;
  std::mt19937 rng_{20261213};
};

}  // namespace kelvaro::headless
