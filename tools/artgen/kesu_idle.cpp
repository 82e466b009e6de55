// Idle and round backgrounds of edition 1.33. The panel band at the top and the
// ranking column on the right stay pale; the scenery lives in the lower half.
#include "artgen.h"
#include "canvas.h"
#include "kesu_palette.h"
#include "motifs.h"
#include "rng.h"

namespace artgen::kesu {
namespace {

// The four picture functions below call this right after opening their painter. With no pen,
// shapes filled by drawPath and drawEllipse get no outline, so code that sets a pen for strokes
// has to put NoPen back before the next fill, as roundBackground() does after its reeds.
QPainter& prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  return p;
}

// Font size and baseline both follow the square: at size 14 the font is 11.2 px and its baseline
// lies 11.2 px below the top edge. A glyph 11.2 px wide then starts 1.4 px in from the left.
void seal(QPainter& p, QPointF topLeft, double size, const QString& glyph) {
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(kSeal, 225));
  p.drawRoundedRect(QRectF(topLeft, QSizeF(size, size)), 2, 2);
  const QFont f = songFont(size * 0.8);
  // Has to be measured with the font that draws it, or the centring below is off. A glyph wider
  // than the square gives a negative offset and overhangs both sides equally.
  const double w = textWidth(glyph, f);
  drawText(p, glyph, f, topLeft + QPointF((size - w) / 2, size * 0.8), QColor(250, 236, 220));
}

// One ripple per 180 square pixels, truncated, so density stays even when the rectangle changes:
// 480 x 68 gives 181 strokes, 480 x 74 gives 197.
void water(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, std::uint64_t seed) {
  verticalWash(p, r, {{0.0, top}, {1.0, bottom}});
  ripples(p, r, int(r.width() * r.height() / 180), seed, QColor(255, 255, 255, 70));
}

}  // namespace

// Painted back to front, each layer covering the last, so the order of calls is the depth of the
// scene: sky, moon, far ridges, water, bank, then the card, seal and pale top that keep text
// readable.
QImage idleBackground() {
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, kPaper},
                {0.2, QColor(236, 234, 232)},
                {0.55, QColor(184, 192, 216)},
                {0.8, QColor(150, 160, 196)},
                {1.0, QColor(120, 130, 170)}});
  moon(p, QPointF(112, 100), 19, QColor(252, 248, 232), QColor(255, 252, 235, 120));
  cloud(p, QPointF(150, 122), 190, 9, 31, QColor(250, 248, 244, 120));
  cloud(p, QPointF(250, 160), 150, 7, 32, QColor(250, 248, 244, 80));
  ridge(p, 480, 196, 26, 80, 11, 320, QColor(150, 158, 192), QColor(200, 205, 224), 24);
  mistBand(p, 480, 196, 34, QColor(232, 234, 242, 170));
  ridge(p, 480, 226, 22, 60, 12, 320, QColor(96, 104, 140), QColor(168, 176, 204), 12);
  // Both ridges are filled down to row 320, so the water has to follow them to cut them off at its
  // upper edge, row 252.
  water(p, QRectF(0, 252, 480, 68), QColor(150, 160, 192), QColor(96, 106, 142), 13);
  reflection(p, 112, 254, 318, 12, 14, QColor(250, 246, 226, 200));
  // near bank with pines and a sleeping village on the left
  p.setBrush(kInk);
  // The tip lies at x 200 + 52 = 252, y 297, just short of the two stones. The bank ends at y 330,
  // below the picture, so its lower edge never shows.
  p.drawPath(leftBank(200, 52, 261, 10, 40, 15, 38, 297, 282, 330));
  p.drawEllipse(QPointF(262, 301), 4.5, 1.8);  // stones off the point
  p.drawEllipse(QPointF(271, 306), 2.6, 1.2);
  pine(p, QPointF(24, 256), 46, 16, kInk);
  pine(p, QPointF(52, 258), 34, 17, kInk);
  village(p, 70, 170, 268, 18, kInk, kLampLight);
  boat(p, QPointF(318, 290), 1.05, kInk, true);
  reflection(p, 293, 292, 316, 4, 19, QColor(255, 190, 110, 150));
  // the ranking lines run over x 320..470, y 60..225
  noteCard(p, QRectF(318, 56, 154, 172), kPaper, 105, QColor(255, 255, 255, 90));
  // Sits 3 px under the card, which ends at 56 + 172 = 228, and its right edge at 467 stays within
  // the card's 472.
  seal(p, QPointF(453, 231), 14, QStringLiteral("速"));
  calmTop(p, 480, 36, 58, kPaper);
  // Painting ends before grain() changes the image directly and before the image is returned.
  // Grain comes last so that it also covers the card and seal.
  p.end();
  grain(img, 101, 3);
  return img;
}

// Keeps the card rectangle, seal position and top fade of idleBackground(), so the same text
// layout fits both; move them together.
QImage form() {
  QImage img = blankImage(480, 320);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 480, 320),
               {{0.0, QColor(248, 242, 228)},
                {0.3, QColor(247, 232, 212)},
                {0.6, QColor(240, 200, 176)},
                {0.8, QColor(226, 176, 160)},
                {1.0, QColor(196, 160, 160)}});
  sun(p, QPointF(104, 170), 17, QColor(234, 104, 76), QColor(255, 196, 150, 120));
  bird(p, QPointF(160, 112), 10, kInk);
  bird(p, QPointF(176, 104), 8, kInk);
  bird(p, QPointF(190, 116), 7, kInk);
  ridge(p, 480, 190, 30, 90, 21, 320, QColor(140, 166, 160), QColor(214, 210, 196), 30);
  mistBand(p, 480, 192, 36, QColor(250, 236, 222, 190));
  ridge(p, 480, 222, 24, 60, 22, 320, QColor(84, 112, 108), QColor(184, 186, 172), 8);
  pagoda(p, QPointF(58, 214), 0.85, QColor(60, 70, 72), QColor(250, 200, 140));
  water(p, QRectF(0, 246, 480, 74), QColor(232, 206, 192), QColor(174, 160, 170), 23);
  // Shares x 104 with the sun; shifting one means shifting the other.
  reflection(p, 104, 248, 316, 10, 24, QColor(238, 110, 80, 150));
  boat(p, QPointF(250, 282), 0.8, kInk, false);
  p.setBrush(withAlpha(kInk, 230));
  // Uses the bare path because this bank is one flat ink colour, not ridge()'s wash. The negative
  // slope lifts the right end by 10 px, and the fill runs to 330, past the picture's edge.
  p.drawPath(ridgePath(480, 312, 6, 30, 25, 330, -10));
  blossomBranch(p, QPointF(-4, 64), 18, 150, 26, QColor(62, 46, 42), QColor(236, 128, 146));
  noteCard(p, QRectF(318, 56, 154, 172), QColor(252, 246, 236), 110, QColor(255, 255, 255, 90));
  seal(p, QPointF(453, 231), 14, QStringLiteral("晨"));
  calmTop(p, 480, 36, 58, QColor(248, 242, 228));
  p.end();
  grain(img, 102, 3);
  return img;
}

QImage roundBackground() {
  QImage img = blankImage(600, 625);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 600, 300), {{0.0, kPaper}, {0.5, QColor(232, 232, 232)}, {1.0, QColor(204, 212, 228)}});
  moon(p, QPointF(400, 96), 11, QColor(250, 248, 236), QColor(255, 255, 240, 90));
  cloud(p, QPointF(180, 150), 260, 8, 41, QColor(255, 255, 255, 110));
  cloud(p, QPointF(430, 190), 220, 7, 42, QColor(255, 255, 255, 90));
  ridge(p, 600, 258, 22, 90, 43, 320, QColor(170, 178, 204), QColor(214, 218, 232), -20);
  ridge(p, 600, 280, 14, 50, 44, 320, QColor(120, 128, 160), QColor(196, 202, 222), 14);
  // Starts 12 rows above the end of the sky wash, so no blank row is left between them, and hides
  // the ridge feet that run to 320.
  verticalWash(p, QRectF(0, 288, 600, 337),
               {{0.0, QColor(200, 208, 226)}, {0.4, QColor(176, 186, 210)}, {1.0, QColor(140, 150, 184)}});
  // Calls the wash and ripples separately to set the count by hand: water() would put 1116 strokes
  // on this area.
  ripples(p, QRectF(0, 290, 600, 335), 420, 45, QColor(255, 255, 255, 80));
  reflection(p, 400, 292, 360, 6, 46, QColor(255, 255, 240, 120));
  boat(p, QPointF(150, 302), 0.55, QColor(70, 76, 96), false);
  // reeds and lotus pads in the lower water, seen only if the window grows
  Rng rng(47);
  // The reeds and the pads below draw from one generator in turn, so changing the number of reeds
  // also moves the pads.
  for (int i = 0; i < 60; ++i) {
    const double x = rng.range(0, 600);
    const double h = rng.range(30, 80);
    p.setPen(QPen(withAlpha(kInk, 180), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, 625), QPointF(x + rng.range(-10, 10), 625 - h));
  }
  // Without this the pads would be outlined with the reeds' ink pen.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 8; ++i) {
    p.setBrush(QColor(80, 110, 100, 200));
    p.drawEllipse(QPointF(rng.range(20, 580), rng.range(470, 560)), rng.range(12, 20), rng.range(4, 6));
  }
  calmTop(p, 600, 36, 58, kPaper);
  p.end();
  grain(img, 103, 2);
  return img;
}

QImage lastRoundBackground() {
  QImage img = blankImage(600, 800);
  QPainter p(&img);
  prepare(p);
  verticalWash(p, QRectF(0, 0, 600, 540),
               {{0.0, QColor(248, 242, 228)},
                {0.3, QColor(249, 232, 204)},
                {0.6, QColor(246, 204, 164)},
                {0.85, QColor(240, 170, 130)},
                {1.0, QColor(226, 150, 120)}});
  cloud(p, QPointF(120, 230), 260, 10, 51, QColor(255, 236, 214, 140));
  cloud(p, QPointF(470, 330), 260, 12, 52, QColor(255, 226, 200, 140));
  cloud(p, QPointF(200, 420), 300, 10, 53, QColor(255, 214, 186, 150));
  sun(p, QPointF(420, 478), 28, QColor(250, 132, 70), QColor(255, 206, 140, 150));
  ridge(p, 600, 492, 30, 90, 54, 560, QColor(170, 130, 130), QColor(226, 176, 150), 26);
  mistBand(p, 600, 490, 40, QColor(255, 222, 196, 170));
  ridge(p, 600, 522, 20, 60, 55, 560, QColor(104, 82, 92), QColor(190, 150, 140), -16);
  verticalWash(p, QRectF(0, 536, 600, 264),
               {{0.0, QColor(236, 178, 146)}, {0.5, QColor(196, 146, 140)}, {1.0, QColor(120, 100, 120)}});
  reflection(p, 420, 538, 700, 26, 56, QColor(255, 196, 120, 200));
  ripples(p, QRectF(0, 540, 600, 260), 500, 57, QColor(255, 240, 220, 70));
  // Has to follow the water, which starts at row 536 and would cover whatever reaches below it.
  village(p, 0, 150, 540, 58, QColor(70, 56, 66), kLampLight);
  boat(p, QPointF(130, 640), 1.2, kInk, true);
  boat(p, QPointF(520, 720), 0.9, kInk, true);
  // lanterns set free for the last stretch, clear of the column of verse strips
  const QPointF lamps[] = {{40, 120},  {95, 210},  {30, 330},  {120, 400}, {560, 150},
                           {520, 240}, {380, 260}, {450, 420}, {570, 380}, {70, 470}};
  const double sizes[] = {7, 9, 11, 8, 10, 7, 6, 12, 9, 7};
  // Positions and sizes are paired by index, so a new lantern needs an entry in both arrays and a
  // higher loop limit. Lantern centres keep to x 120 or less and 380 or more, leaving the middle
  // free.
  for (int i = 0; i < 10; ++i) skyLantern(p, lamps[i], sizes[i], QColor(226, 86, 52));
  calmTop(p, 600, 36, 58, QColor(248, 242, 228));
  p.end();
  grain(img, 104, 3);
  return img;
}

}  // namespace artgen::kesu
