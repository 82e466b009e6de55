/*
 * Converts the shared damage rule's rectangles to Qt types; the rule itself finds the changes.
 */
#include "platform/qt/damage.h"

namespace kelvaro::qt {

namespace {
QRect ToQt(const platform::PxRect& r) { return QRect(r.x, r.y, r.w, r.h); }
}  // namespace

QRect Bounds(const ui::Element& e) { return ToQt(platform::Bounds(e)); }

QRegion Region(const platform::Damage::Area& area) {
  QRegion changed;
  // A union: overlaps merge, and no rectangles leave the region empty.
  for (const platform::PxRect& r : area.rects) changed += ToQt(r);
  return changed;
}

QRegion Damage::Take(const ui::Window& window) { return Region(rule_.Take(window)); }

}  // namespace kelvaro::qt
