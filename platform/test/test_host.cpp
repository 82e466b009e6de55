/*
 * Replaces the platform with scripted box answers and a clock that Advance moves. Expected boxes
 * wait in a queue that MsgBox and InputBox consume in order; the input methods and Advance drive
 * the form and then call Sync, so that timers a handler switched are planned again. Attach must
 * come first, since the others use the form it stores.
 */
#include "platform/test/test_host.h"

namespace kelvaro::test {

void TestHost::ExpectMessage(std::string title, std::function<void()> during) {
  expected_.push_back({Box::Message, std::move(title), {}, std::move(during)});
}

void TestHost::ExpectInput(std::string answer, std::string title, std::function<void()> during) {
  expected_.push_back({Box::Input, std::move(title), std::move(answer), std::move(during)});
}

// Only the front expectation is compared, so boxes must open in the order they were queued; an
// empty expected title matches any. On a mismatch the queue stays as it was, and a lenient host
// answers with anyAnswer_.
TestHost::Expected TestHost::Next(Box::Kind kind, const std::string& title) {
  const char* what = kind == Box::Message ? "message box" : "input box";
  if (expected_.empty() || expected_.front().kind != kind ||
      (!expected_.front().title.empty() && expected_.front().title != title)) {
    if (lenient_) return {kind, title, anyAnswer_, {}};
    std::string wanted = expected_.empty() ? std::string("no box")
                                           : "a box titled \"" + expected_.front().title + "\"";
    throw UnexpectedBox(std::string("unexpected ") + what + " \"" + title + "\"; expected " + wanted);
  }
  Expected e = std::move(expected_.front());
  // Removed before the caller runs during, so a box opened from there meets the next expectation.
  expected_.pop_front();
  return e;
}

void TestHost::MsgBox(const std::string& text, const std::string& title, int style) {
  boxes.push_back({Box::Message, text, title, style});
  Expected e = Next(Box::Message, title);
  if (e.during) e.during();
}

std::string TestHost::InputBox(const std::string& prompt, const std::string& title) {
  boxes.push_back({Box::Input, prompt, title, 0});
  Expected e = Next(Box::Input, title);
  if (e.during) e.during();
  return e.answer;
}

double TestHost::Rnd() {
  if (!randoms.empty()) {
    double r = randoms.front();
    randoms.pop_front();
    return r;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

void TestHost::Attach(ui::Form& form) {
  form_ = &form;
  schedule_.clear();
  Sync();
}

void TestHost::Load() {
  form_->Load();
  Sync();
}

// A timer whose epoch moved was restarted or stopped by the game: its next
// tick is one full interval from now.
void TestHost::Sync() {
  for (const auto& t : form_->timers()) {
    Schedule& s = schedule_[t.get()];
    if (s.epoch == t->epoch()) continue;
    s.epoch = t->epoch();
    s.due = t->Enabled ? now_ + t->Interval : -1;
  }
}

void TestHost::Advance(std::int64_t ms) {
  const std::int64_t until = now_ + ms;
  Sync();  // the test itself may have switched timers
  for (;;) {
    ui::Timer* next = nullptr;
    std::int64_t due = until + 1;
    for (const auto& t : form_->timers()) {
      const Schedule& s = schedule_[t.get()];
      if (s.due >= 0 && s.due < due) {
        due = s.due;
        next = t.get();
      }
    }
    if (!next) break;
    now_ = due;
    // Planned before the tick runs, so that an Advance nested in the handler does not deliver this
    // tick again. With an interval of 500, Advance(1200) from 0 ticks at 500 and 1000 and ends at
    // 1200.
    schedule_[next].due += next->Interval;
    form_->Tick(*next);
    Sync();
  }
  // A nested Advance (from inside a box) may already have gone further.
  if (until > now_) now_ = until;
}

void TestHost::Click(const std::string& element) {
  form_->Click(form_->element(element));
  Sync();
}

void TestHost::ClickAt(int x, int y) {
  form_->ClickAt(x, y);
  Sync();
}

void TestHost::Key(int code) {
  form_->KeyPress(code);
  Sync();
}

void TestHost::Type(const std::string& text) {
  for (unsigned char c : text) Key(c);
}

}  // namespace kelvaro::test
