#pragma once
// The damage rule of platform/damage.h as a Qt region.
#include <QRegion>

#include "platform/damage.h"
#include "ui/window.h"

namespace kelvaro::qt {

class Damage {
 public:
  // The region changed since the previous call (everything on the first).
  QRegion Take(const ui::Window& window);

 private:
  platform::Damage rule_;
};

// The rectangles of a damaged area as a Qt region.
QRegion Region(const platform::Damage::Area& area);

// The pixels an element may paint on.
QRect Bounds(const ui::Element& e);

}  // namespace kelvaro::qt
