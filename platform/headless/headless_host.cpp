/*
 * Plays the host for a form under test, with time that moves only through Advance. Attach has to
 * come first, since Load and the input calls go through the session it creates. Boxes the game
 * opens are logged, then matched in order against the scripted queue, and a script's callback may
 * itself advance time or open further boxes, so both the clock and the box handling are written to
 * be re-entered.
 */
#include "platform/headless/headless_host.h"

namespace kelvaro::headless {

void HeadlessHost::ExpectMessage(std::string title, std::function<void()> during) {
  expected_.push_back({Box::Message, std::move(title), {}, std::move(during)});
}

void HeadlessHost::ExpectInput(std::string answer, std::string title, std::function<void()> during) {
  expected_.push_back({Box::Input, std::move(title), std::move(answer), std::move(during)});
}

HeadlessHost::Expected HeadlessHost::Next(Box::Kind kind, const std::string& title) {
  const char* what = kind == Box::Message ? "message box" : "input box";
  if (expected_.empty() || expected_.front().kind != kind ||
      (!expected_.front().title.empty() && expected_.front().title != title)) {
    // The queue is left as it is, so a scripted entry that did not match still waits for its own
    // box.
    if (lenient_) return {kind, title, anyAnswer_, {}};
    std::string wanted = expected_.empty() ? std::string("no box") : "a box titled \"" + expected_.front().title + "\"";
    throw UnexpectedBox(std::string("unexpected ") + what + " \"" + title + "\"; expected " + wanted);
  }
  // Taken off the queue before its callback runs, so a box opened from inside that callback is
  // matched against the following entry.
  Expected e = std::move(expected_.front());
  expected_.pop_front();
  return e;
}

void HeadlessHost::MsgBox(const std::string& text, const std::string& title, int style) {
  boxes.push_back({Box::Message, text, title, style});
  During(Next(Box::Message, title).during);
}

std::string HeadlessHost::InputBox(const std::string& prompt, const std::string& title) {
  boxes.push_back({Box::Input, prompt, title, 0});
  Expected e = Next(Box::Input, title);
  During(e.during);
  return e.answer;
}

void HeadlessHost::During(const std::function<void()>& box) {
  if (!box) return;
  ++openBoxes_;
  if (session_) session_->SetInputBlocked(true);
  box();
  // With one box inside another the count goes 1, 2, 1, 0; closing the inner one leaves input
  // blocked for the outer.
  if (session_) session_->SetInputBlocked(--openBoxes_ > 0);
}

double HeadlessHost::Rnd() {
  if (!randoms.empty()) {
    double r = randoms.front();
    randoms.pop_front();
    return r;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

void HeadlessHost::Attach(ui::Form& form) {
  form_ = &form;
  platform::View& view = *this;
  platform::LogSink& log = *this;
  platform::TimerDriver& timers = *this;
  session_ = std::make_unique<platform::Session>(form, view, log);
  session_->Drive(timers);
  schedule_.clear();
  // Every timer, also those the game ignores: the tests see the ticks it drops.
  for (platform::TimerSlot& slot : platform::TimerSlots(form, false)) schedule_.push_back({slot});
  Sync();
}

void HeadlessHost::Load() { session_->Load(); }

void HeadlessHost::Sync() {
  for (Schedule& s : schedule_)
    if (s.slot.Moved()) s.due = s.slot.Runs() ? now_ + s.slot.timer->Interval : -1;
}

void HeadlessHost::Advance(std::int64_t ms) {
  const std::int64_t until = now_ + ms;
  Sync();  // the test itself may have switched timers
  for (;;) {
    Schedule* next = nullptr;
    // The strict comparison lets the earlier slot in schedule_ win when two are due at the same
    // moment.
    for (Schedule& s : schedule_)
      if (s.due >= 0 && s.due <= until && (!next || s.due < next->due)) next = &s;
    if (!next) break;
    now_ = next->due;
    // Set before the tick is delivered, so a nested Advance finds this timer one interval on, not
    // due again at once: a tick at 1000 with interval 1000 leaves 2000.
    next->due += next->slot.timer->Interval;
    session_->Tick(*next->slot.timer);
  }
  // A nested Advance (from inside a box) may already have gone further.
  if (until > now_) now_ = until;
}

void HeadlessHost::Click(const std::string& element) {
  session_->Deliver([&] { form_->Click(form_->element(element)); });
}

void HeadlessHost::ClickAt(int x, int y) {
  session_->PointerDown(x, y);
  session_->PointerUp(x, y);
}

void HeadlessHost::Key(int code) {
  const ui::Key key = code == ' '    ? ui::Key::Space
                      : code == '\r' ? ui::Key::Enter
                      : code == '\t' ? ui::Key::Tab
                                     : ui::Key::Other;
  session_->KeyDown(key);
  session_->Character(char32_t(code));
  session_->KeyUp(key);
}

void HeadlessHost::Type(const std::string& text) {
  // Goes byte by byte, so a character of two UTF-8 bytes arrives as two keys; unsigned char keeps
  // bytes from 0x80 up positive.
  for (unsigned char c : text) Key(c);
}

}  // namespace kelvaro::headless
