#pragma once
// The window's dots per inch, and what they make of the design's twips and
// 96-DPI pixels. The layout and the game's coordinates stay as designed; only
// the device pixels they land on grow with the display's scaling. At 96 DPI
// every conversion is the plain one of platform/damage.h.
#include "platform/damage.h"

namespace kelvaro::platform {

struct Scale {
  int dpi = 96;

  double factor() const { return dpi / 96.0; }
  // The doubled pictures (name@2x.jpg) serve every display above 96 DPI.
  bool doubled() const { return dpi > 96; }
  // Twips to device pixels.
  int Px(int twips) const;
  // Design pixels (96 DPI) to device pixels; never below one for a length of one or more.
  int Of(int designPx) const;
  // Device pixels back to twips, as a click's position.
  int Twips(int devicePx) const;
  PxRect Box(const ui::Element& e) const;
  // What an element may paint on, as platform::Bounds at this scale.
  PxRect Bounds(const ui::Element& e) const;
  // The device pixels a rectangle of design pixels reaches, with a margin for
  // the different rounding of a scaled element's edges.
  PxRect Cover(const PxRect& design) const;
  // The width of a rule line's pen.
  int Pen() const;
};

}  // namespace kelvaro::platform
