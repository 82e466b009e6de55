// Small pictures of edition 1.33: the verse strips of the ending and the Begin faces.
#include "artgen.h"
#include "canvas.h"
#include "kesu_palette.h"
#include "rng.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>

namespace artgen::kesu {

namespace {

// The verse that greets a typist who has cleared the final level.
const QStringList &verse()
{
    static const QStringList lines{
        QStringLiteral("夜行千万字"), QStringLiteral("十指快如风"), QStringLiteral("字落皆命中"),
        QStringLiteral("四关尽闯过"), QStringLiteral("灯火为君明"), QStringLiteral("晨光贺新程"),
        QStringLiteral("神速冠群英")};
    return lines;
}

} // namespace

QImage verseStrip(int line, int w, int h)
{
    QImage img = blankImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    verticalWash(p, QRectF(0, 0, w, h),
                 {{0.0, QColor(250, 244, 228)}, {0.5, QColor(246, 236, 214)}, {1.0, QColor(236, 220, 192)}});
    // gold-flecked slip of paper with a vermilion edge, like a couplet
    Rng rng(200 + line);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < w * h / 60; ++i) {
        p.setBrush(QColor(214, 170, 90, int(rng.range(60, 140))));
        p.drawEllipse(QPointF(rng.range(0, w), rng.range(0, h)), 0.6, 0.6);
    }
    p.setBrush(kSeal);
    p.drawRect(QRectF(0, 0, w, 2));
    p.drawRect(QRectF(0, h - 2, w, 2));
    p.setBrush(QColor(212, 168, 84));
    p.drawRect(QRectF(0, 3, w, 0.8));
    p.drawRect(QRectF(0, h - 3.8, w, 0.8));
    const QString text = verse().at(line);
    const double px = std::min(h * 0.64, (w - 24.0) / text.size());
    const QFont f = songFont(px);
    const double tw = textWidth(text, f);
    const double baseline = h / 2.0 + px * 0.38;
    drawText(p, text, f, QPointF((w - tw) / 2, baseline), kInk, QPen(kInk, 0.45));
    p.end();
    return img;
}

QImage beginFaceTall()
{
    QImage img = blankImage(66, 51);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(33, 25), 40);
    g.setColorAt(0.0, QColor(248, 244, 232));
    g.setColorAt(0.55, QColor(238, 236, 220));
    g.setColorAt(1.0, QColor(150, 186, 168));
    p.fillRect(img.rect(), g);
    // a strip of far hills along the lower edge, clear of the caption in the middle
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 146, 134, 200));
    p.drawPath(ridgePath(66, 47, 3, 10, 210, 52));
    p.setBrush(QColor(196, 52, 40, 210));
    p.drawEllipse(QPointF(58, 7), 2.6, 2.6);
    p.setPen(QPen(QColor(120, 150, 136), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, 65, 50), 4, 4);
    p.end();
    return img;
}

QImage beginFaceFlat()
{
    QImage img = blankImage(67, 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    verticalWash(p, QRectF(0, 0, 67, 28),
                 {{0.0, QColor(255, 248, 228)}, {0.5, QColor(250, 234, 196)}, {1.0, QColor(232, 204, 150)}});
    p.setPen(QPen(kSeal, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 64, 25));
    // cloud scrolls in the corners only
    p.setPen(QPen(QColor(196, 120, 60, 200), 0.9));
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 6 : 61;
        const double dir = side == 0 ? 1 : -1;
        p.drawArc(QRectF(x - 3, 9, 6, 6), side == 0 ? 90 * 16 : -90 * 16, 270 * 16);
        p.drawLine(QPointF(x, 18), QPointF(x + dir * 3, 21));
    }
    p.end();
    return img;
}

} // namespace artgen::kesu
