#include "ui/timer.h"

namespace kelvaro::ui {

Timer::Timer(Window& window, std::string name, int interval, bool enabled)
    : Interval(this, interval), Enabled(this, enabled), window_(window), name_(std::move(name)) {}

// Prop reports only real changes, so re-enabling a running timer lands here
// never, and every call is a restart or a stop.
void Timer::PropertyChanged(const void*) { ++epoch_; }

}  // namespace kelvaro::ui
