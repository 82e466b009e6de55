#include "ui/form.h"

namespace kelvaro::ui {

void Form::ClickAt(int x, int y) {
  if (Element* e = HitTest(x, y))
    ElementClick(*e);
  else
    OnWindowClick();
}

void Form::Click(Element& e) {
  if (e.TakesClicks()) ElementClick(e);
}

void Form::KeyPress(int code) {
  if (Element* f = Focused(); f && f->Visible) {
    if (code == ' ' || code == '\r') ElementClick(*f);
    return;
  }
  OnKey(code);
}

void Form::Tick(Timer& t) {
  if (t.busy_ || !t.Enabled) return;
  t.busy_ = true;
  TimerTick(t);
  t.busy_ = false;
}

}  // namespace kelvaro::ui
