#pragma once
// The sound of a wrong key: a short tone of our own, played through the desktop's
// sound server (PulseAudio, or PipeWire's PulseAudio service) on a thread of its own.
#include <memory>

namespace kelvaro::qt {

class Bell {
 public:
  Bell();
  ~Bell();
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;

  // Queues one beep and returns at once. False once it is known that no sound can be
  // played (no sound server): the caller then falls back to the display's own bell.
  bool Ring();

 private:
  class Player;
  std::unique_ptr<Player> player_;
};

}  // namespace kelvaro::qt
