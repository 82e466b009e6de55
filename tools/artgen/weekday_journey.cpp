// Round backgrounds, stage scenes and reward of the standard edition: a day out,
// from morning balloons to an evening lantern festival.
// Between stages the white Begin caption sits on these at x 408..465, y 248..275, so the
// stage scenes keep that spot dark and quiet.
#include "artgen.h"
#include "canvas.h"
#include "motifs.h"
#include "rng.h"
#include "weekday_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace artgen::weekday {
namespace {

// The tone of the calm strip that finish() lays along the top. roundBackground() opens its sky
// with the same colour, so the two meet without a step there.
const QColor kHeader(248, 250, 252);

// Last step of each picture here. The painter must still be active on img, because calmTop draws
// through it; it is ended before grain touches the pixels and can't be used after this call. Pass
// calm as false where the sky should keep its own colours up to the top edge.
QImage finish(QImage& img, QPainter& p, std::uint64_t seed, bool calm = true) {
  if (calm) calmTop(p, 480, 36, 60, kHeader, 225);
  p.end();
  grain(img, seed, 2);
  return img;
}

// The sag moves the control point, so the wire itself hangs only half as far: from (-4, 150) to
// (240, 170) with sag 24, the control is at y 184 and the wire's middle at 172.
void lanternString(QPainter& p, QPointF from, QPointF to, int count, double sag, const QColor& body) {
  QPainterPath wire(from);
  const QPointF mid = (from + to) / 2 + QPointF(0, sag);
  wire.quadTo(mid, to);
  p.setPen(QPen(QColor(40, 30, 50), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wire);
  p.setPen(Qt::NoPen);
  // Counting from 1 to count - 1 leaves both ends free, so 7 gives six lanterns and two strings
  // can share an end without doubling one there. A count of 1 or less hangs none.
  for (int i = 1; i < count; ++i) lantern(p, wire.pointAtPercent(double(i) / count) + QPointF(0, 6), 4.5, body);
}

// Both versions use the same seeds and take the same draws for the houses, so the town keeps its
// shape and only light and colour change. A draw from rng made in just one of the two cases would
// break that match.
void festivalTown(QPainter& p, bool lit) {
  const QColor sky0 = lit ? QColor(230, 200, 236) : QColor(214, 206, 236);
  const QColor sky1 = lit ? QColor(110, 60, 130) : QColor(70, 64, 130);
  const QColor sky2 = lit ? QColor(60, 34, 90) : QColor(34, 36, 84);
  verticalWash(p, QRectF(0, 0, 480, 320), {{0.0, sky0}, {0.4, sky1}, {1.0, sky2}});
  stars(p, QRectF(0, 100, 480, 120), lit ? 40 : 90, 601, QColor(255, 255, 240, lit ? 140 : 220));
  if (lit) {
    // The fireworks go on before the houses, so roofs cover any sparks that fall low.
    firework(p, QPointF(140, 120), 62, 602, QColor(255, 210, 90));
    firework(p, QPointF(330, 96), 72, 603, QColor(255, 110, 150));
    firework(p, QPointF(420, 170), 40, 604, QColor(130, 240, 210));
    glow(p, QPointF(240, 200), 260, QColor(255, 170, 110, 70));
  }
  const QColor roofs = lit ? QColor(70, 30, 60) : QColor(30, 26, 56);
  Rng rng(605);
  double x = -6;
  // A step is at least 40 - 4 = 36, so the loop ends; a negative gap lets neighbours overlap. The
  // walls run to y 264 and the water painted later covers everything from 262 down.
  while (x < 486) {  // roofs with up-turned eaves
    const double w = rng.range(40, 70);
    const double h = rng.range(30, 60);
    const double gy = 262;
    p.setBrush(roofs);
    p.drawRect(QRectF(x + 6, gy - h, w - 12, h + 2));
    QPainterPath roof;  // sweeping eaves with turned-up tips
    // The eave tips stand 8 outside the house and 4 above the wall top, and each curve dips before
    // it climbs to the ridge, which gives the upward flick.
    roof.moveTo(x - 8, gy - h - 4);
    roof.quadTo(x + 4, gy - h + 3, x + 14, gy - h - 12);
    roof.lineTo(x + w - 14, gy - h - 12);
    roof.quadTo(x + w - 4, gy - h + 3, x + w + 8, gy - h - 4);
    roof.lineTo(x + w - 2, gy - h + 3);
    roof.lineTo(x + 2, gy - h + 3);
    roof.closeSubpath();
    p.drawPath(roof);
    p.drawRect(QRectF(x + 12, gy - h - 15, w - 24, 3));
    for (int k = 0; k < 2; ++k) {
      // The pair is symmetric: the left window starts 12 from the left side and the right one ends
      // 12 from the right, for any width.
      const QPointF wc(x + 12 + k * (w - 30), gy - h * 0.55);
      // The 8 is the window's height. Near the caption this drops windows reaching below y 244,
      // which happens for houses lower than about 47. No random draw is skipped, so the rest of
      // the town stays put.
      if (wc.x() > 396 && wc.x() < 472 && wc.y() + 8 > 244) continue;  // no lit window next to the caption
      p.setBrush(lit ? QColor(255, 220, 140) : QColor(255, 196, 110));
      p.drawRect(QRectF(wc, QSizeF(6, 8)));
    }
    x += w + rng.range(-4, 6);
  }
  verticalWash(
      p, QRectF(0, 262, 480, 58),
      {{0.0, lit ? QColor(120, 60, 110) : QColor(60, 50, 110)}, {1.0, lit ? QColor(50, 24, 60) : QColor(24, 22, 60)}});
  const QColor body = lit ? QColor(255, 80, 50) : QColor(220, 60, 44);
  lanternString(p, QPointF(-4, 150), QPointF(240, 170), 7, 24, body);
  lanternString(p, QPointF(240, 170), QPointF(484, 146), 7, 24, body);
  // The gap from 388 to 476 spans the caption's 408..465. The loop below runs to 9, so its bound
  // must follow the length of this list.
  const double glints[] = {26, 80, 134, 188, 242, 296, 350, 388, 476};  // none under the caption
  for (int i = 0; i < 9; ++i) reflection(p, glints[i], 266, 314, 4, 606 + i, QColor(255, 170, 90, lit ? 170 : 120));
  const double lamps[][3] = {{70, 80, 7}, {200, 60, 6}, {300, 130, 8}, {400, 70, 6}, {450, 120, 5}};
  for (const auto& l : lamps) skyLantern(p, QPointF(l[0], l[1]), l[2] * (lit ? 1.15 : 1.0), QColor(236, 100, 60));
}

}  // namespace

QImage roundBackground() {
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(248, 250, 252)}, {0.3, QColor(214, 234, 250)}, {0.8, QColor(232, 244, 250)}});
  // Only pale clouds and two low hills, with the farther and lighter hill first.
  cloud(p, QPointF(110, 120), 130, 26, 501, QColor(255, 255, 255, 220));
  cloud(p, QPointF(360, 170), 160, 30, 502, QColor(255, 255, 255, 200));
  hill(p, 480, 286, 14, 120, 503, QColor(170, 214, 176), 10);
  hill(p, 480, 304, 8, 80, 504, QColor(130, 190, 140), -6);
  return finish(img, p, 505);
}

QImage lastRoundBackground() {
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 250),
               {{0.0, QColor(252, 246, 230)}, {0.45, QColor(252, 220, 170)}, {1.0, QColor(248, 160, 110)}});
  sun(p, QPointF(330, 246), 26, QColor(255, 150, 70), QColor(255, 210, 140, 160));
  cloud(p, QPointF(140, 170), 200, 12, 511, QColor(255, 220, 190, 180));
  // The sea starts at y 244, almost level with the sun's centre at 246, and hides the lower half
  // of the disc. The reflection repeats the sun's x of 330, so move them together.
  verticalWash(p, QRectF(0, 244, 480, 76), {{0.0, QColor(240, 150, 110)}, {1.0, QColor(140, 80, 100)}});
  reflection(p, 330, 248, 316, 24, 512, QColor(255, 220, 150, 210));
  p.setBrush(QColor(120, 70, 90));
  p.drawPath(ridgePath(160, 246, 8, 40, 513, 250, 10));
  sailboat(p, QPointF(170, 286), 0.9, QColor(90, 50, 70), QColor(70, 40, 60));
  return finish(img, p, 514);
}

QImage journey1() {
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(246, 250, 252)}, {0.3, QColor(190, 224, 248)}, {0.85, QColor(250, 236, 210)}});
  sun(p, QPointF(52, 236), 18, QColor(255, 220, 120), QColor(255, 236, 170, 160));
  cloud(p, QPointF(260, 140), 140, 24, 521, QColor(255, 255, 255, 210));
  hill(p, 480, 262, 22, 100, 522, QColor(150, 200, 150), -10);
  hill(p, 480, 290, 14, 70, 523, QColor(100, 170, 110), 10);
  // The dark patch for the white caption. It has to follow both hills, which would otherwise paint
  // over it.
  shadedGrove(p, 396, 484, 236, 294, 525, QColor(46, 104, 66));
  // The lowest basket belongs to the last balloon and ends near 210 + 1.65 * 12, about y 230, so
  // none hangs into the caption.
  balloon(p, QPointF(120, 130), 34, QColor(236, 80, 70), QColor(255, 214, 90));
  balloon(p, QPointF(300, 90), 22, QColor(70, 150, 230), QColor(250, 250, 240));
  balloon(p, QPointF(380, 160), 16, QColor(120, 200, 120), QColor(255, 170, 60));
  balloon(p, QPointF(220, 210), 12, QColor(170, 110, 210), QColor(255, 230, 240));
  return finish(img, p, 524);
}

QImage journey2() {
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 210),
               {{0.0, QColor(248, 248, 244)}, {0.4, QColor(200, 230, 240)}, {1.0, QColor(250, 224, 190)}});
  sun(p, QPointF(90, 150), 22, QColor(255, 200, 100), QColor(255, 230, 170, 160));
  cloud(p, QPointF(330, 110), 170, 26, 531, QColor(255, 255, 255, 210));
  p.setBrush(QColor(120, 150, 150));
  p.drawPath(ridgePath(480, 204, 10, 30, 532, 212, 0));
  // The sea overlaps the sky by 6 and cuts the distant shore off in a straight line.
  verticalWash(p, QRectF(0, 204, 480, 116),
               {{0.0, QColor(80, 170, 190)}, {0.6, QColor(40, 120, 160)}, {1.0, QColor(20, 80, 120)}});
  ripples(p, QRectF(0, 208, 480, 112), 300, 533, QColor(255, 255, 255, 120));
  reflection(p, 90, 208, 300, 18, 534, QColor(255, 230, 160, 170));
  // a dark rock off the right shore, under the caption
  QPainterPath rock;
  rock.moveTo(486, 232);
  rock.cubicTo(460, 228, 430, 236, 412, 246);
  rock.cubicTo(398, 254, 392, 270, 392, 282);
  rock.quadTo(440, 288, 486, 286);
  rock.closeSubpath();
  p.setPen(QPen(QColor(255, 255, 255, 150), 2.0));
  // Drawn before the rock, which covers the inner part of the line. The pen is then cleared so
  // that the rock gets no white outline.
  p.drawLine(QPointF(388, 284), QPointF(486, 288));  // foam at its foot
  p.setPen(Qt::NoPen);
  // The dark slate is reached at 230 + 0.2 * 58, about y 242, just above the caption's top at 248,
  // so the lighter edge stays clear of the white letters.
  QLinearGradient slate(0, 230, 0, 288);
  slate.setColorAt(0.0, QColor(86, 104, 112));
  slate.setColorAt(0.2, QColor(60, 76, 88));
  slate.setColorAt(1.0, QColor(40, 52, 64));
  p.setBrush(slate);
  p.drawPath(rock);
  sailboat(p, QPointF(270, 272), 2.4, QColor(255, 120, 80), QColor(60, 70, 100));
  sailboat(p, QPointF(410, 226), 0.7, QColor(255, 255, 250), QColor(160, 60, 50));
  bird(p, QPointF(200, 120), 12, QColor(70, 80, 90));
  bird(p, QPointF(222, 132), 9, QColor(70, 80, 90));
  return finish(img, p, 535);
}

// The flag picks the lit or unlit town, and each has its own grain seed, 541 or 540. The calm
// strip is left out because it would fade the sky and fireworks at the top.
QImage journey3(bool fireworksLit) {
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  festivalTown(p, fireworksLit);
  return finish(img, p, 540 + (fireworksLit ? 1 : 0), false);
}

QImage reward() {
  // One idea: the sun going down over still water while a few sky lanterns rise.
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 250),
               {{0.0, QColor(58, 62, 120)},
                {0.45, QColor(170, 100, 140)},
                {0.8, QColor(250, 170, 120)},
                {1.0, QColor(255, 206, 150)}});
  stars(p, QRectF(0, 0, 480, 70), 24, 551, QColor(255, 255, 240, 170));
  sun(p, QPointF(300, 236), 26, QColor(255, 196, 110), QColor(255, 190, 120, 150));
  // The bottom is given here as 260, so the hill ends a little below the waterline at 248 and the
  // water covers the rest. The hill also hides the lower part of the sun.
  hill(p, 480, 242, 16, 90, 556, QColor(96, 62, 104), 10, 260);
  verticalWash(p, QRectF(0, 248, 480, 72), {{0.0, QColor(236, 160, 140)}, {1.0, QColor(70, 48, 96)}});
  reflection(p, 300, 250, 312, 22, 557, QColor(255, 214, 150, 170));
  const double lamps[][3] = {{70, 150, 8}, {150, 96, 6}, {420, 130, 7}, {230, 60, 5}};
  for (const auto& l : lamps) skyLantern(p, QPointF(l[0], l[1]), l[2], QColor(236, 110, 70));
  // ribbon with the congratulation
  QPainterPath ribbon;
  ribbon.moveTo(150, 268);
  ribbon.quadTo(240, 256, 330, 268);
  ribbon.lineTo(330, 296);
  ribbon.quadTo(240, 284, 150, 296);
  ribbon.closeSubpath();
  // The fill comes first without a pen, then the same path is stroked in gold, so the thin edge
  // lies on top of the red.
  p.setBrush(QColor(200, 40, 40));
  p.drawPath(ribbon);
  p.setPen(QPen(QColor(250, 210, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ribbon);
  p.setPen(Qt::NoPen);
  const QFont f = heiFont(18);
  const QString text = QStringLiteral("恭喜过关");
  // The ribbon runs from x 150 to 330, so its middle is 240; taking off half the measured width
  // centres the text for any font.
  drawText(p, text, f, QPointF(240 - textWidth(text, f) / 2, 289), QColor(255, 236, 180));
  return finish(img, p, 565, false);
}

}  // namespace artgen::weekday
