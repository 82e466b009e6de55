#include "platform/session.h"

namespace kelvaro::platform {

Session::Session(ui::Form& form, View& view, LogSink& log) : form_(form), view_(view), log_(log) {
  form_.WatchClicks(
      [this](int x, int y) { Write(Log::Click, "click " + std::to_string(x) + " " + std::to_string(y)); });
}

void Session::Load() {
  Deliver([&] { form_.Load(); });
  if (!closing_ && !view_.Shown()) view_.Show();
}

void Session::Deliver(const std::function<void()>& event) {
  if (closing_) return;
  event();
  if (closing_) return;
  if (timers_) timers_->Sync();
  Refresh();
  if (log_.Enabled(Log::Text)) LogCaptions();
}

void Session::Refresh() {
  SyncWindow();
  if (form_.revision() != taken_) view_.Damaged(TakeDamage());
}

Damage::Area Session::TakeDamage() {
  taken_ = form_.revision();
  return damage_.Take(form_);
}

// Scripts cannot read the screen, so they are told what the labels now say.
void Session::LogCaptions() {
  for (const ui::Element* e : form_.PaintOrder()) {
    if (e->kind() != ui::Kind::Label) continue;
    std::string& shown = captions_[e];
    if (shown == e->Caption.get()) continue;
    shown = e->Caption.get();
    Write(Log::Text, "text " + e->Name() + " = " + shown);
  }
}

// A window not yet shown keeps the state for its showing.
void Session::SyncWindow() {
  WindowChange change{form_.ClientWidth(), form_.ClientHeight(), form_.Caption};
  if (form_.placement() != placement_) {
    placement_ = form_.placement();
    change.moved = true;
    change.left = form_.Left;
    change.top = form_.Top;
  }
  if (form_.State != state_) {
    state_ = form_.State;
    if (view_.Shown()) change.state = state_;
  }
  view_.Apply(change);
}

void Session::Input(const std::function<void()>& event) {
  if (!inputBlocked_) Deliver(event);
}

void Session::PointerDown(int x, int y) {
  Input([&] { form_.PointerDown(x, y); });
}

// Hosts report every move; only those of a held press matter.
void Session::PointerMove(int x, int y) {
  if (form_.PointerHeld()) Input([&] { form_.PointerMove(x, y); });
}

void Session::PointerUp(int x, int y) {
  if (inputBlocked_)
    form_.PointerLost();
  else
    Deliver([&] { form_.PointerUp(x, y); });
}

void Session::PointerLost() {
  Deliver([&] { form_.PointerLost(); });
}

void Session::KeyDown(ui::Key key, bool repeat) {
  Input([&] { form_.KeyDown(key, repeat); });
}

void Session::KeyUp(ui::Key key) {
  Input([&] { form_.KeyUp(key); });
}

void Session::Character(char32_t code) {
  Input([&] {
    Write(Log::Key, "key " + std::to_string(code));
    form_.Character(code);
  });
}

// Also while a box is open: the key held when it took the focus comes to nothing.
void Session::FocusLost() {
  Deliver([&] { form_.FocusLost(); });
}

void Session::Tick(ui::Timer& timer) {
  Deliver([&] {
    Write(Log::Tick, "tick " + timer.Name());
    form_.Tick(timer);
  });
}

// A box opening takes the pointer: the press in progress comes to nothing.
void Session::SetInputBlocked(bool blocked) {
  inputBlocked_ = blocked;
  if (blocked) form_.PointerLost();
}

void Session::Close() {
  if (closing_) return;
  closing_ = true;
  if (timers_) timers_->StopAll();
  if (onClose_) onClose_();
}

void Session::Write(Log category, const std::string& line) {
  if (log_.Enabled(category)) log_.Write(category, line);
}

}  // namespace kelvaro::platform
