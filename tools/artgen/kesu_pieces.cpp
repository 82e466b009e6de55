// Small pictures of edition 1.33: the verse strips of the ending and the Begin faces.
#include "artgen.h"
#include "canvas.h"
#include "kesu_palette.h"
#include "motifs.h"
#include "rng.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>

namespace artgen::kesu {

namespace {

// The verse that greets a typist who reached the ending, in whichever round that was:
// sixty hits in one round is all that every way there has in common.
const QStringList& verse() {
  static const QStringList lines{QStringLiteral("夜行落字间"), QStringLiteral("十指快如风"),
                                 QStringLiteral("字落皆命中"), QStringLiteral("一轮破六十"),
                                 QStringLiteral("灯火为君明"), QStringLiteral("晨光贺新程"),
                                 QStringLiteral("神速冠群英")};
  return lines;
}

}  // namespace

QImage verse(int line, int w, int h) {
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

namespace {

// The button is 57 x 25 with a 2 px bevel and shows its face centred, so only a 53 x 21
// window in the middle of the picture is ever seen. The caption ("Begin", bold 16 px
// monospace, black) fills that window but for a rim of about 2 px at the sides, 4 px at
// the top and 1 px at the bottom: ornament keeps to that rim and the middle stays quiet.
QRectF shownWindow(const QImage& face) {
  const QSize size = face.deviceIndependentSize().toSize();
  return QRectF(size.width() / 2 - 26, size.height() / 2 - 10, 53, 21);
}

}  // namespace

QImage begin() {
  // look A: moonlight on ink-wash paper
  QImage img = blankImage(66, 51);
  const QRectF w = shownWindow(img);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  verticalWash(p, QRectF(0, 0, 66, 51),
               {{0.0, QColor(244, 242, 236)}, {0.45, QColor(240, 240, 242)}, {1.0, QColor(206, 212, 230)}});
  p.setPen(Qt::NoPen);
  // moon glow from the upper right and a pale far ridge along the foot
  glow(p, w.topRight() + QPointF(-3, 3), 18, QColor(255, 252, 236, 170));
  p.setBrush(QColor(186, 196, 224, 170));
  p.drawPath(ridgePath(66, w.bottom() - 3.5, 2.0, 7, 211, 51));
  p.setBrush(QColor(160, 170, 204, 170));
  p.drawPath(ridgePath(66, w.bottom() - 0.8, 1.2, 4, 212, 51, 1.5));
  // an ink frame just inside the window, doubled on the long sides
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(62, 70, 100), 1.0));
  p.drawRoundedRect(w.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
  p.setPen(QPen(QColor(120, 130, 168, 170), 0.8));
  p.drawLine(QPointF(w.left() + 4, w.top() + 2.2), QPointF(w.right() - 4, w.top() + 2.2));
  // the moon and a vermilion seal dot in the free top corners
  p.setPen(Qt::NoPen);
  glow(p, QPointF(w.right() - 4.2, w.top() + 3.4), 5, QColor(255, 240, 190, 200));
  p.setBrush(QColor(246, 226, 160));
  p.drawEllipse(QPointF(w.right() - 4.2, w.top() + 3.4), 1.8, 1.8);
  p.setBrush(QColor(196, 52, 40, 220));
  p.drawRect(QRectF(w.left() + 2.5, w.top() + 1.5, 2, 2));
  // outside the window the face simply goes on: a wider frame nobody sees
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(120, 150, 160), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, 65, 50), 4, 4);
  p.end();
  return img;
}

QImage focusButton() {
  // look B: dawn on warm paper, vermilion and gold
  QImage img = blankImage(67, 28);
  const QRectF w = shownWindow(img);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  verticalWash(p, QRectF(0, 0, 67, 28),
               {{0.0, QColor(252, 246, 232)}, {0.55, QColor(250, 236, 216)}, {1.0, QColor(242, 206, 184)}});
  p.setPen(Qt::NoPen);
  // the sun just rising at the lower right, under a band of rosy mist
  glow(p, QPointF(w.right() - 5, w.bottom()), 14, QColor(255, 190, 150, 150));
  p.setBrush(QColor(236, 112, 84));
  p.drawEllipse(QPointF(w.right() - 5, w.bottom() + 0.8), 2.6, 2.6);
  p.setBrush(QColor(212, 176, 170, 140));
  p.drawPath(ridgePath(67, w.bottom() - 0.4, 1.2, 5, 213, 28, -1.0));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(196, 62, 48), 1.0));
  p.drawRect(w.adjusted(0.5, 0.5, -0.5, -0.5));
  p.setPen(QPen(QColor(214, 168, 84, 200), 0.8));
  p.drawLine(QPointF(w.left() + 3, w.top() + 2.2), QPointF(w.right() - 3, w.top() + 2.2));
  // tiny cloud-scroll curls in the two upper corners
  p.setPen(QPen(QColor(196, 62, 48, 200), 0.8));
  p.drawArc(QRectF(w.left() + 1.2, w.top() + 1.2, 3.2, 3.2), 90 * 16, 270 * 16);
  p.drawArc(QRectF(w.right() - 4.4, w.top() + 1.2, 3.2, 3.2), 180 * 16, -270 * 16);
  p.setPen(QPen(QColor(196, 62, 48), 1));
  p.drawRect(QRectF(1.5, 1.5, 64, 25));
  p.end();
  return img;
}

}  // namespace artgen::kesu
