#pragma once
// One QTimer per timer of the model. The game only switches its timers and
// changes their intervals; after each event the host calls Sync, which
// restarts or stops the QTimers whose model timer moved on to a new epoch.
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "ui/form.h"
#include "ui/timer.h"

namespace kelvaro::qt {

class TimerBridge {
 public:
  // Only the form's timers whose ticks it handles get a QTimer.
  TimerBridge(const ui::Form& form, std::function<void(ui::Timer&)> tick);
  ~TimerBridge();

  void Sync();
  void StopAll();
  // The QTimer that drives `timer` (tests look at its state).
  const QTimer* Find(const ui::Timer& timer) const;

 private:
  struct Entry {
    ui::Timer* model;
    std::unique_ptr<QTimer> timer;
    std::uint64_t epoch = 0;  // 0: never synced
  };
  std::vector<Entry> entries_;
};

}  // namespace kelvaro::qt
