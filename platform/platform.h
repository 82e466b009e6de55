#pragma once
// What the game asks of the machine it runs on: the one contract between the
// game and its hosts. The game holds one Platform and never reads a clock, a
// screen or a keyboard any other way, so the same game runs unchanged in every
// host under platform/: Qt on Linux (qt/), Win32 on Windows (win32/) and the
// headless host the tests drive in virtual time (headless/). Each host is
// platform/<host>/ in namespace kelvaro::<host>; what they share is
// platform/ itself, in kelvaro::platform.
#include <string>

namespace kelvaro {

class Platform {
 public:
  virtual ~Platform() = default;

  // Box styles: information icon with OK, question icon with OK.
  static constexpr int kInformation = 64;
  static constexpr int kQuestion = 32;

  // Modal: returns once the player has dismissed it. The game relies on no
  // event of its own window being handled meanwhile except by the rules of
  // ui::Form (a timer's tick never re-enters itself).
  virtual void MsgBox(const std::string& text, const std::string& title, int style) = 0;
  // Modal; the prompt breaks into lines at carriage returns. Returns the typed
  // text, or "" on Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title) = 0;
  virtual void Beep() = 0;

  // Seeds the random numbers from the clock; called once at start.
  virtual void Randomize() = 0;
  // Uniform in [0, 1).
  virtual double Rnd() = 0;

  // Local day of the week, 1 to 7 with Sunday = 1.
  virtual int Weekday() = 0;

  virtual int ScreenWidthTwips() = 0;
  virtual int TwipsPerPixelX() = 0;

  // Shows the window and keeps it above ordinary windows, without moving,
  // resizing or activating it.
  virtual void SetTopmost() = 0;

  // Paints the window's current state now, from inside a handler that does
  // not return to the event loop for a while (slides, scrolls, the about box).
  virtual void RepaintNow() = 0;

  // Blocks for about `ms` milliseconds without handling any event.
  virtual void Pause(int ms) = 0;
};

}  // namespace kelvaro
