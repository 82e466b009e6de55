// Seven idle screens of the standard edition, one mood per weekday.
// The Begin caption is drawn straight onto the picture at x 408..465, y 248..275, white on
// some days and black on others; the frame puts the same plate under it every day.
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

// Layers go down back to front, so a later call can cover an earlier one. No pen is set here: the
// road stays without an outline because day() runs prepare() first.
void mondayMorning(QPainter& p) {
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(176, 214, 244)}, {0.55, QColor(220, 238, 250)}, {0.75, QColor(252, 244, 220)}});
  sun(p, QPointF(104, 196), 20, QColor(255, 204, 90), QColor(255, 230, 160, 170));
  cloud(p, QPointF(200, 100), 110, 26, 401, QColor(255, 255, 255, 230));
  cloud(p, QPointF(60, 140), 80, 18, 402, QColor(255, 255, 255, 200));
  hill(p, 480, 226, 24, 120, 403, QColor(150, 202, 160), -20);
  hill(p, 480, 254, 20, 90, 404, QColor(108, 178, 118), 16);
  // a winding road over the near hill
  QPainterPath road;
  road.moveTo(150, 322);
  road.cubicTo(180, 290, 300, 300, 250, 262);
  road.cubicTo(230, 250, 260, 244, 280, 240);
  road.cubicTo(264, 250, 250, 256, 274, 266);
  road.cubicTo(330, 300, 230, 300, 200, 322);
  // The ends lie at y 322, just below the 320 high picture, so the closing edge is out of sight.
  // The path is drawn only after the next hill, which would otherwise cover part of it.
  road.closeSubpath();
  hill(p, 480, 284, 14, 70, 405, QColor(74, 152, 92), -8);
  p.setBrush(QColor(246, 226, 170));
  p.drawPath(road);
  // white caption: a grove in shade behind it
  shadedGrove(p, 382, 492, 232, 292, 406, QColor(46, 108, 66));
  // Each pair is the foot of a tree. At size 22 a crown reaches 0.48 * 22, about 10.6, to either
  // side, so the tree at x 372 ends near 383 and barely touches the grove that starts at 382.
  const double trees[][2] = {{40, 270}, {70, 276}, {372, 266}, {300, 286}, {120, 300}};
  for (const auto& t : trees) roundTree(p, QPointF(t[0], t[1]), 22, QColor(60, 140, 80), QColor(110, 80, 60));
  bird(p, QPointF(160, 160), 10, QColor(60, 70, 90));
  bird(p, QPointF(176, 150), 8, QColor(60, 70, 90));
}

void tuesdaySea(QPainter& p) {
  // The sky runs down to y 220 and the sea starts at 206 on top of it, so no unpainted strip can
  // show at the horizon.
  verticalWash(p, QRectF(0, 0, 480, 220), {{0.0, QColor(186, 226, 230)}, {1.0, QColor(236, 248, 240)}});
  cloud(p, QPointF(220, 120), 140, 22, 411, QColor(255, 255, 255, 220));
  verticalWash(p, QRectF(0, 206, 480, 114),
               {{0.0, QColor(92, 182, 190)}, {0.5, QColor(50, 140, 162)}, {1.0, QColor(26, 96, 128)}});
  ripples(p, QRectF(0, 210, 480, 110), 260, 412, QColor(255, 255, 255, 120));
  // cliff with a lighthouse on the left
  QPainterPath rock;
  rock.moveTo(-2, 150);
  rock.cubicTo(50, 140, 90, 170, 130, 230);
  rock.lineTo(160, 322);
  rock.lineTo(-2, 322);
  rock.closeSubpath();
  p.setBrush(QColor(120, 110, 96));
  p.drawPath(rock);
  p.setBrush(QColor(100, 160, 96));
  p.drawPath(ridgePath(120, 150, 4, 20, 413, 162, 20));
  p.setBrush(QColor(250, 250, 246));
  // The tower spans x 44..60 and y 92..148. The lamp room ends at y 92 where the tower begins and
  // stands out 2 on each side; the glow is centred on x 52, the tower's middle, so all of these
  // move together.
  p.drawRect(QRectF(44, 92, 16, 56));
  p.setBrush(QColor(214, 60, 56));
  p.drawRect(QRectF(44, 104, 16, 8));
  p.drawRect(QRectF(44, 124, 16, 8));
  p.drawRect(QRectF(42, 82, 20, 10));
  glow(p, QPointF(52, 86), 22, QColor(255, 240, 160, 170));
  // black caption: a sand spit runs in from the right under it
  QPainterPath spit;
  spit.moveTo(484, 232);
  spit.quadTo(420, 236, 382, 264);
  spit.quadTo(420, 290, 484, 292);
  spit.closeSubpath();
  // The foam is a 2 wide stroke of the outline moved down by 1.5, drawn before the sand. The sand
  // then hides the upper edge, and only a thin rim along the lower shore remains.
  p.setPen(QPen(QColor(255, 255, 255, 150), 2.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(spit.translated(0, 1.5));  // foam where the water laps at it
  p.setPen(Qt::NoPen);
  // The gradient covers the spit's own height. Its middle stop falls at 232 + 0.7 * 60 = 274, so
  // the darker sand starts about where the caption ends.
  QLinearGradient sand(0, 232, 0, 292);
  sand.setColorAt(0.0, QColor(246, 236, 206));
  sand.setColorAt(0.7, QColor(238, 224, 186));
  sand.setColorAt(1.0, QColor(214, 194, 152));
  p.setBrush(sand);
  p.drawPath(spit);
  sailboat(p, QPointF(240, 262), 1.3, QColor(255, 252, 244), QColor(180, 60, 50));
  sailboat(p, QPointF(380, 240), 0.8, QColor(255, 236, 190), QColor(40, 70, 110));
  bird(p, QPointF(180, 170), 12, QColor(70, 90, 100));
  bird(p, QPointF(200, 160), 9, QColor(70, 90, 100));
}

void wednesdayBamboo(QPainter& p) {
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(222, 240, 214)}, {0.6, QColor(206, 232, 196)}, {1.0, QColor(170, 206, 160)}});
  // The stems stand 40 apart from x 20 to 460, each with its own seed (420 to 431) so that they
  // differ. They must come before the mist and the water, which are laid over them.
  for (int i = 0; i < 12; ++i)  // far grove in mist
    bamboo(p, 20 + i * 40, 300, 240, 5, 420 + i, QColor(176, 210, 168));
  mistBand(p, 480, 150, 90, QColor(236, 246, 230, 200));
  verticalWash(p, QRectF(0, 262, 480, 58), {{0.0, QColor(140, 196, 176)}, {1.0, QColor(86, 150, 140)}});
  ripples(p, QRectF(0, 266, 480, 54), 120, 433, QColor(255, 255, 255, 110));
  Rng rng(434);
  for (int i = 0; i < 4; ++i) {  // koi
    const QPointF c(rng.range(140, 300), rng.range(280, 312));
    p.setBrush(i % 2 ? QColor(250, 140, 60) : QColor(250, 250, 240));
    // The body reaches 7 to each side and the tail runs from 11 to 5 behind the centre, so the two
    // overlap by 2 and the fish faces right.
    p.drawEllipse(c, 7, 3);
    p.drawEllipse(c + QPointF(-8, 0), 3, 2);
  }
  p.setBrush(QColor(120, 130, 120));
  p.drawEllipse(QPointF(330, 272), 30, 10);
  p.drawEllipse(QPointF(370, 276), 18, 7);
  // black caption: a pale flat boulder in the pond under it
  QPainterPath boulder;
  boulder.moveTo(394, 280);
  boulder.cubicTo(388, 256, 404, 242, 436, 241);
  boulder.cubicTo(466, 240, 484, 250, 484, 262);
  boulder.lineTo(484, 284);
  boulder.cubicTo(450, 290, 414, 290, 394, 280);
  p.setBrush(QColor(96, 140, 128, 120));
  p.drawEllipse(QPointF(440, 284), 50, 6);  // its shadow on the water
  // The second stop lies at y 240 + 0.8 * 50 = 280, below the caption's foot at 275, so the stone
  // stays pale behind the black letters and darkens only near the water.
  QLinearGradient stone(0, 240, 0, 290);
  stone.setColorAt(0.0, QColor(238, 240, 228));
  stone.setColorAt(0.8, QColor(222, 226, 210));
  stone.setColorAt(1.0, QColor(190, 200, 184));
  p.setBrush(stone);
  p.drawPath(boulder);
  // The first value is the x position, and the other two go straight to bamboo(). These stems are
  // painted last, in front of the pond, and none is placed beyond x 300 because the frame's card
  // begins at 318.
  const double near[][3] = {{18, 330, 9}, {52, 300, 8}, {86, 330, 7}, {124, 280, 6}, {300, 320, 7}};
  for (int i = 0; i < 5; ++i) bamboo(p, near[i][0], 330, near[i][1], near[i][2], 440 + i, QColor(70, 150, 80));
}

void thursdayAutumn(QPainter& p) {
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(250, 232, 196)}, {0.6, QColor(252, 222, 170)}, {1.0, QColor(240, 200, 140)}});
  sun(p, QPointF(220, 180), 18, QColor(255, 170, 70), QColor(255, 210, 140, 150));
  hill(p, 480, 206, 34, 90, 451, QColor(204, 140, 96), 30);
  hill(p, 480, 236, 18, 100, 452, QColor(226, 176, 80), -10);
  // The bands start at y 252, 264 and so on to 312, and each is painted over the one before, so
  // the loop has to run from top to bottom.
  for (int i = 0; i < 6; ++i) {  // furrows of the ripe field
    p.setBrush(i % 2 ? QColor(236, 196, 96) : QColor(220, 170, 70));
    p.drawPath(ridgePath(480, 252 + i * 12, 4, 120, 453 + i, 330, -10));
  }
  const QColor reds[] = {QColor(214, 70, 40), QColor(236, 120, 40), QColor(196, 50, 46)};
  // white caption: a thicket of russet shrubs in the shade under it
  shadedGrove(p, 382, 492, 232, 290, 456, QColor(124, 56, 40));
  // Foot x, foot y and size. The loop bound of 5 must match the rows, and i % 3 hands out the reds
  // as 0, 1, 2, 0, 1. The last crown ends near x 384, short of the caption plate at 403.
  const double trees[][3] = {{36, 266, 50}, {84, 258, 40}, {130, 274, 34}, {290, 256, 26}, {368, 280, 34}};
  for (int i = 0; i < 5; ++i)
    roundTree(p, QPointF(trees[i][0], trees[i][1]), trees[i][2], reds[i % 3], QColor(100, 64, 44));
  p.setBrush(QColor(150, 84, 60));
  // The walls are centred on x 239, under the roof's tip. The roof reaches 4 past them on both
  // sides and overlaps their top by 2, which leaves no gap between the two.
  p.drawRect(QRectF(226, 238, 26, 16));
  p.setBrush(QColor(110, 60, 50));
  QPainterPath roof;
  roof.moveTo(222, 240);
  roof.lineTo(239, 226);
  roof.lineTo(256, 240);
  roof.closeSubpath();
  p.drawPath(roof);
  // The distance from the middle bird gives y 124, 117, 110, 117, 124, a V with its point at the
  // top.
  for (int i = 0; i < 5; ++i)  // geese heading south
    bird(p, QPointF(120 + i * 12, 110 + std::abs(i - 2) * 7), 9, QColor(90, 60, 50));
}

void fridayEvening(QPainter& p) {
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(222, 210, 240)},
                {0.45, QColor(176, 150, 210)},
                {0.72, QColor(246, 170, 160)},
                {1.0, QColor(120, 90, 150)}});
  moon(p, QPointF(120, 100), 12, QColor(255, 250, 230), QColor(255, 250, 230, 90));
  // This opaque disc, shifted by (6, -4), cuts the full moon down to a crescent. Its colour lies
  // between the first two sky stops, so it has to change whenever the sky does.
  p.setBrush(QColor(200, 182, 228));
  p.drawEllipse(QPointF(126, 96), 11, 11);
  Rng rng(461);
  double x = -4;
  // Each house is drawn 4 past the waterline at 258, and the water painted afterwards covers that
  // strip. The next house starts 0 to 3 beyond the last one.
  while (x < 484) {  // skyline
    const double w = rng.range(18, 38);
    const double h = rng.range(40, 120);
    p.setBrush(QColor(70, 50, 104));
    p.drawRect(QRectF(x, 258 - h, w, h + 4));
    // A house 18 wide and 40 high gets columns at x + 4 and x + 11 and rows at y 224, 233 and 242.
    // Every cell takes one draw from rng, lit or not, so a change to the grid also shifts the
    // later houses and the reflections below.
    for (double wy = 258 - h + 6; wy < 250; wy += 9)
      for (double wx = x + 4; wx < x + w - 5; wx += 7)
        if (rng.unit() < 0.45) {
          p.setBrush(QColor(255, 214, 120));
          p.drawRect(QRectF(wx, wy, 3, 4));
        }
    x += w + rng.range(0, 3);
  }
  verticalWash(p, QRectF(0, 258, 480, 62), {{0.0, QColor(110, 80, 140)}, {1.0, QColor(60, 44, 90)}});
  // The streaks go on after the water and before the ferry, so the ferry hides those behind it.
  // None reaches below 262 + 50 = 312.
  for (int i = 0; i < 40; ++i) {
    const double rx = rng.range(0, 480);
    reflection(p, rx, 262, 262 + rng.range(10, 50), 3, 462 + i, QColor(255, 214, 120, 110));
  }
  // black caption: a white ferry moored at the quay under it
  reflection(p, 438, 280, 304, 26, 503, QColor(236, 226, 240, 120));
  QPainterPath hull;
  hull.moveTo(390, 261);
  hull.lineTo(486, 261);
  hull.lineTo(486, 279);
  hull.lineTo(404, 279);
  hull.quadTo(394, 274, 390, 261);
  p.setBrush(QColor(246, 242, 248));
  p.drawPath(hull);
  p.setBrush(QColor(200, 78, 92));
  p.drawRect(QRectF(396, 276, 90, 3));
  p.setBrush(QColor(236, 230, 242));
  p.drawRoundedRect(QRectF(404, 245, 82, 17), 3, 3);
  p.setBrush(QColor(170, 148, 196));
  p.drawRect(QRectF(402, 243.5, 86, 2));
  p.setBrush(QColor(252, 236, 196));  // lit windows along the top of the cabin
  // Eight windows, from x 410 to 473. The frame's plate later covers all but the last of them.
  for (double wx = 410; wx < 482; wx += 9) p.drawRect(QRectF(wx, 247.5, 5, 3));
}

void saturdayBlossom(QPainter& p) {
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(252, 234, 240)}, {0.6, QColor(236, 240, 252)}, {1.0, QColor(220, 236, 226)}});
  hill(p, 480, 226, 20, 100, 471, QColor(196, 222, 200), 10);
  verticalWash(p, QRectF(0, 252, 480, 68), {{0.0, QColor(170, 210, 224)}, {1.0, QColor(110, 170, 196)}});
  ripples(p, QRectF(0, 256, 480, 64), 140, 472, QColor(255, 255, 255, 120));
  // red arched bridge
  QPainterPath arch;
  // The crown of each curve lies halfway between its feet and its control point: 231 for the upper
  // edge, 237 for the lower. The deck is therefore 6 thick in the middle and thins out towards the
  // feet.
  arch.moveTo(150, 262);
  arch.quadTo(230, 200, 310, 262);
  arch.lineTo(304, 262);
  arch.quadTo(230, 212, 156, 262);
  arch.closeSubpath();
  p.setBrush(QColor(204, 60, 50));
  p.drawPath(arch);
  // posts and hand-rail follow the arch
  auto archY = [](double t) { return 262 - 124 * t * (1 - t); };
  QPainterPath rail;
  p.setPen(QPen(QColor(204, 60, 50), 1.6));
  for (int i = 0; i <= 10; ++i) {
    const double t = 0.06 + 0.88 * i / 10.0;
    const QPointF foot(150 + 160 * t, archY(t) + 2);
    const QPointF head = foot - QPointF(0, 11);
    p.drawLine(foot, head);
    // The first post has to open the path, since lineTo on an empty QPainterPath would start from
    // the origin.
    i == 0 ? rail.moveTo(head) : rail.lineTo(head);
  }
  // The brush still holds the bridge red, and drawPath would fill the open rail with it.
  p.setBrush(Qt::NoBrush);
  p.drawPath(rail);
  p.setPen(Qt::NoPen);
  // white caption: the near bank in the shade of the cherry trees under it
  QPainterPath bank;
  bank.moveTo(484, 232);
  bank.quadTo(410, 228, 388, 262);
  bank.quadTo(378, 290, 398, 322);
  bank.lineTo(484, 322);
  bank.closeSubpath();
  // The light rim is the outline moved left and down before the bank is filled, so the fill leaves
  // it visible only along the left shore.
  p.setPen(QPen(QColor(255, 255, 255, 120), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(bank.translated(-1.5, 1.5));
  p.setPen(Qt::NoPen);
  QLinearGradient shade(0, 230, 0, 320);
  shade.setColorAt(0.0, QColor(84, 134, 108));
  shade.setColorAt(0.15, QColor(64, 116, 96));
  shade.setColorAt(1.0, QColor(44, 90, 76));
  p.setBrush(shade);
  p.drawPath(bank);
  const QColor pinks[] = {QColor(246, 170, 196), QColor(250, 196, 214), QColor(236, 150, 180)};
  // A generator of its own, so the number of petals on the grass can change without moving the
  // blossoms and drifting petals drawn from seed 473.
  Rng fallen(474);
  for (int i = 0; i < 9; ++i) {  // petals on the grass, below the caption
    p.setBrush(withAlpha(pinks[i % 3], 200));
    p.drawEllipse(QPointF(fallen.range(404, 476), fallen.range(286, 314)), 2.4, 1.3);
  }
  Rng rng(473);
  // Foot x, foot y and size. Blossom centres lie 0.7 to 1.2 sizes above the foot; for the tree at
  // x 390 the lowest edge is about y 233, which keeps the flowers above the caption at 248.
  const double trees[][3] = {{40, 262, 70}, {100, 270, 50}, {390, 262, 56}};
  for (int t = 0; t < 3; ++t) {
    p.setBrush(QColor(110, 70, 70));
    p.drawRect(QRectF(trees[t][0] - 3, trees[t][1] - trees[t][2] * 0.6, 6, trees[t][2] * 0.6));
    for (int k = 0; k < 16; ++k) {
      p.setBrush(withAlpha(pinks[k % 3], 230));
      p.drawEllipse(
          QPointF(trees[t][0] + rng.range(-0.6, 0.6) * trees[t][2], trees[t][1] - trees[t][2] * rng.range(0.7, 1.2)),
          trees[t][2] * 0.22, trees[t][2] * 0.18);
    }
  }
  for (int i = 0; i < 26; ++i) {  // drifting petals
    // Moving first and then turning spins each petal about its own centre. Without save and
    // restore the shifts would add up from petal to petal.
    p.save();
    p.translate(rng.range(10, 310), rng.range(70, 250));
    p.rotate(rng.range(0, 180));
    p.setBrush(withAlpha(pinks[i % 3], 230));
    p.drawEllipse(QPointF(0, 0), 3.2, 1.8);
    p.restore();
  }
}

void sundayNight(QPainter& p) {
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(40, 50, 110)},
                {0.6, QColor(60, 70, 140)},
                {0.8, QColor(110, 100, 170)},
                {1.0, QColor(30, 34, 70)}});
  stars(p, QRectF(0, 40, 480, 180), 160, 481, QColor(255, 255, 240, 240));
  moon(p, QPointF(130, 110), 24, QColor(255, 250, 226), QColor(230, 230, 255, 80));
  hill(p, 480, 228, 30, 80, 482, QColor(40, 44, 90), 24);
  verticalWash(p, QRectF(0, 244, 480, 76), {{0.0, QColor(70, 70, 140)}, {1.0, QColor(20, 24, 60)}});
  // The x of 130 is the moon's, so both must move together. Nothing extra is painted under the
  // white caption here, as the water is already dark.
  reflection(p, 130, 248, 312, 14, 483, QColor(255, 250, 226, 170));
  p.setBrush(QColor(26, 28, 60));
  p.drawPath(ridgePath(480, 250, 6, 40, 484, 256, 0));
  p.drawRect(QRectF(250, 232, 22, 16));
  p.setBrush(QColor(255, 210, 120));
  p.drawRect(QRectF(256, 237, 5, 6));
  glow(p, QPointF(258, 240), 16, QColor(255, 210, 120, 100));
}

// What day() needs for one picture: the scene painter, the tag text and the values handed on to
// calendarFrame().
struct DayTheme {
  void (*paint)(QPainter&);
  const char16_t* tag;
  QColor tint;
  QColor deep;
  int cardAlpha;
  bool blackCaption;  // as the game colours the Begin caption on that day
};

// The position is the index given to day(), Monday 0 to Sunday 6. The caption flag has to agree
// with the scene: the painters marked true lay something pale at the caption. Sunday, the darkest
// scene, has the highest card alpha.
const DayTheme kDays[] = {
    {mondayMorning, u"周一", QColor(90, 160, 230), QColor(40, 100, 170), 140, false},
    {tuesdaySea, u"周二", QColor(60, 170, 170), QColor(20, 110, 120), 150, true},
    {wednesdayBamboo, u"周三", QColor(90, 170, 90), QColor(40, 120, 60), 150, true},
    {thursdayAutumn, u"周四", QColor(230, 150, 60), QColor(180, 90, 30), 150, false},
    {fridayEvening, u"周五", QColor(150, 110, 200), QColor(100, 60, 150), 190, true},
    {saturdayBlossom, u"周六", QColor(236, 130, 170), QColor(190, 70, 110), 140, false},
    {sundayNight, u"周日", QColor(90, 100, 180), QColor(50, 56, 130), 215, false},
};

}  // namespace

// The index must be 0 to 6, as it goes straight into kDays. prepare() comes before the scene,
// which counts on its pen setting, and the frame comes after so that the card and plate lie on
// top.
QImage day(int index) {
  const DayTheme& d = kDays[index];
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  d.paint(p);
  calendarFrame(p, QString::fromUtf16(d.tag), d.tint, d.deep, d.cardAlpha, d.blackCaption);
  // The painter has to let go of the image before grain() works on the pixels. The index in the
  // seed gives each day its own grain.
  p.end();
  grain(img, 490 + index, 2);
  return img;
}

}  // namespace artgen::weekday
