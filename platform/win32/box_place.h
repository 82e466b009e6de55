#pragma once
// Where a box goes: over the middle of the window that owns it, inside the work area of
// the monitor that window is on, which need not be the primary one (a second screen
// left of it has negative coordinates).
#include "platform/damage.h"

namespace kelvaro::win32 {

// `owner` and `work` in screen pixels, the box's outer size in pixels at the DPI of the
// owner's monitor. A box larger than the work area keeps its top left corner in it.
platform::PxRect PlaceBox(const platform::PxRect& owner, const platform::PxRect& work, int width, int height);

}  // namespace kelvaro::win32
