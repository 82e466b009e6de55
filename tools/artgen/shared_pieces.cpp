// Pictures both editions share: the round banners, the about banner and the icon.
#include "artgen.h"
#include "canvas.h"
#include "motifs.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace artgen {

// level must be 1 to 4, since it indexes names unchecked. The goal follows from it: 30, 40, 50 and
// 60 characters.
QImage bannerStage(int level) {
  static const char16_t* names[] = {u"第一关", u"第二关", u"第三关", u"最终关"};
  const QString name = QString::fromUtf16(names[level - 1]);
  const QString goal = QStringLiteral("目标 %1 字").arg(20 + 10 * level);

  QImage img = blankImage(196, 42, QColor(120, 20, 20));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor gold(236, 196, 110);
  QLinearGradient lacquer(0, 0, 0, 42);
  lacquer.setColorAt(0.0, QColor(204, 56, 44));
  lacquer.setColorAt(0.5, QColor(176, 36, 32));
  lacquer.setColorAt(1.0, QColor(128, 22, 24));
  p.fillRect(QRectF(0, 0, 196, 42), lacquer);
  p.setPen(QPen(gold, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2.5, 2.5, 191, 37));
  p.setPen(QPen(withAlpha(gold, 150), 0.7));
  p.drawRect(QRectF(5, 5, 186, 32));
  // the level name on a gold tablet, the goal on the lacquer
  p.setPen(Qt::NoPen);
  QLinearGradient tablet(0, 7, 0, 35);
  tablet.setColorAt(0.0, QColor(252, 226, 150));
  tablet.setColorAt(1.0, QColor(222, 170, 80));
  p.setBrush(tablet);
  p.drawRoundedRect(QRectF(9, 8, 70, 26), 4, 4);
  const QFont big = heiFont(19);
  // 44 is the middle of the tablet, which spans 9 to 79. The goal below is centred on 137, about
  // halfway between the tablet and the right edge at 196.
  drawText(p, name, big, QPointF(44 - textWidth(name, big) / 2, 28), QColor(120, 24, 20));
  const QFont goalFont = heiFont(17);
  const double gw = textWidth(goal, goalFont);
  drawText(p, goal, goalFont, QPointF(137 - gw / 2, 27.5), QColor(255, 244, 220), QPen(QColor(90, 10, 10), 1.6));
  p.end();
  return img;
}

// Painted from back to front: night wash, stars, frame, then lettering. The positions are tuned to
// the fixed size of 155 x 60, so a new size means moving each of them.
QImage aboutPlate() {
  QImage img = blankImage(155, 60);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  verticalWash(p, QRectF(0, 0, 155, 60),
               {{0.0, QColor(40, 46, 84)}, {0.7, QColor(26, 30, 58)}, {1.0, QColor(18, 20, 40)}});
  stars(p, QRectF(0, 0, 155, 60), 26, 301, QColor(255, 246, 220, 200));
  const QColor gold(240, 204, 120);
  p.setPen(QPen(gold, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, 152, 57));
  const QFont title = latinFont(25, true, true);
  const QString name = QStringLiteral("Kelvaro");
  const double w = textWidth(name, title);
  // Sits 4 left of the true centre, which leaves more room for the falling letter at the right.
  drawText(p, name, title, QPointF((155 - w) / 2 - 4, 32), gold, QPen(QColor(90, 60, 20), 1.2));
  // the falling letter that the game is about
  p.setPen(QPen(QColor(255, 120, 100, 120), 1));
  // Both streaks end above the letter, whose baseline is at 27, so they read as its trail.
  p.drawLine(QPointF(139, 8), QPointF(139, 16));
  p.drawLine(QPointF(143, 5), QPointF(143, 14));
  drawText(p, QStringLiteral("a"), latinFont(13, true), QPointF(136, 27), QColor(235, 60, 50));
  p.setPen(QPen(withAlpha(gold, 160), 0.8));
  p.drawLine(QPointF(22, 38), QPointF(133, 38));
  const QFont sub = heiFont(11);
  const QString tag = QStringLiteral("指尖追落字");
  drawText(p, tag, sub, QPointF((155 - textWidth(tag, sub)) / 2, 52), QColor(236, 228, 210));
  p.end();
  return img;
}

// One family for both editions: a keycap with a letter falling onto it. kesu is a
// red "a" on a slate cap; the standard edition a blue "k" on a green cap.
QImage icon(int size, bool standardEdition) {
  // The edition changes only these colours and the letter, while the geometry below is common to
  // both.
  const QColor base = standardEdition ? QColor(22, 92, 70) : QColor(44, 52, 78);
  const QColor topLight = standardEdition ? QColor(246, 250, 236) : QColor(250, 246, 234);
  const QColor topShade = standardEdition ? QColor(196, 224, 204) : QColor(206, 212, 226);
  const QColor ink = standardEdition ? QColor(28, 84, 200) : QColor(222, 30, 30);
  const QColor streak = standardEdition ? QColor(40, 100, 220) : QColor(230, 40, 40);
  const QColor outline = standardEdition ? QColor(10, 36, 110) : QColor(120, 10, 10);
  // The image is made directly at the requested size, so size counts real pixels. A new QImage
  // holds undefined memory, so it must be cleared before painting, and the clear corners stay
  // transparent in the png.
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Everything after this is laid out on a 256 x 256 grid. At size 32 the factor is 0.125, so the
  // letter's outline of 8 comes out 1 pixel wide.
  p.scale(size / 256.0, size / 256.0);
  p.setPen(Qt::NoPen);
  // keycap: dark base, lighter dished top
  p.setBrush(base);
  p.drawRoundedRect(QRectF(16, 112, 224, 136), 30, 30);
  QLinearGradient top(0, 118, 0, 214);
  top.setColorAt(0.0, topLight);
  top.setColorAt(1.0, topShade);
  p.setBrush(top);
  p.drawRoundedRect(QRectF(36, 118, 184, 98), 22, 22);
  // motion streaks above the falling letter
  for (int i = 0; i < 3; ++i) {
    // The gradient uses fixed heights from 0 to 70, not those of each bar. All three bars end at
    // 70 (4 + 66, or 18 + 52 for the middle one), so they are strongest at the same level and the
    // shorter one starts less faint.
    QLinearGradient g(0, 0, 0, 70);
    QColor clear = streak, strong = streak;
    clear.setAlpha(0);
    strong.setAlpha(200);
    g.setColorAt(0.0, clear);
    g.setColorAt(1.0, strong);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(92 + 32 * i, 4 + 14 * (i % 2), 14, 66 - 14 * (i % 2)), 7, 7);
  }
  const QFont f = latinFont(150, true);
  const QString letter = standardEdition ? QStringLiteral("k") : QStringLiteral("a");
  const double w = textWidth(letter, f);
  // Drawn last, over the keycap: the baseline of 190 lies within its light top, which spans 118 to
  // 216.
  drawText(p, letter, f, QPointF(128 - w / 2 - 4, 190), ink, QPen(outline, 8));
  p.end();
  return img;
}

}  // namespace artgen
