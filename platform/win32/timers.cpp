#include "platform/win32/timers.h"

#include <mmsystem.h>

#include <atomic>
#include <chrono>

namespace kelvaro::win32 {

namespace {

// Below this interval a tick waits on the system timer's resolution (15.6 ms
// by default) visibly: the letter would fall unevenly. The second-long
// countdown keeps its pace at the default resolution, since each tick is
// scheduled from when the previous one was due.
constexpr int kFastMs = 100;

std::atomic<int> periodsHeld{0};

}  // namespace

FineResolution::FineResolution() {
  timeBeginPeriod(1);
  ++periodsHeld;
}

FineResolution::~FineResolution() {
  timeEndPeriod(1);
  --periodsHeld;
}

int FineResolution::Held() { return periodsHeld.load(); }

std::int64_t TimerBridge::Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

TimerBridge::TimerBridge(const ui::Form& form, HWND window, UINT message) : window_(window), message_(message) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  frequency_ = f.QuadPart;
  for (const platform::TimerSlot& slot : platform::TimerSlots(form)) entries_.push_back({slot});
  thread_ = std::thread([this] { Run(); });
}

TimerBridge::~TimerBridge() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TimerBridge::UpdateResolution() {
  bool fast = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& e : entries_) fast = fast || (e.active && e.intervalMs < kFastMs);
  }
  const bool wanted = fast && !minimised_;
  if (wanted == raised_.has_value()) return;
  if (wanted) {
    raised_.emplace();
  } else {
    raised_.reset();
  }
}

void TimerBridge::SetMinimised(bool minimised) {
  minimised_ = minimised;
  UpdateResolution();
}

void TimerBridge::Sync() {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::int64_t now = Now();
    for (Entry& e : entries_) {
      if (!e.slot.Moved()) continue;
      e.active = e.slot.Runs();
      e.posted = false;  // a tick of the old epoch still queued is dropped by Take
      e.intervalMs = e.slot.timer->Interval;
      e.period = std::int64_t(e.intervalMs) * frequency_ / 1000;
      e.due = now + e.period;
      changed = true;
    }
  }
  if (changed) {
    // Raised before the thread waits for the new ticks, so the first of them is on time.
    UpdateResolution();
    wake_.notify_all();
  }
}

void TimerBridge::StopAll() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& e : entries_) e.active = false;
  }
  UpdateResolution();
  wake_.notify_all();
}

ui::Timer* TimerBridge::Take(WPARAM which, LPARAM epoch) {
  ui::Timer* model = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (which >= entries_.size()) return nullptr;
    Entry& e = entries_[which];
    if (e.slot.epoch != std::uint64_t(epoch)) return nullptr;
    e.posted = false;
    if (e.active && e.slot.timer->epoch() == e.slot.epoch) model = e.slot.timer;
  }
  wake_.notify_all();
  return model;
}

bool TimerBridge::Running(const ui::Timer& timer) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Entry& e : entries_)
    if (e.slot.timer == &timer) return e.active;
  return false;
}

void TimerBridge::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    const std::int64_t now = Now();
    std::int64_t next = INT64_MAX;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      if (!e.active || e.posted) continue;
      if (e.due <= now) {
        if (PostMessageW(window_, message_, WPARAM(i), LPARAM(e.slot.epoch))) e.posted = true;
        e.due += e.period;
        if (e.due <= now) e.due = now + e.period;  // fell behind: keep the pace, not the backlog
      }
      if (!e.posted) next = std::min(next, e.due);
    }
    if (next == INT64_MAX) {
      wake_.wait(lock);
    } else {
      // Whole milliseconds, rounded up: the tick is never early.
      const std::int64_t ms = ((next - now) * 1000 + frequency_ - 1) / frequency_;
      wake_.wait_for(lock, std::chrono::milliseconds(std::max<std::int64_t>(ms, 0)));
    }
  }
}

}  // namespace kelvaro::win32
