/*
 * Finds what to repaint by comparing each element in the window's paint order with a snapshot of
 * how it looked last time. Take refreshes the snapshots while it compares, so a change is reported
 * once: the caller has to paint an Area before asking for the next.
 */
#include "platform/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvaro::platform {

bool PxRect::Intersects(const PxRect& o) const { return !Intersected(o).Empty(); }

PxRect PxRect::Intersected(const PxRect& o) const {
  const int left = std::max(x, o.x), top = std::max(y, o.y);
  const int right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
  // Rectangles that only share an edge have right == left or bottom == top and count as disjoint.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// Half a pixel rounds away from zero, on both sides of the window's edge.
int Px(int twips) { return int(std::lround(twips / double(ui::kTwipsPerPixel))); }

PxRect PxBox(const ui::Element& e) { return {Px(e.Left), Px(e.Top), Px(e.Width), Px(e.Height)}; }

PxRect Bounds(const ui::Element& e) {
  if (e.kind() != ui::Kind::Line) return PxBox(e);
  const int x1 = Px(e.X1), y1 = Px(e.Y1), x2 = Px(e.X2), y2 = Px(e.Y2);
  // Ends at 10 and 20 give left 9 and width 13, pixels 9 to 21: one spare pixel on either side.
  return {std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::abs(x2 - x1) + 3, std::abs(y2 - y1) + 3};
}

Damage::Look Damage::LookOf(const ui::Window& window, const ui::Element& e) {
  return {Bounds(e),
          e.Visible,
          e.Enabled,
          window.Focused() == &e,
          window.ShowsPressed(e),
          e.Caption,
          e.ForeColor,
          e.Picture.get().get()};
}

Damage::Area Damage::Take(const ui::Window& window) {
  const PxRect client{0, 0, Px(window.ClientWidth()), Px(window.ClientHeight())};
  const void* background = window.Picture.get().get();
  Area area;
  area.client = client;
  area.everything = first_ || !(client == client_) || background != background_;
  first_ = false;
  client_ = client;
  background_ = background;

  for (const ui::Element* e : window.PaintOrder()) {
    const Look now = LookOf(window, *e);
    Look& before = looks_[e];
    // A full repaint still stores every look, or the next call would compare with stale ones.
    if (area.everything || now == before) {
      before = now;
      continue;
    }
    for (const Look* look : {static_cast<const Look*>(&before), &now}) {
      if (!look->visible) continue;
      const PxRect r = look->bounds.Intersected(client);
      if (!r.Empty()) area.rects.push_back(r);
    }
    before = now;
  }
  if (area.everything) area.rects = {client};
  return area;
}

}  // namespace kelvaro::platform
