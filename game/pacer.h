#pragma once
// The slides and scrolls run to the end inside one handler. A Pacer spreads a
// loop of known length over a chosen time, repainting now and then, so that
// the player sees the movement; the loop's own steps stay exactly as they are.
#include <algorithm>

#include "platform/platform.h"

namespace kelvaro::game {

class Pacer {
 public:
  static constexpr int kFrameMs = 16;

  Pacer(Platform& host, int steps, int durationMs)
      : host_(host), stride_(std::max(1, steps / std::max(1, durationMs / kFrameMs))) {}
  ~Pacer() { host_.RepaintNow(); }

  void Step() {
    if (++count_ % stride_ != 0) return;
    host_.RepaintNow();
    host_.Pause(kFrameMs);
  }

 private:
  Platform& host_;
  int stride_;
  int count_ = 0;
};

}  // namespace kelvaro::game
