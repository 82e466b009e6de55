// Where the name box goes on a desk of one or more monitors.
#include <gtest/gtest.h>

#include "platform/win32/box_place.h"

namespace kelvaro::win32 {
namespace {

using platform::PxRect;

// Runs PlaceBox over a table of window, work area and box size, and compares the whole rectangle
// it returns. The expected places centre the box over its owner, then shift it into the work area
// without changing its size.
struct PlaceCase {
  const char* what;
  PxRect owner, work;  // the game window; the work area of its monitor
  int width, height;
  PxRect placed;
};

// First row: x is 100 + (480 - 360) / 2 = 160 and y is 100 + (340 - 200) / 2 = 170. In the fourth,
// y would be 1040, but 1040 + 400 passes the bottom at 1400, so it becomes 1000.
const PlaceCase kPlaces[] = {
    {"over the middle of the game window", {100, 100, 480, 340}, {0, 0, 1920, 1040}, 360, 200, {160, 170, 360, 200}},
    {"on a second screen right of the primary",
     {2400, 300, 960, 680},
     {1920, 0, 2560, 1400},
     720,
     400,
     {2520, 440, 720, 400}},
    {"on a second screen left of the primary, at negative coordinates",
     {-1800, 200, 480, 340},
     {-1920, 0, 1920, 1040},
     360,
     200,
     {-1740, 270, 360, 200}},
    {"kept inside its monitor when the window hangs over the edge",
     {2300, 900, 960, 680},
     {1920, 0, 2560, 1400},
     720,
     400,
     {2420, 1000, 720, 400}},
    {"and never pushed onto the primary from the left",
     {-2100, -50, 480, 340},
     {-1920, 0, 1920, 1040},
     360,
     200,
     {-1920, 20, 360, 200}},
    {"larger than the work area: its top left corner in it",
     {0, 0, 480, 340},
     {0, 0, 300, 150},
     360,
     200,
     {0, 0, 360, 200}},
};

TEST(Win32BoxPlace, the_box_goes_over_its_window_inside_that_window_s_monitor) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.what);
    // When the box is larger than the work area, the left and top edges win: fitting the right
    // edge would give x = 300 - 360 = -60, yet 0 is expected.
    const PxRect placed = PlaceBox(c.owner, c.work, c.width, c.height);
    EXPECT_EQ(c.placed.x, placed.x);
    EXPECT_EQ(c.placed.y, placed.y);
    EXPECT_EQ(c.placed.w, placed.w);
    EXPECT_EQ(c.placed.h, placed.h);
  }
}

}  // namespace
}  // namespace kelvaro::win32
