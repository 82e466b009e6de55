#pragma once
// The event side of the window: hosts deliver load, clicks, typed characters
// and timer ticks here, one at a time; the game overrides the handlers.
#include "ui/window.h"

namespace kelvaro::ui {

class Form : public Window {
 public:
  using Window::Window;

  void Load() { OnLoad(); }
  // A click at client coordinates in twips: to the element on top there, else to the window.
  void ClickAt(int x, int y);
  // A click on an element as if the pointer were on it (hidden or disabled ones take none).
  void Click(Element& e);
  // A typed character. A focused visible button takes Space and Return as a
  // click and swallows everything else; otherwise the window's handler gets it.
  // Codes outside 0..255 stand for characters that have no 8-bit code.
  void KeyPress(int code);
  // A tick of t. Dropped while t's previous tick is still being handled, so a
  // modal box opened from a tick handler cannot re-enter it.
  void Tick(Timer& t);
  // Whether a tick of t does anything here: hosts need not wake for the others.
  virtual bool HandlesTicksOf(const Timer& /*t*/) const { return true; }

 protected:
  virtual void OnLoad() {}
  virtual void OnWindowClick() {}
  virtual void OnKey(int /*code*/) {}
  virtual void ElementClick(Element& /*e*/) {}
  virtual void TimerTick(Timer& /*t*/) {}
};

}  // namespace kelvaro::ui
