#pragma once
// What has to be painted again since the last look: the old and the new
// bounds of every element whose looks changed, or the whole client when the
// window's own picture or size did. A falling letter then costs two small
// rectangles a tick instead of the whole window. Every host uses this rule,
// so a partial repaint looks the same whatever draws it; twips become pixels
// here and in the hosts' painters the same way.
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/window.h"

namespace kelvaro::platform {

// A rectangle of client pixels: left, top, width, height.
struct PxRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Intersects(const PxRect& o) const;
  PxRect Intersected(const PxRect& o) const;
  bool operator==(const PxRect&) const = default;
};

int Px(int twips);
// The element's box: Left, Top, Width, Height in pixels.
PxRect PxBox(const ui::Element& e);
// The pixels an element may paint on (a rule line: its ends and a one-pixel pen around them).
PxRect Bounds(const ui::Element& e);

class Damage {
 public:
  struct Area {
    bool everything = false;
    PxRect client;
    std::vector<PxRect> rects;  // clipped to the client; may overlap; empty when nothing changed
  };
  // What changed since the previous call (everything on the first).
  Area Take(const ui::Window& window);

 private:
  struct Look {
    PxRect bounds;
    bool visible = false;
    bool enabled = false;
    bool focused = false;
    bool pressed = false;
    std::string caption;
    ui::Rgb colour = 0;
    const void* picture = nullptr;
    bool operator==(const Look&) const = default;
  };
  static Look LookOf(const ui::Window& window, const ui::Element& e);

  std::unordered_map<const ui::Element*, Look> looks_;
  const void* background_ = nullptr;
  PxRect client_;
  bool first_ = true;
};

}  // namespace kelvaro::platform
