/*
 * Drives the form's timers with Qt timers, each of which passes its model timer to tick when it
 * fires. Sync carries changes in the slots over to the QTimers. The form must outlive the bridge,
 * which keeps pointers to its timers.
 */
#include "platform/qt/timers.h"

namespace kelvaro::qt {

TimerBridge::TimerBridge(const ui::Form& form, std::function<void(ui::Timer&)> tick) {
  for (const platform::TimerSlot& slot : platform::TimerSlots(form)) {
    auto qtimer = std::make_unique<QTimer>();
    qtimer->setTimerType(Qt::PreciseTimer);
    ui::Timer* model = slot.timer;
    QObject::connect(qtimer.get(), &QTimer::timeout, [model, tick] { tick(*model); });
    entries_.push_back({slot, std::move(qtimer)});
  }
}

TimerBridge::~TimerBridge() = default;

void TimerBridge::Sync() {
  for (Entry& e : entries_) {
    // An unmoved timer is left alone, because start would begin its interval anew.
    if (!e.slot.Moved()) continue;
    e.timer->stop();
    if (e.slot.Runs()) e.timer->start(e.slot.timer->Interval);
  }
}

void TimerBridge::StopAll() {
  for (Entry& e : entries_) e.timer->stop();
}

const QTimer* TimerBridge::Find(const ui::Timer& timer) const {
  for (const Entry& e : entries_)
    if (e.slot.timer == &timer) return e.timer.get();
  return nullptr;
}

}  // namespace kelvaro::qt
