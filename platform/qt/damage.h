#pragma once
// What has to be painted again since the last look: the old and the new
// bounds of every element whose looks changed, or the whole client when the
// window's own picture or size did. A falling letter then costs two small
// rectangles a tick instead of the whole window.
#include <QRegion>
#include <QSize>
#include <string>
#include <unordered_map>

#include "ui/window.h"

namespace kelvaro::qt {

class Damage {
 public:
  // The region changed since the previous call (everything on the first).
  QRegion Take(const ui::Window& window);

 private:
  struct Look {
    QRect bounds;
    bool visible = false;
    bool enabled = false;
    bool focused = false;
    std::string caption;
    ui::Rgb colour = 0;
    const void* picture = nullptr;
    bool operator==(const Look&) const = default;
  };
  static Look LookOf(const ui::Window& window, const ui::Element& e);

  std::unordered_map<const ui::Element*, Look> looks_;
  const void* background_ = nullptr;
  QSize client_;
  bool first_ = true;
};

// The pixels an element may paint on.
QRect Bounds(const ui::Element& e);

}  // namespace kelvaro::qt
