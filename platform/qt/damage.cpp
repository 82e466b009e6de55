#include "platform/qt/damage.h"

namespace kelvaro::qt {

namespace {
QRect ToQt(const host::PxRect& r) { return QRect(r.x, r.y, r.w, r.h); }
}  // namespace

QRect Bounds(const ui::Element& e) { return ToQt(host::Bounds(e)); }

QRegion Region(const host::Damage::Area& area) {
  QRegion changed;
  for (const host::PxRect& r : area.rects) changed += ToQt(r);
  return changed;
}

QRegion Damage::Take(const ui::Window& window) { return Region(rule_.Take(window)); }

}  // namespace kelvaro::qt
