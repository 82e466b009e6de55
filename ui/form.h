#pragma once
// The event side of the window and its input rules. Hosts translate their
// platform's events into the neutral ones below and deliver them one at a
// time; what a press, a release or a key then does is decided here, for
// every host alike. The game overrides the handlers.
#include <functional>

#include "ui/window.h"

namespace kelvaro::ui {

// The keys the input rules know by name; every other key is Other.
enum class Key { Other, Space, Enter, Tab, Escape };

class Form : public Window {
 public:
  using Window::Window;

  void Load() { OnLoad(); }

  // --- neutral input, in client twips -------------------------------------
  // The primary button went down: the press is held until it comes up again.
  void PointerDown(int x, int y);
  // The primary button came up. While the pointer is still over the client
  // area, that is a click where the press was.
  void PointerUp(int x, int y);
  // The platform took the pointer away between press and release: no click.
  void PointerLost();
  // Space and Enter on a visible focused button click it, and the character
  // the key types is then the button's too.
  void KeyDown(Key key);
  void KeyUp(Key key);
  // A typed character as a code point: Latin-1 characters are their 8-bit
  // codes, and codes above 255 stand for characters that have none. A
  // visible focused button swallows it; otherwise the window's handler gets it.
  void Character(char32_t code);
  // The window lost the keyboard focus: a key it saw go down may come up elsewhere.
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
    int x = 0, y = 0;
  };
  Element* FocusedButton() const;

  Press press_;
  char32_t keyCharacter_ = 0;  // the character of a key a button took, still to come
  std::function<void(int, int)> clickWatcher_;
};

}  // namespace kelvaro::ui
