/*
 * Centres a box on its owner, then clamps each axis on its own to the work area.
 */
#include "platform/win32/box_place.h"

#include <algorithm>

namespace kelvaro::win32 {

platform::PxRect PlaceBox(const platform::PxRect& owner, const platform::PxRect& work, int width, int height) {
  const int x = owner.x + owner.w / 2 - width / 2, y = owner.y + owner.h / 2 - height / 2;
  // The inner max keeps clamp's upper bound from dropping below its lower one.
  return {std::clamp(x, work.x, std::max(work.x, work.x + work.w - width)),
          std::clamp(y, work.y, std::max(work.y, work.y + work.h - height)), width, height};
}

}  // namespace kelvaro::win32
