/*
 * Turns one row of a window table into a live element and reports its property changes to the
 * window. Each real change bumps the window's revision, and hiding or disabling the element also
 * asks the window to move the focus on.
 */
#include "ui/element.h"

#include "ui/description.h"
#include "ui/window.h"

namespace kelvaro::ui {

Element::Element(Window& window, const ElementDef& layout, PictureRef picture)
    : Left(this, layout.left), Top(this, layout.top), Width(this, layout.width), Height(this, layout.height),
      Visible(this, layout.visible), Enabled(this, true), Caption(this, layout.caption), ForeColor(this, layout.colour),
      Picture(this, std::move(picture)), X1(this, layout.x1), Y1(this, layout.y1), X2(this, layout.x2),
      Y2(this, layout.y2), font(layout.font), transparent(layout.transparent), window_(window), name_(layout.name),
      kind_(layout.kind) {}

bool Element::TakesClicks() const {
  if (!Visible) return false;
  switch (kind_) {
    case Kind::Label:
    case Kind::PictureBox:
      return true;
    case Kind::Image:
    case Kind::Button:
      return Enabled;
    case Kind::Line:
      return false;
  }
  return false;
}

bool Element::Contains(int x, int y) const { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }

void Element::SetFocus() {
  if (kind_ == Kind::Button && Visible && Enabled) window_.FocusMoved(this);
}

void Element::PropertyChanged(const void* prop) {
  window_.Touch();
  // The address in prop tells which property changed. The new value is already stored by now, so
  // only a switch to false gives up the focus.
  if ((prop == &Visible && !Visible) || (prop == &Enabled && !Enabled)) window_.FocusLeaving(*this);
}

}  // namespace kelvaro::ui
