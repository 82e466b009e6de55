#pragma once
// Paints the window model as the player sees it: the background picture, then
// every visible element from the bottom of the stack up. Twips become pixels
// here and nowhere else.
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include "platform/qt/pictures.h"
#include "ui/window.h"

namespace kelvaro::qt {

int Px(int twips);
QRect PxRect(const ui::Element& e);

// `widget` lends its style and palette to the buttons. Elements outside `area`
// (client pixels; empty: everything) are not drawn at all.
void PaintWindow(QPainter& p, const ui::Window& window, PictureCache& pictures, const QWidget& widget,
                 const QRegion& area = {});

}  // namespace kelvaro::qt
