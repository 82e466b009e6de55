#pragma once
// How every host follows the model's timers. The game only switches them and
// changes their intervals; after each event the host looks at each timer's
// epoch, and a timer that moved on to a new one was switched off, on, or given
// a new interval: its next tick is one full interval away, or never.
#include <cstdint>
#include <vector>

#include "ui/form.h"
#include "ui/timer.h"

namespace kelvaro::platform {

struct TimerSlot {
  ui::Timer* timer = nullptr;
  std::uint64_t epoch = 0;  // 0: never looked at

  // True once after each restart or stop of the timer (and at the first look):
  // the host drops the tick it planned and plans anew.
  bool Moved() {
    if (epoch == timer->epoch()) return false;
    epoch = timer->epoch();
    return true;
  }
  bool Runs() const { return timer->Enabled && timer->Interval > 0; }
};

// The form's timers, in its order; with `onlyHandled`, only those whose ticks
// the game handles, so that the host never wakes for the others.
inline std::vector<TimerSlot> TimerSlots(const ui::Form& form, bool onlyHandled = true) {
  std::vector<TimerSlot> all;
  for (const auto& t : form.timers())
    if (!onlyHandled || form.HandlesTicksOf(*t)) all.push_back({t.get()});
  return all;
}

}  // namespace kelvaro::platform
