#pragma once
// One QTimer per timer of the model, following it by the rule of
// platform/timer_slots.h: after each event the host calls Sync.
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/session.h"
#include "platform/timer_slots.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace kelvaro::qt {

class TimerBridge final : public platform::TimerDriver {
 public:
  // Only the form's timers whose ticks it handles get a QTimer.
  TimerBridge(const ui::Form& form, std::function<void(ui::Timer&)> tick);
  ~TimerBridge() override;

  void Sync() override;
  void StopAll() override;
  // The QTimer that drives `timer` (tests look at its state).
  const QTimer* Find(const ui::Timer& timer) const;

 private:
  struct Entry {
    platform::TimerSlot slot;
    std::unique_ptr<QTimer> timer;
  };
  std::vector<Entry> entries_;
};

}  // namespace kelvaro::qt
