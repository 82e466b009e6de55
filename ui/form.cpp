#include "ui/form.h"

#include <utility>

namespace kelvaro::ui {

namespace {

// The character a key types, for the keys a button takes.
char32_t CharacterOf(Key key) {
  switch (key) {
    case Key::Space: return U' ';
    case Key::Enter: return U'\r';
    default: return 0;
  }
}

}  // namespace

Element* Form::FocusedButton() const {
  Element* f = Focused();
  return f && f->Visible ? f : nullptr;
}

void Form::PointerDown(int x, int y) { press_ = {true, x, y}; }

// The click is where the press was: the game's own elements never move under
// a player's finger, but a timer may have moved them by the release.
void Form::PointerUp(int x, int y) {
  const Press press = press_;
  press_ = {};
  if (!press.held || x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return;
  if (clickWatcher_) clickWatcher_(press.x, press.y);
  ClickAt(press.x, press.y);
}

void Form::PointerLost() { press_ = {}; }

void Form::KeyDown(Key key) {
  keyCharacter_ = 0;
  Element* button = FocusedButton();
  if (!button || !CharacterOf(key)) return;
  keyCharacter_ = CharacterOf(key);
  ElementClick(*button);
}

void Form::KeyUp(Key key) {
  if (CharacterOf(key) == keyCharacter_) keyCharacter_ = 0;
}

void Form::Character(char32_t code) {
  const char32_t taken = std::exchange(keyCharacter_, 0);
  if (taken && taken == code) return;
  if (FocusedButton()) return;
  OnKey(int(code));
}

void Form::FocusLost() { keyCharacter_ = 0; }

void Form::ClickAt(int x, int y) {
  if (Element* e = HitTest(x, y))
    ElementClick(*e);
  else
    OnWindowClick();
}

void Form::Click(Element& e) {
  if (e.TakesClicks()) ElementClick(e);
}

void Form::Tick(Timer& t) {
  if (t.busy_ || !t.Enabled) return;
  t.busy_ = true;
  TimerTick(t);
  t.busy_ = false;
}

}  // namespace kelvaro::ui
