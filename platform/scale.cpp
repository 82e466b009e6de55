/*
 * Converts twips and design pixels to device pixels and back for one dpi. At 96 dpi the
 * conversions and boxes follow the unscaled rules; otherwise Box and Bounds round through Px,
 * while Cover rounds outwards.
 */
#include "platform/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvaro::platform {

int Scale::Px(int twips) const {
  if (dpi == 96) return platform::Px(twips);
  return int(std::lround(twips * double(dpi) / (96.0 * ui::kTwipsPerPixel)));
}

int Scale::Of(int designPx) const {
  if (dpi == 96) return designPx;
  const int px = int(std::lround(designPx * factor()));
  // A thin but visible measure must not vanish: 1 at a factor of 0.4 rounds to 0 and is raised to
  // 1.
  return designPx > 0 ? std::max(px, 1) : px;
}

int Scale::Twips(int devicePx) const {
  if (dpi == 96) return devicePx * ui::kTwipsPerPixel;
  return int(std::lround(devicePx * 96.0 * ui::kTwipsPerPixel / dpi));
}

PxRect Scale::Box(const ui::Element& e) const {
  if (dpi == 96) return platform::PxBox(e);
  // Both edges from twips, so that elements that touch by design still touch.
  const int x = Px(e.Left), y = Px(e.Top);
  // At a factor of 1.5, design pixels 1 to 2 become 2 to 3, so the width is 1; rounding the width
  // by itself would give 2 and overlap the neighbour.
  return {x, y, Px(e.Left + e.Width) - x, Px(e.Top + e.Height) - y};
}

PxRect Scale::Bounds(const ui::Element& e) const {
  if (dpi == 96) return platform::Bounds(e);
  if (e.kind() != ui::Kind::Line) return Box(e);
  const int x1 = Px(e.X1), y1 = Px(e.Y1), x2 = Px(e.X2), y2 = Px(e.Y2), pen = Pen();
  // A line from 10 to 30 with a pen of 2 covers 8 to 32, a width of 25.
  return {std::min(x1, x2) - pen, std::min(y1, y2) - pen, std::abs(x2 - x1) + 2 * pen + 1,
          std::abs(y2 - y1) + 2 * pen + 1};
}

PxRect Scale::Cover(const PxRect& design) const {
  if (dpi == 96 || design.Empty()) return design;
  // At a factor of 1.25, x 10 with width 20 spans 12.5 to 37.5; rounded outwards with a margin of
  // 2 it becomes 10 to 40.
  const int margin = int(std::ceil(factor()));
  const int left = int(std::floor(design.x * factor())) - margin;
  const int top = int(std::floor(design.y * factor())) - margin;
  const int right = int(std::ceil((design.x + design.w) * factor())) + margin;
  const int bottom = int(std::ceil((design.y + design.h) * factor())) + margin;
  return {left, top, right - left, bottom - top};
}

int Scale::Pen() const { return std::max(1, int(std::lround(factor()))); }

}  // namespace kelvaro::platform
