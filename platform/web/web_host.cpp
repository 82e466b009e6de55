/*
 * Runs the form on the page's canvas. The exported C functions pass the script's events to the
 * current host and its session, which calls back through the host's private View, TimerDriver and
 * LogSink sides to resize, paint, plan timers and log. Run must come first, since it sets the
 * current host and creates the session; until then the exported functions do nothing.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/web/bridge.h"

namespace kelvaro::web {

WebHost* WebHost::current_ = nullptr;

namespace {

// A ratio of 1.25 gives 120 DPI; ratios below 1 are held at 96.
platform::Scale ScaleOf(double ratio) { return {std::max(96, int(std::lround(96 * ratio)))}; }

}  // namespace

void WebHost::Run(ui::Form& form) {
  current_ = this;
  form_ = &form;
  for (const platform::Log category : platform::kLogs)
    logs_[int(category)] = kw_log_enabled(platform::LogName(category));
  canvas_.SetScale(ScaleOf(kw_ratio()));
  session_.reset(new platform::Session(form, *this, *this));  // as its View and LogSink, which are private
  session_->Drive(*this);
  // An index in this list is the slot number the script sends back with a tick, so the order must
  // not change while timers run.
  slots_ = platform::TimerSlots(form);
  Sync();
  session_->Load();
}

void WebHost::Show() {
  shown_ = true;
  session_->ForgetDamage();
  RepaintNow();
}

void WebHost::Apply(const platform::WindowChange& change) {
  const platform::Scale& s = canvas_.scale();
  const Applied now{s.Px(change.clientWidth), s.Px(change.clientHeight), change.caption};
  // Compared in device pixels, so a new ratio resizes the canvas even though the form's twips
  // stayed the same.
  if (now == applied_) return;
  applied_ = now;
  kw_window(now.width, now.height, now.caption.c_str());
}

void WebHost::Damaged(const platform::Damage::Area& area) {
  if (shown_) Paint(area);
}

// The canvas keeps what is drawn on it: each change is painted at once, and
// the browser shows it when the script next gives way.
void WebHost::Paint(const platform::Damage::Area& area) {
  const platform::Scale& s = canvas_.scale();
  const platform::PxRect client{0, 0, s.Px(form_->ClientWidth()), s.Px(form_->ClientHeight())};
  if (area.everything) {
    platform::PaintWindow(canvas_, *form_, client);
  } else {
    for (const platform::PxRect& damaged : area.rects)
      platform::PaintWindow(canvas_, *form_, s.Cover(damaged).Intersected(client));
  }
  if (area.everything || !area.rects.empty()) {
    session_->Write(platform::Log::Paint, "frame " + std::to_string(++frames_));
    kw_painted();
  }
}

void WebHost::RepaintNow() {
  if (!shown_) return;
  session_->SyncWindow();
  // Taking the damage also records the revision, so the refresh after the handler paints only if
  // something changed since.
  Paint(session_->TakeDamage());
}

// The model did not change: its whole window is painted, whatever its revision.
void WebHost::Redraw() {
  canvas_.SetScale(ScaleOf(kw_ratio()));
  session_->ForgetDamage();
  RepaintNow();
}

void WebHost::SetTopmost() {
  session_->SyncWindow();
  if (!shown_) Show();
}

void WebHost::Pause(int ms) {
  if (ms > 0) kw_pause(ms);
}

void WebHost::BoxOpening(const char* kind, const std::string& title) {
  session_->Refresh();
  session_->Write(platform::Log::Box, std::string("box ") + kind + " " + title);
  ++openBoxes_;
  session_->SetInputBlocked(true);
}

// Boxes can nest, because ticks still arrive while one is open: with two open, closing the inner
// one leaves 1 and input stays blocked.
void WebHost::BoxClosed() { session_->SetInputBlocked(--openBoxes_ > 0); }

void WebHost::MsgBox(const std::string& text, const std::string& title, int style) {
  BoxOpening("message", title);
  kw_message_box(text.c_str(), title.c_str(), style);
  BoxClosed();
}

std::string WebHost::InputBox(const std::string& prompt, const std::string& title) {
  BoxOpening("input", title);
  char* typed = kw_input_box(prompt.c_str(), title.c_str());
  BoxClosed();
  // A null result becomes the empty string; the text is copied before its buffer is freed.
  std::string text = typed ? typed : "";
  std::free(typed);
  return text;
}

void WebHost::Beep() { kw_beep(); }

int WebHost::Weekday() { return kw_weekday(); }

int WebHost::ScreenWidthTwips() { return kw_screen_width() * ui::kTwipsPerPixel; }

// Each timer runs on the browser's clock in the page's script, which plans
// every tick one interval after the previous one was due.
void WebHost::Sync() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    platform::TimerSlot& slot = slots_[i];
    // Moved also stores the new epoch, which goes to the script and comes back with each tick.
    if (!slot.Moved()) continue;
    if (slot.Runs())
      kw_timer_start(int(i), double(slot.epoch), slot.timer->Interval);
    else
      kw_timer_stop(int(i));
  }
}

void WebHost::StopAll() {
  for (std::size_t i = 0; i < slots_.size(); ++i) kw_timer_stop(int(i));
}

void WebHost::Tick(int slot, std::uint64_t epoch) {
  if (slot < 0 || std::size_t(slot) >= slots_.size()) return;
  platform::TimerSlot& s = slots_[std::size_t(slot)];
  // The slot's epoch rejects ticks planned before the last Sync. The timer's own epoch rejects
  // those a handler has outdated but not yet synced: if it moves the timer from 4 to 5 and then
  // waits in a box, a tick of epoch 4 still matches the slot but is dropped.
  if (s.epoch != epoch || s.timer->epoch() != epoch || !s.Runs()) return;
  session_->Tick(*s.timer);
}

void WebHost::Write(platform::Log category, const std::string& line) {
  kw_log(platform::LogName(category), line.c_str());
}

}  // namespace kelvaro::web

// The page's events, translated by its script; positions in CSS pixels of the window.
extern "C" {

// Positions become twips without the device ratio, which affects only drawing. Any kind other than
// 0, 1 or 2 gives up the press.
EMSCRIPTEN_KEEPALIVE void kelvaro_pointer(int kind, int x, int y) {
  auto* host = kelvaro::web::WebHost::Current();
  if (!host) return;
  const int tx = x * kelvaro::ui::kTwipsPerPixel, ty = y * kelvaro::ui::kTwipsPerPixel;
  switch (kind) {
    case 0:
      host->session().PointerDown(tx, ty);
      break;
    case 1:
      host->session().PointerMove(tx, ty);
      break;
    case 2:
      host->session().PointerUp(tx, ty);
      break;
    default:
      host->session().PointerLost();
      break;
  }
}

EMSCRIPTEN_KEEPALIVE void kelvaro_key(int down, int key, int repeat) {
  auto* host = kelvaro::web::WebHost::Current();
  if (!host) return;
  if (down)
    host->session().KeyDown(kelvaro::ui::Key(key), repeat != 0);
  else
    host->session().KeyUp(kelvaro::ui::Key(key));
}

EMSCRIPTEN_KEEPALIVE void kelvaro_character(int code) {
  if (auto* host = kelvaro::web::WebHost::Current()) host->session().Character(char32_t(code));
}

EMSCRIPTEN_KEEPALIVE void kelvaro_focus_lost() {
  if (auto* host = kelvaro::web::WebHost::Current()) host->session().FocusLost();
}

// The epoch travels as a double, which holds whole numbers exactly up to 2^53.
EMSCRIPTEN_KEEPALIVE void kelvaro_tick(int slot, double epoch) {
  if (auto* host = kelvaro::web::WebHost::Current()) host->Tick(slot, std::uint64_t(epoch));
}

EMSCRIPTEN_KEEPALIVE void kelvaro_redraw() {
  if (auto* host = kelvaro::web::WebHost::Current()) host->Redraw();
}
}
