// The three stage scenes of edition 1.33 and its reward picture, 480 x 760 each.
// Between stages only a 316-row band shows (from row ~50, row ~87 for the gorge), so each
// scene keeps its village, island or boat inside that band and lets sky above and water
// below carry it on; the full height is seen as pages of the ending. The band starts pale,
// and the patch the Begin button covers (x 408..465, 248..273 rows into the band) stays plain.
#include "artgen.h"
#include "canvas.h"
#include "kesu_palette.h"
#include "motifs.h"
#include "rng.h"

#include <QLinearGradient>
#include <cmath>

namespace artgen::kesu {
namespace {

QPainter& prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  return p;
}

// A cliff face hanging from one side of the picture, ink fading into mist at its top.
void cliff(QPainter& p, bool leftSide, double top, double reachTop, double reachBottom, std::uint64_t seed,
           const QColor& ink) {
  Noise1D noise(seed);
  QPainterPath path;
  // Two pixels outside the 480 px picture, so the straight side of the shape is never seen.
  const double edge = leftSide ? -2 : 482;
  path.moveTo(edge, top);
  for (double y = top; y <= 762; y += 3) {
    // Runs from 0 at the top to 1 at row 760, so `top` must stay above 760 to avoid dividing by
    // zero.
    const double t = (y - top) / (760 - top);
    // The reach grows in a straight line and noise roughens it. For the near right cliff of
    // journey2() (top 118, reach 60 to 150), row 439 gives t = 0.5 and a reach of 105 before
    // noise, which puts the edge at x 375.
    const double reach = reachTop + (reachBottom - reachTop) * t + 26 * noise.fractal(y / 45.0, 4);
    path.lineTo(leftSide ? reach : 480 - reach, y);
  }
  path.lineTo(edge, 762);
  path.closeSubpath();
  QLinearGradient g(0, top, 0, top + 260);
  g.setColorAt(0.0, withAlpha(ink, 0));
  // Multiplies before dividing, since 7 / 10 alone is 0 in integers; alpha 200 gives 140 here.
  // Beyond 260 px below the top the gradient holds its last colour, so the rest of the cliff stays
  // in plain ink.
  g.setColorAt(0.5, withAlpha(ink, ink.alpha() * 7 / 10));
  g.setColorAt(1.0, ink);
  p.setBrush(g);
  p.drawPath(path);
}

// Each stem is one curve rooted at `bottom`, bending up to 6 px at half height and up to 16 px at
// the tip. The call leaves the pen off but also leaves no brush, so a fill drawn afterwards has to
// set its own.
void reeds(QPainter& p, double x0, double x1, double bottom, int count, std::uint64_t seed, const QColor& ink) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(x0, x1);
    const double h = rng.range(30, 90);
    QPainterPath stem(QPointF(x, bottom));
    stem.quadTo(QPointF(x + rng.range(-6, 6), bottom - h / 2), QPointF(x + rng.range(-16, 16), bottom - h));
    p.setPen(QPen(ink, rng.range(0.8, 1.6), Qt::SolidLine, Qt::RoundCap));
    // drawPath() also fills open paths, so a leftover brush would colour the area between a bent
    // stem and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
  }
  p.setPen(Qt::NoPen);
}

// The leaf goes down first, then five petals from left to right, each overlapping the one before.
// Tips are 0.45 s apart and lower towards the sides: at s = 10 they stand 8, 9.5, 11, 9.5 and 8 px
// above the centre.
void lotus(QPainter& p, QPointF c, double s, const QColor& petal) {
  p.setBrush(QColor(70, 110, 96));
  p.drawEllipse(c + QPointF(s * 1.4, s * 0.5), s * 1.6, s * 0.45);
  for (int k = -2; k <= 2; ++k) {
    QPainterPath leaf;
    const QPointF tip = c + QPointF(k * s * 0.45, -s * (1.1 - 0.15 * std::abs(k)));
    leaf.moveTo(c);
    // The two curves bulge 0.35 s to either side of the tip's x and meet again at the centre,
    // which closes the petal.
    leaf.quadTo(c + QPointF(k * s * 0.45 - s * 0.35, -s * 0.4), tip);
    leaf.quadTo(c + QPointF(k * s * 0.45 + s * 0.35, -s * 0.4), c);
    p.setBrush(std::abs(k) == 2 ? petal.darker(112) : petal);
    p.drawPath(leaf);
  }
}

// A floating leaf seen at a slant, notched towards the viewer; no flower, the night has closed it.
void pad(QPainter& p, QPointF c, double s, const QColor& leaf) {
  QPainterPath shape;
  shape.addEllipse(c, s * 1.6, s * 0.45);
  QPainterPath notch;
  notch.moveTo(c);
  // The notch is 0.5 s deep against a leaf radius of 0.45 s, so it cuts right through the rim. At
  // s = 12 that is 6 px against 5.4. Subtracting it lets the water show through instead of
  // painting over it.
  notch.lineTo(c + QPointF(-s * 0.25, s * 0.5));
  notch.lineTo(c + QPointF(s * 0.25, s * 0.5));
  notch.closeSubpath();
  p.setBrush(leaf);
  p.drawPath(shape.subtracted(notch));
}

}  // namespace

// The sky, ridges, village and boat fill the rows of the band, and the pads and reeds carry the
// water on to row 760. Layers go from far to near, so the ridges hide stars behind them and the
// water covers the ridge feet.
QImage journey1() {
  QImage img = blankImage(480, 760);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 270),
               {{0.0, kPaper},
                {0.34, QColor(236, 234, 232)},
                {0.6, QColor(194, 200, 224)},
                {0.88, QColor(146, 156, 194)},
                {1.0, QColor(126, 136, 176)}});
  moon(p, QPointF(344, 150), 22, QColor(252, 248, 232), QColor(255, 252, 235, 130));
  cloud(p, QPointF(300, 172), 230, 9, 61, QColor(250, 248, 244, 110));
  cloud(p, QPointF(110, 124), 190, 7, 62, QColor(255, 255, 255, 90));
  stars(p, QRectF(0, 150, 480, 80), 36, 63, QColor(255, 255, 255, 200));
  ridge(p, 480, 226, 26, 90, 64, 290, QColor(146, 154, 190), QColor(184, 192, 216), -24);
  mistBand(p, 480, 226, 32, QColor(214, 220, 236, 170));
  ridge(p, 480, 252, 16, 60, 65, 290, QColor(84, 92, 126), QColor(140, 150, 184), 14);
  verticalWash(p, QRectF(0, 262, 480, 498),
               {{0.0, QColor(124, 134, 174)}, {0.3, QColor(94, 102, 142)}, {1.0, QColor(50, 56, 84)}});
  reflection(p, 344, 266, 520, 15, 66, QColor(252, 248, 226, 190));
  ripples(p, QRectF(0, 266, 480, 494), 620, 67, QColor(220, 226, 250, 60));
  // the home bank: village with its lanterns, the journey starts here
  p.setBrush(kInk);
  // The tip is at x 300 + 62 = 362, y 294, and the waterline turns back to x 352 at y 300. Ending
  // there, inside the picture, leaves open water below for the lantern reflections and the boat.
  p.drawPath(leftBank(300, 62, 262.5, 8, 40, 68, 26, 294, 352, 300));
  p.drawEllipse(QPointF(374, 298), 4, 1.6);  // stones off the point
  p.drawEllipse(QPointF(383, 300), 2.2, 1.0);
  village(p, 6, 282, 270, 69, kInk, kLampLight);
  pine(p, QPointF(288, 272), 58, 70, kInk);
  // the lanterns hang from one cord strung between two poles over the roofs
  QPainterPath cord(QPointF(8, 226));
  for (int i = 0; i < 6; ++i)
    cord.quadTo(QPointF(28 + 46 * i - 23, 232), QPointF(28 + 46 * i, 229 + 5 * std::sin(i * 1.3)));
  // Ends on the right pole, 2 px below its top, as the cord starts on the left one.
  cord.quadTo(QPointF(280, 232), QPointF(276, 226));
  p.setPen(QPen(withAlpha(kInk, 200), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(cord);
  p.setPen(QPen(kInk, 1.4));
  p.drawLine(QPointF(8, 224), QPointF(8, 262));
  p.drawLine(QPointF(276, 224), QPointF(276, 266));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 6; ++i) {
    // Repeats the x and sine of the cord's knots with 234 in place of 229, so each lantern hangs 5
    // px below its knot. For i = 1 the knot is at (74, 233.8) and the lantern at (74, 238.8).
    // Change both formulas together.
    const QPointF at(28 + 46 * i, 234 + 5 * std::sin(i * 1.3));
    lantern(p, at, 4.2, QColor(218, 64, 44));
    // Starts at row 304, clear of the bank that ends at 300. The seed varies with i so the six
    // streaks do not break alike.
    reflection(p, at.x(), 304, 372, 3, 71 + i, QColor(255, 170, 90, 110));
  }
  // the boat has just pushed off; its wake still points back at the village
  p.setPen(QPen(QColor(210, 218, 244, 60), 1.0, Qt::SolidLine, Qt::RoundCap));
  // Each pair of strokes lies 22 px further back, is 6 px longer and spreads wider. The first
  // upper stroke runs from (214, 338) to (188, 335).
  for (int k = 0; k < 3; ++k) {
    const double x = 214 - 22 * k;
    p.drawLine(QPointF(x, 338 - 1.5 * k), QPointF(x - 26 - 6 * k, 335 - 2.5 * k));
    p.drawLine(QPointF(x, 342 + 1.5 * k), QPointF(x - 26 - 6 * k, 346 + 3 * k));
  }
  p.setPen(Qt::NoPen);
  boat(p, QPointF(262, 340), 2.0, kInk, true);
  // Lies 48 px left of the boat's position, 24 px times its scale of 2.0. The warm streak in
  // journey2() keeps nearly the same proportion, so moving or resizing a boat means moving its
  // streak.
  reflection(p, 214, 344, 440, 5, 78, QColor(255, 180, 100, 140));
  // the near water: lotus pads asleep and reeds on both sides
  mistBand(p, 480, 470, 60, QColor(150, 160, 196, 90));
  for (int i = 0; i < 6; ++i) {
    // A generator per pad keeps the others in place when one pad's draws change. Columns are 70 px
    // apart and rows cycle through 590, 630 and 670 before the jitter.
    Rng rng(80 + i);
    const QPointF c(40 + i * 70 + rng.range(-14, 14), 590 + (i % 3) * 40 + rng.range(-10, 10));
    pad(p, c, 12 + rng.range(0, 6), QColor(46, 62, 72));
  }
  reeds(p, 0, 120, 760, 34, 77, withAlpha(kInk, 220));
  reeds(p, 340, 480, 760, 50, 79, withAlpha(kInk, 220));
  p.end();
  grain(img, 105, 3);
  return img;
}

// The depth comes from two pairs of cliffs with mist and river between them, so the order of these
// calls must be kept. The crescent and stars sit in the gap the cliffs leave open.
QImage journey2() {
  QImage img = blankImage(480, 760);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 760),
               {{0.0, kPaper},
                {0.19, QColor(228, 230, 238)},
                {0.4, QColor(160, 170, 204)},
                {0.62, QColor(120, 130, 170)},
                {1.0, QColor(66, 74, 106)}});
  stars(p, QRectF(120, 150, 240, 160), 60, 81, QColor(255, 255, 255, 210));
  glow(p, QPointF(240, 214), 60, QColor(255, 252, 235, 110));
  p.setBrush(QColor(252, 248, 232));
  p.drawEllipse(QPointF(240, 214), 11, 11);
  p.setBrush(QColor(196, 206, 226));
  // A slightly smaller disc, moved 5 px right and 3 px up, covers most of the moon and leaves a
  // sliver at the lower left. It reaches almost 5 px past the moon's rim, so its colour shows
  // against the sky too.
  p.drawEllipse(QPointF(245, 211), 10, 10);  // a thin crescent
  // far cliffs pale, then the river, then the near cliffs standing in it
  cliff(p, true, 150, 150, 190, 82, QColor(120, 128, 160, 200));
  cliff(p, false, 160, 150, 180, 83, QColor(120, 128, 160, 200));
  mistBand(p, 480, 268, 60, QColor(226, 230, 240, 190));
  // cliff() fills down to row 762, so this opaque wash is what ends the far pair at row 318.
  verticalWash(p, QRectF(0, 318, 480, 442),
               {{0.0, QColor(196, 202, 224)}, {0.14, QColor(132, 142, 180)}, {1.0, QColor(56, 62, 92)}});
  reflection(p, 240, 322, 520, 7, 94, QColor(250, 246, 226, 150));
  ripples(p, QRectF(90, 324, 300, 436), 300, 92, QColor(230, 236, 255, 70));
  cliff(p, true, 104, 70, 160, 84, withAlpha(kInk, 250));
  cliff(p, false, 118, 60, 150, 85, withAlpha(kInk, 250));
  waterfall(p, 112, 176, 330, 9, 86);
  const double pines[][3] = {{80, 168, 40}, {108, 214, 30}, {398, 184, 44}, {374, 238, 32}, {418, 300, 34}};
  // Each row holds x, y and size. The pines use seeds 87 to 91; a sixth row needs a higher loop
  // limit and would take 92, already used by the ripples.
  for (int i = 0; i < 5; ++i) pine(p, QPointF(pines[i][0], pines[i][1]), pines[i][2], 87 + i, withAlpha(kInk, 235));
  mistBand(p, 480, 288, 46, QColor(222, 228, 242, 175));
  boat(p, QPointF(244, 378), 1.4, kInk, true);
  reflection(p, 210, 382, 450, 4, 93, QColor(255, 180, 100, 140));
  bird(p, QPointF(206, 158), 9, kInk);
  bird(p, QPointF(224, 166), 7, kInk);
  // downstream the gorge runs on past boulders into the dark
  const double rocks[][3] = {{196, 560, 12}, {292, 612, 9}, {230, 690, 16}};
  for (const auto& r : rocks) {
    p.setBrush(withAlpha(kInk, 235));
    p.drawEllipse(QPointF(r[0], r[1]), r[2], r[2] * 0.45);
    p.setPen(QPen(QColor(235, 240, 255, 110), 1.0, Qt::SolidLine, Qt::RoundCap));
    // The waterline crosses the rock a little below its centre and sticks out on both sides. For
    // the first rock it runs at y 564.2 from x 176.8 to 212.8.
    p.drawLine(QPointF(r[0] - r[2] * 1.6, r[1] + r[2] * 0.35), QPointF(r[0] + r[2] * 1.4, r[1] + r[2] * 0.35));
    p.setPen(Qt::NoPen);
  }
  p.end();
  grain(img, 106, 3);
  return img;
}

// The horizon is row 262. The sun is centred at 258 with radius 28, so the water painted over it
// hides its lowest part and leaves it rising from the lake.
QImage journey3() {
  QImage img = blankImage(480, 760);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 264),
               {{0.0, QColor(248, 243, 232)},
                {0.36, QColor(250, 234, 212)},
                {0.66, QColor(247, 204, 174)},
                {0.92, QColor(250, 190, 140)},
                {1.0, QColor(252, 206, 150)}});
  cloud(p, QPointF(130, 132), 230, 9, 101, QColor(255, 226, 210, 160));
  cloud(p, QPointF(380, 184), 250, 10, 102, QColor(255, 214, 196, 170));
  cloud(p, QPointF(230, 226), 300, 8, 103, QColor(255, 228, 200, 170));
  sun(p, QPointF(256, 258), 28, QColor(248, 124, 64), QColor(255, 210, 150, 160));
  crane(p, QPointF(300, 146), 46, false, kInk);
  crane(p, QPointF(356, 122), 38, false, kInk);
  crane(p, QPointF(254, 178), 34, false, kInk);
  ridge(p, 480, 256, 12, 50, 104, 272, QColor(170, 140, 150), QColor(210, 170, 160), 0);
  verticalWash(p, QRectF(0, 262, 480, 498),
               {{0.0, QColor(250, 196, 150)}, {0.25, QColor(214, 170, 164)}, {1.0, QColor(128, 118, 146)}});
  reflection(p, 256, 266, 470, 28, 105, QColor(255, 170, 90, 200));
  ripples(p, QRectF(0, 266, 480, 494), 560, 106, QColor(255, 240, 226, 80));
  // the island ahead: a pagoda on its rock, mirrored faintly in the still lake
  QPainterPath rock;
  rock.moveTo(-2, 244);
  rock.quadTo(40, 222, 84, 232);
  rock.quadTo(130, 236, 168, 292);
  rock.lineTo(-2, 292);
  rock.closeSubpath();
  p.save();
  // These three steps flip the rock about its base line y = 292 and squash it to 0.6: a point at y
  // 232 lands at 292 + 0.6 * 60 = 328. The mirror image therefore meets the rock exactly at the
  // waterline.
  p.translate(0, 292);
  p.scale(1, -0.6);
  p.translate(0, -292);
  p.setBrush(withAlpha(kInk, 40));
  p.drawPath(rock);
  // Undoes the flip and also the brush set since save(), so the rock's own brush has to be set
  // afterwards.
  p.restore();
  p.setBrush(withAlpha(kInk, 235));
  p.drawPath(rock);
  pagoda(p, QPointF(58, 230), 1.2, withAlpha(kInk, 240), kLampLight);
  pine(p, QPointF(112, 240), 40, 107, kInk);
  boat(p, QPointF(300, 322), 1.7, kInk, false);
  reflection(p, 300, 326, 360, 22, 109, QColor(90, 70, 90, 70));
  // lotus open towards the viewer, smaller on the far water
  for (int i = 0; i < 12; ++i) {
    Rng rng(108 + i);
    // The first five flowers form the far row at x 60 to 420, the other seven the near row at x 30
    // to 450. Far ones are drawn first, so near ones may overlap them.
    const bool near = i >= 5;
    const double x = near ? 30 + (i - 5) * 70 : 60 + i * 90;
    const double y = near ? 712 : 520;
    lotus(p, QPointF(x + rng.range(-12, 12), y + rng.range(-22, 22)), (near ? 10 : 6) + rng.range(0, near ? 4 : 2),
          QColor(236, 140, 160));
  }
  reeds(p, 380, 480, 760, 36, 110, withAlpha(kInk, 210));
  p.end();
  grain(img, 107, 3);
  return img;
}

// Night sky above and dawn below share one wash. Fireworks, sun, rays and lanterns go on before
// the hills, and the river comes after them to hide their feet; the lamps, boat and branches lie
// in front.
QImage reward() {
  QImage img = blankImage(480, 760);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 540),
               {{0.0, QColor(30, 32, 78)},
                {0.35, QColor(84, 62, 124)},
                {0.62, QColor(200, 110, 130)},
                {0.85, QColor(250, 170, 120)},
                {1.0, QColor(255, 214, 150)}});
  stars(p, QRectF(0, 0, 480, 260), 140, 121, QColor(255, 250, 230, 230));
  firework(p, QPointF(130, 150), 70, 122, QColor(255, 200, 80));
  firework(p, QPointF(350, 110), 84, 123, QColor(255, 110, 130));
  firework(p, QPointF(250, 250), 56, 124, QColor(120, 230, 200));
  firework(p, QPointF(420, 290), 40, 125, QColor(255, 230, 160));
  firework(p, QPointF(60, 300), 36, 126, QColor(180, 160, 255));
  sun(p, QPointF(240, 530), 40, QColor(255, 210, 120), QColor(255, 230, 170, 200));
  for (int i = 0; i < 14; ++i) {  // morning rays behind the hills
    // Angles run from pi to 2 pi, which is the upper half because y grows downwards. Each ray sits
    // in the middle of one of 14 equal slices and is 0.06 radians wide, so sky shows between them.
    const double a = M_PI + M_PI * (i + 0.5) / 14;
    QPainterPath ray;
    ray.moveTo(240, 530);
    ray.lineTo(240 + 480 * std::cos(a - 0.03), 530 + 480 * std::sin(a - 0.03));
    ray.lineTo(240 + 480 * std::cos(a + 0.03), 530 + 480 * std::sin(a + 0.03));
    ray.closeSubpath();
    // Fades to nothing at 300 px while the wedge runs on to 480, so the ray has no visible outer
    // end.
    QLinearGradient g(240, 530, 240 + 300 * std::cos(a), 530 + 300 * std::sin(a));
    g.setColorAt(0.0, QColor(255, 236, 180, 90));
    g.setColorAt(1.0, QColor(255, 236, 180, 0));
    p.setBrush(g);
    p.drawPath(ray);
  }
  const double lamps[][3] = {{40, 420, 10},  {96, 360, 8},  {160, 440, 12}, {300, 400, 9}, {360, 350, 7},
                             {420, 430, 11}, {210, 330, 6}, {450, 200, 7},  {24, 220, 6}};
  for (const auto& l : lamps) skyLantern(p, QPointF(l[0], l[1]), l[2], QColor(232, 80, 50));
  ridge(p, 480, 520, 36, 80, 127, 580, QColor(70, 50, 90), QColor(150, 90, 110), 10);
  // Goes between the two ridges, so the nearer one can pass in front of its foot.
  pagoda(p, QPointF(80, 500), 1.1, QColor(50, 36, 66), kLampLight);
  ridge(p, 480, 552, 16, 50, 128, 580, QColor(40, 30, 56), QColor(90, 60, 90), -20);
  verticalWash(p, QRectF(0, 560, 480, 200),
               {{0.0, QColor(240, 160, 130)}, {0.5, QColor(150, 100, 140)}, {1.0, QColor(50, 40, 80)}});
  reflection(p, 240, 562, 700, 34, 129, QColor(255, 220, 150, 200));
  // This streak and the next take x and tint from the two large fireworks at 350 and 130, as the
  // one above follows the sun at 240.
  reflection(p, 350, 562, 640, 14, 130, QColor(255, 120, 140, 120));
  reflection(p, 130, 562, 650, 16, 131, QColor(255, 200, 90, 120));
  Rng rng(132);
  for (int i = 0; i < 16; ++i) {  // lotus lamps drifting on the river
    const QPointF c(rng.range(10, 470), rng.range(600, 750));
    glow(p, c, 12, QColor(255, 200, 110, 140));
    // Size grows with y, so lower lamps look nearer: 4 at row 600, 7.75 at row 750. The glow is
    // laid first so it does not veil the flower.
    lotus(p, c, 4 + (c.y() - 600) / 40, QColor(250, 150, 170));
  }
  boat(p, QPointF(330, 690), 1.8, QColor(30, 24, 44), true);
  // Both branches start 6 px outside the picture, so their cut ends stay hidden.
  blossomBranch(p, QPointF(-6, 30), 30, 170, 133, QColor(40, 26, 30), QColor(250, 170, 190));
  blossomBranch(p, QPointF(486, 70), 160, 150, 134, QColor(40, 26, 30), QColor(255, 196, 206));
  p.end();
  grain(img, 108, 2);
  return img;
}

}  // namespace artgen::kesu
