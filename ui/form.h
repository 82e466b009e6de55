#pragma once
// The event side of the window and its input rules. Hosts translate their
// platform's events into the neutral ones below and deliver them one at a
// time; what a press, a release or a key then does is decided here, for
// every host alike. The game overrides the handlers.
#include <functional>

#include "ui/window.h"

namespace kelvaro::ui {

// The keys the input rules know by name; every other key is Other.
// BackTab is Tab with Shift held.
enum class Key { Other, Space, Enter, Tab, BackTab, Escape };

class Form : public Window {
 public:
  using Window::Window;

  void Load() { OnLoad(); }

  // --- neutral input, in client twips -------------------------------------
  // The primary button went down: it arms what lies under the pointer (a
  // button also takes the focus) until the button comes up again.
  void PointerDown(int x, int y);
  // The pointer moved while the button is down: a held button looks pressed
  // only while the pointer is over it.
  void PointerMove(int x, int y);
  // The primary button came up: a click on what the press armed, if the
  // pointer is still over it; else nothing.
  void PointerUp(int x, int y);
  // The platform took the pointer away between press and release: no click.
  void PointerLost();
  bool PointerHeld() const { return pointer_.held; }
  // Keys as they go down (`repeat`: the keyboard's auto-repeat of a held
  // key) and come up. Tab and BackTab move the focus among the buttons;
  // Space holds the focused button down and clicks it when it comes up;
  // Enter clicks it at once. The characters a taken key types, repeats
  // included, are then not the game's.
  void KeyDown(Key key, bool repeat = false);
  void KeyUp(Key key);
  // A typed character as a code point: Latin-1 characters are their 8-bit
  // codes, and codes above 255 stand for characters that have none. A
  // visible focused button swallows it; otherwise the window's handler gets it.
  void Character(char32_t code);
  // The window lost the keyboard focus: a key it saw go down may come up
  // elsewhere, and a button held by the keyboard comes up without a click.
  void FocusLost();

  // A click at client coordinates in twips: to the element on top there, else to the window.
  void ClickAt(int x, int y);
  // A click on an element as if the pointer were on it (hidden or disabled ones take none).
  void Click(Element& e);
  // Told of every click the input rules make, just before it is handled
  // (hosts log it for scripts).
  void WatchClicks(std::function<void(int x, int y)> watcher) { clickWatcher_ = std::move(watcher); }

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

 private:
  struct Press {
    bool held = false;
    Element* armed = nullptr;  // nullptr: the window itself
    bool over = false;         // the pointer is over what it armed
  };
  Element* FocusedButton() const;
  bool Over(const Element* armed, int x, int y) const;
  void ShowHeld();

  Press pointer_;
  Element* spaceHeld_ = nullptr;  // the button Space went down on
  char32_t keyCharacter_ = 0;     // the character of a key taken, until it comes up
  std::function<void(int, int)> clickWatcher_;
};

}  // namespace kelvaro::ui
