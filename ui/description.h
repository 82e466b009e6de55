#pragma once
// A window as designed: the elements in stacking order from the top down, the
// timers and the window's own properties. Plain data, one table per edition.
#include <string>
#include <vector>

#include "ui/element.h"
#include "ui/style.h"

namespace kelvaro::ui {

struct PictureDef {
  const char* asset = nullptr;  // nullptr: no picture
  int width = 0;
  int height = 0;
};

struct ElementDef {
  const char* name;
  Kind kind;
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  const char* caption = "";
  Rgb colour = 0x000000;
  Font font{};
  PictureDef picture{};
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // rule lines
  bool transparent = false;
};

struct TimerDef {
  const char* name;
  int interval;
  bool enabled;
};

struct WindowDef {
  const char* caption;
  int width, height;            // outer size, twips
  int frameWidth, frameHeight;  // designed frame: outer size less client area
  PictureDef picture;
  PictureDef icon;
  std::vector<ElementDef> elements;  // top of the stack first
  std::vector<TimerDef> timers;
};

}  // namespace kelvaro::ui
