#pragma once
// The desktop's "bell" sound through libcanberra.
struct ca_context;

namespace kelvaro::qt {

class Bell {
 public:
  Bell() = default;
  ~Bell();
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;

  // False when no sound could be played (no sound server, no theme): the
  // caller then falls back to the display's own bell.
  bool Ring();

 private:
  ca_context* context_ = nullptr;
  bool unavailable_ = false;
};

}  // namespace kelvaro::qt
