#pragma once
// Paints the window model as the player sees it: the background picture, then
// every visible element from the bottom of the stack up. Twips become pixels
// here and nowhere else.
#include <QPainter>
#include <QRect>
#include <QWidget>

#include "platform/qt/pictures.h"
#include "ui/window.h"

namespace kelvaro::qt {

int Px(int twips);
QRect PxRect(const ui::Element& e);

// `widget` lends its style and palette to the buttons.
void PaintWindow(QPainter& p, const ui::Window& window, PictureCache& pictures, const QWidget& widget);

}  // namespace kelvaro::qt
