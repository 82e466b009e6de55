#include "ui/form.h"

#include <utility>

namespace kelvaro::ui {

namespace {

// The character a key types, for the keys a button takes.
char32_t CharacterOf(Key key) {
  switch (key) {
    case Key::Space:
      return U' ';
    case Key::Enter:
      return U'\r';
    case Key::Tab:
    case Key::BackTab:
      return U'\t';
    default:
      return 0;
  }
}

}  // namespace

Element* Form::FocusedButton() const {
  Element* f = Focused();
  return f && f->Visible ? f : nullptr;
}

// Over the element the press armed and inside the client area; an element
// hidden, disabled or covered since the press is no longer under the pointer.
bool Form::Over(const Element* armed, int x, int y) const {
  if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return false;
  return HitTest(x, y) == armed;
}

void Form::ShowHeld() {
  Element* byPointer = pointer_.held && pointer_.over && pointer_.armed && pointer_.armed->kind() == Kind::Button
                           ? pointer_.armed
                           : nullptr;
  HoldDown(byPointer, spaceHeld_);
}

void Form::PointerDown(int x, int y) {
  Element* armed = HitTest(x, y);
  pointer_ = {true, armed, Over(armed, x, y)};
  if (armed && armed->kind() == Kind::Button) armed->SetFocus();
  ShowHeld();
}

void Form::PointerMove(int x, int y) {
  if (!pointer_.held) return;
  pointer_.over = Over(pointer_.armed, x, y);
  ShowHeld();
}

void Form::PointerUp(int x, int y) {
  const Press press = std::exchange(pointer_, {});
  ShowHeld();
  if (!press.held || !Over(press.armed, x, y)) return;
  if (clickWatcher_) clickWatcher_(x, y);
  if (press.armed)
    ElementClick(*press.armed);
  else
    OnWindowClick();
}

void Form::PointerLost() {
  pointer_ = {};
  ShowHeld();
}

void Form::KeyDown(Key key, bool repeat) {
  switch (key) {
    case Key::Tab:
    case Key::BackTab:
      // With no button to go to, Tab is a character like any other.
      if (MoveFocus(key == Key::Tab)) keyCharacter_ = U'\t';
      break;
    case Key::Space:
      if (repeat) break;
      if (Element* button = FocusedButton()) {
        spaceHeld_ = button;
        keyCharacter_ = U' ';
        ShowHeld();
      }
      break;
    case Key::Enter:
      if (repeat) break;
      if (Element* button = FocusedButton()) {
        keyCharacter_ = U'\r';
        Click(*button);
      }
      break;
    default:
      break;
  }
}

// A Space held while the focus moved on comes up without a click.
void Form::KeyUp(Key key) {
  if (CharacterOf(key) == keyCharacter_) keyCharacter_ = 0;
  if (key != Key::Space || !spaceHeld_) return;
  Element* held = std::exchange(spaceHeld_, nullptr);
  ShowHeld();
  if (held == FocusedButton()) Click(*held);
}

void Form::Character(char32_t code) {
  if (keyCharacter_ && code == keyCharacter_) return;
  if (FocusedButton()) return;
  OnKey(int(code));
}

void Form::FocusLost() {
  keyCharacter_ = 0;
  spaceHeld_ = nullptr;
  ShowHeld();
}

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
