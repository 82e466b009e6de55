#pragma once
// The model's timers on a thread of their own. SetTimer is too coarse for the
// 8 ms animation tick and drifts over a 30 s round, so one thread waits for
// the next due tick and posts it to the window; the window's thread runs it,
// also from inside a modal box's message loop. The system timer is raised to
// 1 ms (timeBeginPeriod) only while a fast timer runs (the falling letter, a
// transition, the ending) and the window is not minimised: a raised
// resolution costs the whole machine power, idle or not. Ticks are
// scheduled against the performance counter, each one interval after the
// previous one was due, so a round keeps its length. A timer has at most one
// tick waiting in the queue: a slow handler or an open box gets one late
// tick, never a pile of them.
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/session.h"
#include "platform/timer_slots.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace kelvaro::win32 {

// The system timer at 1 ms while one lives, so that ticks and sleeps keep their time
// rather than wait for the default 15.6 ms tick; it costs the whole machine power.
class FineResolution {
 public:
  FineResolution();
  ~FineResolution();
  FineResolution(const FineResolution&) = delete;
  FineResolution& operator=(const FineResolution&) = delete;
  // How many this process holds now (tests look at it).
  static int Held();
};

class TimerBridge final : public platform::TimerDriver {
 public:
  // Only the form's timers whose ticks it handles are scheduled. Ticks come
  // to `window` as `message` (wParam: which timer, lParam: its epoch).
  TimerBridge(const ui::Form& form, HWND window, UINT message);
  ~TimerBridge() override;
  TimerBridge(const TimerBridge&) = delete;
  TimerBridge& operator=(const TimerBridge&) = delete;

  // After each event: restarts or stops the timers the game moved on to a new
  // epoch (platform/timer_slots.h).
  void Sync() override;
  void StopAll() override;
  // On the posted message: the timer to tick, or nullptr for a tick the game
  // cancelled (switched off or restarted) since it was posted.
  ui::Timer* Take(WPARAM which, LPARAM epoch);
  // Whether the timer is scheduled (tests look at it).
  bool Running(const ui::Timer& timer) const;
  // A minimised window needs no smooth animation: the resolution goes back to
  // the system's while it is, the timers keep their pace on average.
  void SetMinimised(bool minimised);
  // Raised periods this process holds now, the bridges' and a paced step's (tests look at it).
  static int PeriodsHeld() { return FineResolution::Held(); }

 private:
  struct Entry {
    platform::TimerSlot slot;
    bool active = false;
    bool posted = false;   // a tick is in the window's queue
    std::int64_t due = 0;  // performance counter
    std::int64_t period = 0;
    int intervalMs = 0;
  };
  void Run();
  static std::int64_t Now();
  // Raises or releases the system timer's resolution as the running timers
  // and the window's state ask; called on the window's thread.
  void UpdateResolution();

  HWND window_;
  UINT message_;
  std::int64_t frequency_;
  std::vector<Entry> entries_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool minimised_ = false;
  std::optional<FineResolution> raised_;
  std::thread thread_;
};

}  // namespace kelvaro::win32
