#include "platform/qt/timers.h"

namespace kelvaro::qt {

TimerBridge::TimerBridge(const ui::Form& form, std::function<void(ui::Timer&)> tick) {
  for (const auto& t : form.timers()) {
    if (!form.HandlesTicksOf(*t)) continue;
    auto qtimer = std::make_unique<QTimer>();
    qtimer->setTimerType(Qt::PreciseTimer);
    ui::Timer* model = t.get();
    QObject::connect(qtimer.get(), &QTimer::timeout, [model, tick] { tick(*model); });
    entries_.push_back({model, std::move(qtimer)});
  }
}

TimerBridge::~TimerBridge() = default;

// A new epoch means the game switched the timer off, on, or changed its
// interval: its next tick is one full interval away (or never).
void TimerBridge::Sync() {
  for (Entry& e : entries_) {
    if (e.epoch == e.model->epoch()) continue;
    e.epoch = e.model->epoch();
    e.timer->stop();
    if (e.model->Enabled && e.model->Interval > 0) e.timer->start(e.model->Interval);
  }
}

void TimerBridge::StopAll() {
  for (Entry& e : entries_) e.timer->stop();
}

const QTimer* TimerBridge::Find(const ui::Timer& timer) const {
  for (const Entry& e : entries_)
    if (e.model == &timer) return e.timer.get();
  return nullptr;
}

}  // namespace kelvaro::qt
