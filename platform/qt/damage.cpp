#include "platform/qt/damage.h"

#include "platform/qt/painter.h"

namespace kelvaro::qt {

QRect Bounds(const ui::Element& e) {
  if (e.kind() != ui::Kind::Line) return PxRect(e);
  // A one-pixel pen around the line's two ends.
  return QRect(QPoint(Px(e.X1), Px(e.Y1)), QPoint(Px(e.X2), Px(e.Y2))).normalized().adjusted(-1, -1, 1, 1);
}

Damage::Look Damage::LookOf(const ui::Window& window, const ui::Element& e) {
  return {Bounds(e), e.Visible, e.Enabled, window.Focused() == &e, e.Caption, e.ForeColor,
          e.Picture.get().get()};
}

QRegion Damage::Take(const ui::Window& window) {
  const QSize client(Px(window.ClientWidth()), Px(window.ClientHeight()));
  const void* background = window.Picture.get().get();
  const bool everything = first_ || client != client_ || background != background_;
  first_ = false;
  client_ = client;
  background_ = background;

  QRegion changed;
  for (const ui::Element* e : window.PaintOrder()) {
    const Look now = LookOf(window, *e);
    Look& before = looks_[e];
    if (everything || now == before) {
      before = now;
      continue;
    }
    if (before.visible) changed += before.bounds;
    if (now.visible) changed += now.bounds;
    before = now;
  }
  const QRect all(QPoint(0, 0), client);
  return everything ? QRegion(all) : changed.intersected(all);
}

}  // namespace kelvaro::qt
