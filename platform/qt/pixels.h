#pragma once
// The shared pixel rectangles in Qt's types. Twips become pixels in platform/
// (damage.h, scale.h) alone; these only change the type.
#include <QRect>
#include <QRegion>

#include "platform/damage.h"

namespace kelvaro::qt {

using platform::Px;

inline QRect ToQt(const platform::PxRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// The rectangles of a damaged area as one region.
inline QRegion ToQt(const platform::Damage::Area& area) {
  QRegion changed;
  for (const platform::PxRect& r : area.rects) changed += ToQt(r);
  return changed;
}

// platform::PxBox, the element's box, as a QRect.
inline QRect PxBox(const ui::Element& e) { return ToQt(platform::PxBox(e)); }

}  // namespace kelvaro::qt
