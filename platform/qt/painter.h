#pragma once
// The shared painter (platform/painter.h) drawn with QPainter. Twips become
// pixels at 96 DPI; Qt itself scales to the screen's device pixels.
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include "platform/qt/pictures.h"
#include "platform/qt/pixels.h"
#include "platform/qt/text_cache.h"
#include "ui/window.h"

namespace kelvaro::qt {

// `widget` lends its style and palette to the buttons. Elements outside `area`
// (client pixels; empty: everything) are not drawn at all. Without `texts`
// every text is drawn afresh.
void PaintWindow(QPainter& p, const ui::Window& window, PictureCache& pictures, const QWidget& widget,
                 const QRegion& area = {}, TextCache* texts = nullptr);

}  // namespace kelvaro::qt
