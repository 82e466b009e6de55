#pragma once
// An interval timer of the window. Hosts drive it; the game only switches it
// and changes its interval. Enabling a running timer does not restart it;
// switching it off and on again, or changing its interval, does. Each restart
// bumps `epoch`, which is how hosts notice that they must reschedule.
#include <cstdint>
#include <string>

#include "ui/prop.h"

namespace kelvaro::ui {

class Window;

class Timer final : public PropOwner {
 public:
  Timer(Window& window, std::string name, int interval, bool enabled);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& Name() const { return name_; }
  Prop<int> Interval;  // milliseconds
  Prop<bool> Enabled;

  std::uint64_t epoch() const { return epoch_; }
  bool busy() const { return busy_; }

  void PropertyChanged(const void* prop) override;

 private:
  friend class Form;
  Window& window_;
  const std::string name_;
  std::uint64_t epoch_ = 1;
  bool busy_ = false;  // its tick handler is running (perhaps inside a modal box)
};

}  // namespace kelvaro::ui
