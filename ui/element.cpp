#include "ui/element.h"

#include "ui/description.h"
#include "ui/window.h"

namespace kelvaro::ui {

Element::Element(Window& window, const ElementSpec& spec, PictureRef picture)
    : Left(this, spec.left), Top(this, spec.top), Width(this, spec.width), Height(this, spec.height),
      Visible(this, spec.visible), Enabled(this, true), Caption(this, spec.caption),
      ForeColor(this, spec.colour), Picture(this, std::move(picture)), X1(this, spec.x1),
      Y1(this, spec.y1), X2(this, spec.x2), Y2(this, spec.y2), font(spec.font),
      transparent(spec.transparent), window_(window), name_(spec.name), kind_(spec.kind) {}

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

bool Element::Contains(int x, int y) const {
  return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
}

void Element::SetFocus() {
  if (kind_ == Kind::Button && Visible && Enabled) window_.FocusMoved(this);
}

void Element::PropertyChanged(const void* prop) {
  window_.Touch();
  if ((prop == &Visible && !Visible) || (prop == &Enabled && !Enabled)) window_.FocusLeaving(*this);
}

}  // namespace kelvaro::ui
